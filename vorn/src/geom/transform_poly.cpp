// Polygons, polylines and point lists under a matrix: vertex coordinates as
// points, vertex normals by the inverse transpose (renormalised), planes by the
// inverse transpose applied to (A, B, C, D).
#include "transform_internal.h"
#include "common/exception_guard.h"

namespace vorn::geom {

namespace {

bool IsZero(const double V[3])
{
    return V[0] == 0.0 && V[1] == 0.0 && V[2] == 0.0;
}

void TransformVertex(VPVertexStruct *V, VornHmgnMatType Mat, const CoTransform &Co)
{
    MatMultPtby4by4(V->Coord, V->Coord, Mat);
    // An unset normal is zero and stays zero; one that collapses under a
    // singular matrix is kept as the zero vector rather than warned about.
    if (IsZero(V->Normal))
        return;
    TransformNormal(Co, V->Normal, V->Normal);
    const double length = GMVecLength(V->Normal);
    if (length > 0.0)
        for (double &coord : V->Normal)
            coord /= length;
}

void TransformPolygon(VPPolygonStruct *Pl, VornHmgnMatType Mat, const CoTransform &Co)
{
    VPVertexStruct *first = Pl->PVertex;
    for (VPVertexStruct *v = first; v != nullptr;) {
        TransformVertex(v, Mat, Co);
        v = v->Pnext;
        if (v == first)
            break;
    }

    if ((Pl->Tags & VP_POLY_PLANE_TAG) == 0 && IsZero(Pl->Plane))
        return;
    if (!TransformPlane(Co, Pl->Plane, Pl->Plane)) {
        // The polygon collapsed to a segment or a point: it has no plane.
        for (double &coef : Pl->Plane)
            coef = 0.0;
        Pl->Tags &= ~VP_POLY_PLANE_TAG;
    }
}

} // namespace

void TransformPolygonList(VPPolygonStruct *PolyList, VornHmgnMatType Mat)
{
    CoTransform co;
    MakeCoTransform(Mat, co);
    for (VPPolygonStruct *pl = PolyList; pl != nullptr; pl = pl->Pnext)
        TransformPolygon(pl, Mat, co);
}

} // namespace vorn::geom

extern "C" {

// A transformed copy of a polygon list that keeps its vertex order.
VPPolygonStruct *GMTransformPolyList(const VPPolygonStruct *Pls, VornHmgnMatType Mat,
                                     VornBType IsPolygon)
try {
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
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
