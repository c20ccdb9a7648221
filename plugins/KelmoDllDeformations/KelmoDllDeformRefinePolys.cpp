// Polygonal objects in short-edged triangles ahead of a deformation, so
// that a curved map bends them smoothly.
#include "KelmoDllDeformRefinePolys.h"
#include "geom.h"
#include "vp.h"

void DeformRefinePolys(VPObjectStruct *Obj, double MaxLen)
{
    if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj) || !VP_IS_POLYGON_OBJ(Obj))
        return;
    GMConvexPolyObject(Obj, true);
    VPObjectStruct *triangles = GMConvertPolysToTriangles(Obj);
    if (triangles == nullptr)
        return;
    VPFreePolygonList(Obj->U.Pl);
    Obj->U.Pl = triangles->U.Pl;
    triangles->U.Pl = nullptr;
    VPFreeObject(triangles);
    if (MaxLen > 0) {
        if (VPPolygonStruct *limited = GMLimitTrianglesEdgeLen(Obj->U.Pl, MaxLen)) {
            VPFreePolygonList(Obj->U.Pl);
            Obj->U.Pl = limited;
        }
    }
}
