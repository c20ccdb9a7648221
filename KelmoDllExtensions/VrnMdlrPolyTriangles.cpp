/*
 * Swaps a polygon object's list for triangles within the same object record, then optionally
 * limits their edges.
 */
#include "VrnMdlrPolyTriangles.h"

#include "geom.h"

bool VrnMdlrTriangulatePolys(VPObjectStruct *Obj, double MaxEdgeLen)
{
    if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj) || !VP_IS_POLYGON_OBJ(Obj))
        return false;
    GMConvexPolyObject(Obj, TRUE);
    VPObjectStruct *triangles = GMConvertPolysToTriangles(Obj);
    if (triangles == nullptr)
        return false;
    VPFreePolygonList(Obj->U.Pl);
    Obj->U.Pl = triangles->U.Pl;
    // Obj owns this list now; left attached, it would be freed with its holder.
    triangles->U.Pl = nullptr;
    VPFreeObject(triangles);
    if (MaxEdgeLen > 0) {
        // On null the unlimited triangles stay, and the result is still true.
        if (VPPolygonStruct *limited = GMLimitTrianglesEdgeLen(Obj->U.Pl, MaxEdgeLen)) {
            VPFreePolygonList(Obj->U.Pl);
            Obj->U.Pl = limited;
        }
    }
    return true;
}
