// The triangles-only switches of surface tessellation: the object library's
// and the freeform library's, either of which keeps merged coplanar polygons
// (the only polygons of more than three vertices a tessellation makes) out.
#include <atomic>

#include "vg.h"
#include "vg/tessellation_settings.h"

namespace
{

std::atomic<int> ObjectsTriOnly{0};
std::atomic<int> SurfacesTriOnly{0};

} // namespace

namespace vorn::vg
{

bool OnlyTriangles()
{
    return ObjectsTriOnly.load() != 0 || SurfacesTriOnly.load() != 0;
}

} // namespace vorn::vg

extern "C" {

int VPSurface2PolygonsGenTriOnly(int OnlyTri)
{
    return ObjectsTriOnly.exchange(OnlyTri);
}

int CagdSrfSetMakeOnlyTri(int OnlyTri)
{
    return SurfacesTriOnly.exchange(OnlyTri);
}

} // extern "C"
