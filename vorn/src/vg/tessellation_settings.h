// Tessellation settings as the tessellators and the product code read them.
#ifndef VORN_VG_TESSELLATION_SETTINGS_H
#define VORN_VG_TESSELLATION_SETTINGS_H

namespace vorn::vg
{

bool ClipPolysAtPoles();   // Cagd2PolyClipPolysAtPoles is non-zero
bool MergeCoplanarPolys(); // CagdSrf2PolygonMergeCoplanar is non-zero, triangles not asked for
bool OnlyTriangles();      // VPSurface2PolygonsGenTriOnly or CagdSrfSetMakeOnlyTri is non-zero
int BspMultMethod();       // BspMultComputationMethod's value

} // namespace vorn::vg

#endif
