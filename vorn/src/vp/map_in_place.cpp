// Objects and polygon lists under a matrix: the whole hierarchy in place, or a
// transformed copy of a polygon list that keeps its vertex order.
#include "geom.h"
#include "geom/transform_internal.h"

extern "C" {

void VPMapObjectInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat)
{
    if (Obj == nullptr || Mat == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return;
    }
    GMTransformObjectInPlace(Obj, Mat);
}

VPPolygonStruct *GMTransformPolyList(const VPPolygonStruct *Pls, VornHmgnMatType Mat,
                                     VornBType IsPolygon)
{
    if (Mat == nullptr) {
        VornFatalError("GMTransformPolyList: no matrix\n");
        return nullptr;
    }
    VPPolygonStruct *copy = VPCopyPolygonList(Pls);
    if (copy == nullptr)
        return nullptr;
    if (IsPolygon) {
        vorn::geom::TransformPolygonList(copy, Mat);
        return copy;
    }
    // Polylines and points carry no orientation: only their positions move.
    for (VPPolygonStruct *pl = copy; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *first = pl->PVertex;
        for (VPVertexStruct *v = first; v != nullptr; v = v->Pnext == first ? nullptr : v->Pnext)
            MatMultPtby4by4(v->Coord, v->Coord, Mat);
    }
    return copy;
}

VornBType VGConfirmConvexPolys(VPObjectStruct *PolyObj)
{
    if (PolyObj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return FALSE;
    }
    return GMConvexPolyObject(PolyObj, TRUE) != nullptr ? TRUE : FALSE;
}

} // extern "C"
