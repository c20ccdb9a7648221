// Settings of volumetric models. Process-wide; each setter stores whatever it is given (the
// query values too, which callers restore at once) and returns the previous value.
#include "vmdl.h"

#include <atomic>

namespace
{

std::atomic<int> VMdlSetSplitPeriodicTVValue{1};

} // namespace

extern "C" {

int VMdlSetSplitPeriodicTV(int Value)
{
    return VMdlSetSplitPeriodicTVValue.exchange(Value);
}

} // extern "C"
