// Settings of the surface-to-polygon conversion. Process-wide; each setter stores whatever it is given (the
// query values too, which callers restore at once) and returns the previous value.
#include "cagd.h"

#include <atomic>

namespace
{

std::atomic<int> CagdSrf2PolygonFastValue{0};

} // namespace

extern "C" {

int CagdSrf2PolygonFast(int Value)
{
    return CagdSrf2PolygonFastValue.exchange(Value);
}

} // extern "C"
