// Process-wide tessellation settings. Setters store whatever they are given:
// the interpreter queries with VORN_QUERY_INT_VALUE and restores at once with
// the previous value it got back, so no value is refused.
#include "vg.h"

#include <atomic>

#include "vg/tessellation_settings.h"

namespace
{

std::atomic<int> ClipAtPolesFlag{0};
std::atomic<int> MergeCoplanarFlag{0};
std::atomic<int> MultMethod{2};

} // namespace

namespace vorn::vg
{

bool ClipPolysAtPoles()
{
    return ClipAtPolesFlag.load() != 0;
}

bool MergeCoplanarPolys()
{
    return MergeCoplanarFlag.load() != 0 && !OnlyTriangles();
}

int BspMultMethod()
{
    return MultMethod.load();
}

} // namespace vorn::vg

extern "C" {

int Cagd2PolyClipPolysAtPoles(int ClipAtPoles)
{
    return ClipAtPolesFlag.exchange(ClipAtPoles);
}

int CagdSrf2PolygonMergeCoplanar(int MergeCoplanar)
{
    return MergeCoplanarFlag.exchange(MergeCoplanar);
}

int BspMultComputationMethod(int Method)
{
    return MultMethod.exchange(Method);
}

} // extern "C"
