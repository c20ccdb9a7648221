// A polygon's plane recomputed from its vertices.
#include "geom.h"
#include "vp.h"

extern "C" {

VornBType VPUpdatePolyPlane(VPPolygonStruct *Pl)
{
    return Pl != nullptr && GMUpdatePolygonPlane(Pl);
}

} // extern "C"
