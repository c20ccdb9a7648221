// Operators on geometry: a polygon with a point, two points into a polyline,
// curve merges, dot products of freeforms with vectors, and the geometric
// Booleans.
#include <string>

#include "VornOverload.h"
#include "VornOverloadInternal.h"
#include "cagd.h"
#include "symb.h"
#include "user.h"
#include "VornInterpState.h"

namespace vorn_overload {

namespace {

// A copy of the POLY object with the point added to its first polygon or
// polyline, at the end or at the front.
Outcome PolyWithPoint(const VPObjectStruct *Poly, const VPObjectStruct *Point, bool AtEnd)
{
    // The vertex is linked into a copy, so the operand keeps its own vertex list.
    VPObjectStruct *copy = VPCopyObject(nullptr, Poly, FALSE);
    if (copy == nullptr)
        return Failure(0);
    VPVertexStruct *vertex = VPAllocVertex2(nullptr);
    for (int i = 0; i < 3; ++i)
        vertex->Coord[i] = Point->U.Pt[i];
    VPPolygonStruct *first = copy->U.Pl;
    // A POLY object without polygons gets a first one that holds just this point.
    if (first == nullptr) {
        copy->U.Pl = VPAllocPolygon(0, vertex, nullptr);
        return Result(copy);
    }
    VPVertexStruct *head = first->PVertex;
    if (head == nullptr) {
        first->PVertex = vertex;
        return Result(copy);
    }
    VPVertexStruct *last = VPGetLastVrtx(head);
    // Vertices may form an open list or a ring whose last vertex points back to the head; the
    // insertion has to preserve whichever form it finds.
    bool ring = last->Pnext == head;
    if (AtEnd) {
        // For the ring a, b, c the new d must lead back to a; in an open list it becomes the end
        // and points to null.
        vertex->Pnext = ring ? head : nullptr;
        last->Pnext = vertex;
    } else {
        vertex->Pnext = head;
        // In a ring the last vertex still points to the old head. Without this step the new vertex
        // would lead into the ring but not be part of it.
        if (ring)
            last->Pnext = vertex;
        first->PVertex = vertex;
    }
    return Result(copy);
}

Outcome TwoPointPolyline(const VPObjectStruct *L, const VPObjectStruct *R)
{
    // Built back to front, because VPAllocVertex2 takes the following vertex as its argument.
    VPVertexStruct *second = VPAllocVertex2(nullptr);
    VPVertexStruct *first = VPAllocVertex2(second);
    for (int i = 0; i < 3; ++i) {
        first->Coord[i] = L->U.Pt[i];
        second->Coord[i] = R->U.Pt[i];
    }
    return Result(VPGenPOLYLINEObject(VPAllocPolygon(0, first, nullptr)));
}

bool IsMergeable(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_CURVE || Obj->ObjType == VP_OBJ_CTLPT ||
           Obj->ObjType == VP_OBJ_POINT;
}

// At least one side must be a VMODEL: two trivariates alone do not count and end as a type
// mismatch.
bool IsVolumetricPair(const VPObjectStruct *L, const VPObjectStruct *R)
{
    auto volumetric = [](const VPObjectStruct *Obj) {
        return Obj->ObjType == VP_OBJ_VMODEL || Obj->ObjType == VP_OBJ_TRIVAR;
    };
    return volumetric(L) && volumetric(R) &&
           (L->ObjType == VP_OBJ_VMODEL || R->ObjType == VP_OBJ_VMODEL);
}

// The regions of planar closed curves: "^" their union, "*" the common part,
// "-" the left less the right.
Outcome PlanarCurveBoolean(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    // Everything other than "^" and "*" becomes 3. That is correct only because EvalGeometry keeps
    // "+" and "/" away, which leaves "-".
    const int code = Operator == kOverloadPower ? 1 : Operator == kOverloadMult ? 2 : 3;
    const double tol = VornStateBoolCrvTol();
    CagdCrvStruct *loops = UserCrvs2DBooleans(L->U.Crvs, R->U.Crvs, code, VornStateBoolCrvMerge(),
                                              tol, tol, 0.5);
    // No loops means no result with error code 0, so OverLoadEvalValues returns null without
    // naming an error.
    return loops != nullptr ? Result(VPGenCRVObject(loops)) : Failure(0);
}

CagdPtStruct AsKernelPoint(const VPObjectStruct *Point)
{
    CagdPtStruct pt{};
    for (int i = 0; i < 3; ++i)
        pt.Pt[i] = Point->U.Pt[i];
    return pt;
}

// Each mixed pair has its own kernel call, because the operand order decides which end is joined:
// a curve with a point differs from a point with a curve.
CagdCrvStruct *MergeKernelCurves(const VPObjectStruct *L, const VPObjectStruct *R)
{
    VPObjStructType lt = L->ObjType;
    VPObjStructType rt = R->ObjType;
    if (lt == VP_OBJ_CURVE && rt == VP_OBJ_CURVE)
        return CagdMergeCrvCrv(L->U.Crvs, R->U.Crvs, TRUE, FALSE);
    if (lt == VP_OBJ_CURVE && rt == VP_OBJ_CTLPT)
        return CagdMergeCrvCtlPt(L->U.Crvs, &R->U.CtlPt);
    if (lt == VP_OBJ_CURVE && rt == VP_OBJ_POINT) {
        CagdPtStruct pt = AsKernelPoint(R);
        return CagdMergeCrvPt(L->U.Crvs, &pt);
    }
    if (lt == VP_OBJ_CTLPT && rt == VP_OBJ_CURVE)
        return CagdMergeCtlPtCrv(&L->U.CtlPt, R->U.Crvs);
    if (lt == VP_OBJ_CTLPT && rt == VP_OBJ_CTLPT)
        return CagdMergeCtlPtCtlPt(&L->U.CtlPt, &R->U.CtlPt);
    if (lt == VP_OBJ_POINT && rt == VP_OBJ_CURVE) {
        CagdPtStruct pt = AsKernelPoint(L);
        return CagdMergePtCrv(&pt, R->U.Crvs);
    }
    return nullptr; // a control point with a point has no merge
}

// <freeform, vector> as a scalar freeform, either operand order.
Outcome VectorDotFreeform(const VPObjectStruct *L, const VPObjectStruct *R)
{
    // The caller guarantees one vector and one curve or surface. Whatever is not a curve is
    // therefore read as a surface below, without another test.
    const VPObjectStruct *vec = L->ObjType == VP_OBJ_VECTOR ? L : R;
    const VPObjectStruct *form = vec == L ? R : L;
    if (form->ObjType == VP_OBJ_CURVE) {
        CagdCrvStruct *crv = SymbCrvVecDotProd(form->U.Crvs, vec->U.Vec);
        return crv != nullptr ? Result(VPGenCRVObject(crv)) : Failure(0);
    }
    CagdSrfStruct *srf = SymbSrfVecDotProd(form->U.Srfs, vec->U.Vec);
    return srf != nullptr ? Result(VPGenSRFObject(srf)) : Failure(0);
}

} // namespace

// The last family tried, so its NoFit becomes IE_ERR_TYPE_MISMATCH in OverLoadEvalValues. The
// rules run from specific pairs to broad families, and the first match returns.
Outcome EvalGeometry(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    VPObjStructType lt = L->ObjType;
    VPObjStructType rt = R->ObjType;
    // "+" and "/" mean the same here. The operand order chooses the place: polygon first appends
    // the point, point first puts it in front.
    if (Operator == kOverloadPlus || Operator == kOverloadDiv) {
        if (lt == VP_OBJ_POLY && rt == VP_OBJ_POINT)
            return PolyWithPoint(L, R, true);
        if (lt == VP_OBJ_POINT && rt == VP_OBJ_POLY)
            return PolyWithPoint(R, L, false);
    }
    if (Operator == kOverloadPlus && lt == VP_OBJ_LIST_OBJ && rt == VP_OBJ_LIST_OBJ)
        return Result(VPAppendListObjects(L, R));
    if (Operator == kOverloadDiv && lt == VP_OBJ_POINT && rt == VP_OBJ_POINT)
        return TwoPointPolyline(L, R);
    // Two points are left out, while a control point with a point passes this test, finds no merge
    // in MergeKernelCurves and ends in Failure(0).
    if (Operator == kOverloadPlus && IsMergeable(L) && IsMergeable(R) &&
        !(lt == VP_OBJ_POINT && rt == VP_OBJ_POINT)) {
        VPObjectStruct *merged = OverLoadMergeCurves(L, R);
        return merged != nullptr ? Result(merged) : Failure(0);
    }
    if (Operator == kOverloadMult &&
        ((lt == VP_OBJ_VECTOR && (rt == VP_OBJ_CURVE || rt == VP_OBJ_SURFACE)) ||
         (rt == VP_OBJ_VECTOR && (lt == VP_OBJ_CURVE || lt == VP_OBJ_SURFACE))))
        return VectorDotFreeform(L, R);
    // Two surfaces land here and are combined through their polygons. A surface with a MODEL does
    // not, since MODEL is not a polygonal operand, and reaches the next rule.
    if (IsPolygonalOperand(L) && IsPolygonalOperand(R))
        return EvalPolygonalBoolean(Operator, L, R);
    if ((lt == VP_OBJ_MODEL && IsModelOperand(R)) || (rt == VP_OBJ_MODEL && IsModelOperand(L)))
        return EvalModelBoolean(Operator, L, R);
    if (IsVolumetricPair(L, R))
        return EvalVModelBoolean(Operator, L, R);
    // Two curves with "+" were already merged above, and "/" has no meaning for them, so it drops
    // to NoFit.
    if (lt == VP_OBJ_CURVE && rt == VP_OBJ_CURVE && Operator != kOverloadPlus &&
        Operator != kOverloadDiv)
        return PlanarCurveBoolean(Operator, L, R);
    return NoFit();
}

} // namespace vorn_overload

VPObjectStruct *OverLoadMergeCurves(const VPObjectStruct *Left, const VPObjectStruct *Right)
{
    // Selects the merge by the operand types alone, so both operands must be non-null; a pair
    // without a merge gives null, not an error code.
    CagdCrvStruct *merged = vorn_overload::MergeKernelCurves(Left, Right);
    return merged != nullptr ? VPGenCRVObject(merged) : nullptr;
}
