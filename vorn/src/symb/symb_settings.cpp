// Settings of the symbolic library. Setters store whatever they are given (the
// query values too, which callers restore at once) and return the previous value.
#include "symb.h"

#include <atomic>

namespace
{

std::atomic<int> NormalConeOptimal{0};

} // namespace

extern "C" {

int SymbNormalConeForSrfDoOptimal(int Optimal)
{
    return NormalConeOptimal.exchange(Optimal);
}

} // extern "C"
