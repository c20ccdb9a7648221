// Process-wide settings of the Boolean operations. Setters store whatever they
// are given (the interpreter's query value too, which it restores at once).
#include "bool.h"

#include <atomic>

#include "bool/bool_settings.h"

namespace
{

std::atomic<int> HandleCoplanarFlag{1};

} // namespace

namespace vorn::boolean
{

bool HandleCoplanarPolys()
{
    return HandleCoplanarFlag.load() != 0;
}

} // namespace vorn::boolean

extern "C" {

int BoolSetHandleCoplanarPoly(int HandleCoplanarPoly)
{
    return HandleCoplanarFlag.exchange(HandleCoplanarPoly);
}

} // extern "C"
