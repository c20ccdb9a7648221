// What a freeform is made of, as numbers and lists: point type,
// representation, orders, mesh sizes, knots, control points, domain and
// control mesh; and freeforms split into scalars per coordinate and merged
// back.
#include "VornBindQueries.h"

#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "symb.h"
#include "vg.h"

namespace {

// The common record fields of every freeform kind, one entry per direction.
struct Shape {
    CagdPointType PType = CAGD_PT_NONE;
    int Basis = 0; // CAGD_BEZIER_TYPE, CAGD_BSPLINE_TYPE, CAGD_POWER_TYPE, or 0
    // Parallel arrays: entry d of both belongs to parametric direction d, and their size is the
    // number of directions.
    std::vector<int> Orders, Lengths;
    std::vector<std::vector<double>> Knots; // B-splines only
    // Borrowed from the freeform, so it is valid only while that object lives. Points[0] holds the
    // weights of rational types, and coordinates start at Points[1].
    double *const *Points = nullptr;
    int NumPoints = 0;
};

// The first true flag wins, and 0 means none of the three, which FreeFormGeomType reports as an
// error.
int BasisOf(bool Bezier, bool BSpline, bool Power)
{
    return Bezier ? CAGD_BEZIER_TYPE : BSpline ? CAGD_BSPLINE_TYPE : Power ? CAGD_POWER_TYPE : 0;
}

// Appends one direction to S. S.Basis must be set before the call, because it decides whether the
// knots are copied.
void AddDirection(Shape &S, int Order, int Length, bool Periodic, const double *KV)
{
    S.Orders.push_back(Order);
    S.Lengths.push_back(Length);
    // A B-spline has Length + Order knots, and a periodic one has Order - 1 more: order 4 with 7
    // points gives 11 knots, or 14 when periodic. A null KV adds no entry, so Knots stays shorter
    // than Orders, which FreeFormKnotVector checks.
    if (S.Basis == CAGD_BSPLINE_TYPE && KV != nullptr)
        S.Knots.emplace_back(KV, KV + Length + Order + (Periodic ? Order - 1 : 0));
}

// Serves plain surfaces and the surface under a trimmed one, so queries on a trimmed surface
// describe the untrimmed surface.
void SrfShape(const CagdSrfStruct *Srf, Shape &S)
{
    S.PType = Srf->PType;
    S.Basis = BasisOf(CAGD_IS_BEZIER_SRF(Srf), CAGD_IS_BSPLINE_SRF(Srf), CAGD_IS_POWER_SRF(Srf));
    AddDirection(S, Srf->UOrder, Srf->ULength, Srf->UPeriodic, Srf->UKnotVector);
    AddDirection(S, Srf->VOrder, Srf->VLength, Srf->VPeriodic, Srf->VKnotVector);
    S.Points = Srf->Points;
    // Points are stored flat, so a 4 by 3 mesh is read as indices 0 to 11.
    S.NumPoints = Srf->ULength * Srf->VLength;
}

// The shape of a freeform object's (first) freeform; false for other kinds.
bool ShapeOf(const VPObjectStruct *FF, Shape &S)
{
    switch (FF->ObjType) {
    case VP_OBJ_CURVE: {
        const CagdCrvStruct *c = FF->U.Crvs;
        S.PType = c->PType;
        S.Basis = BasisOf(CAGD_IS_BEZIER_CRV(c), CAGD_IS_BSPLINE_CRV(c), CAGD_IS_POWER_CRV(c));
        AddDirection(S, c->Order, c->Length, c->Periodic, c->KnotVector);
        S.Points = c->Points;
        S.NumPoints = c->Length;
        return true;
    }
    case VP_OBJ_SURFACE:
        SrfShape(FF->U.Srfs, S);
        return true;
    case VP_OBJ_TRIMSRF:
        SrfShape(FF->U.TrimSrfs->Srf, S);
        return true;
    case VP_OBJ_TRIVAR: {
        const TrivTVStruct *tv = FF->U.Trivars;
        // The basis is set ahead of the AddDirection calls here too, and the three directions are
        // added in the order U, V, W.
        S.PType = tv->PType;
        S.Basis = BasisOf(tv->GType == TRIV_TVBEZIER_TYPE, tv->GType == TRIV_TVBSPLINE_TYPE,
                          tv->GType == TRIV_TVPOWER_TYPE);
        AddDirection(S, tv->UOrder, tv->ULength, tv->UPeriodic, tv->UKnotVector);
        AddDirection(S, tv->VOrder, tv->VLength, tv->VPeriodic, tv->VKnotVector);
        AddDirection(S, tv->WOrder, tv->WLength, tv->WPeriodic, tv->WKnotVector);
        S.Points = tv->Points;
        S.NumPoints = tv->ULength * tv->VLength * tv->WLength;
        return true;
    }
    case VP_OBJ_TRISRF: {
        const TrngTriangSrfStruct *t = FF->U.TriSrfs;
        S.PType = t->PType;
        // There is no power form to test for here, so a type other than Bezier or B-spline gets
        // basis 0.
        S.Basis = BasisOf(t->GType == TRNG_TRISRF_BEZIER_TYPE,
                          t->GType == TRNG_TRISRF_BSPLINE_TYPE, false);
        // Triangular B-splines always carry Length + Order knots.
        AddDirection(S, t->Order, t->Length, false, t->KnotVector);
        S.Points = t->Points;
        // The mesh is triangular and has a single Length, so its size comes from the library and
        // not from a product of lengths.
        S.NumPoints = TrngTriSrfMeshSize(t);
        return true;
    }
    case VP_OBJ_MULTIVAR: {
        const MvarMVStruct *mv = FF->U.MultiVars;
        S.PType = mv->PType;
        S.Basis = BasisOf(mv->GType == MVAR_BEZIER_TYPE, mv->GType == MVAR_BSPLINE_TYPE,
                          mv->GType == MVAR_POWER_TYPE);
        // The number of directions is known only at run time, so orders, lengths and knot lists
        // grow to Dim entries.
        for (int d = 0; d < mv->Dim; ++d)
            AddDirection(S, mv->Orders[d], mv->Lengths[d], mv->Periodic[d],
                         mv->KnotVectors[d]);
        S.Points = mv->Points;
        S.NumPoints = MVAR_CTL_MESH_LENGTH(mv);
        return true;
    }
    default:
        return false;
    }
}

// VornBindNumberList reads doubles, so the integers are widened into a temporary array first.
VPObjectStruct *IntList(const std::vector<int> &Values)
{
    std::vector<double> reals(Values.begin(), Values.end());
    return VornBindNumberList(reals.data(), static_cast<int>(reals.size()));
}

} // namespace

// Unlike the other queries here, an unsupported object gives the number 0 after the error and not
// null.
VPObjectStruct *FreeFormVrnPtType(VPObjectStruct *FF)
{
    Shape s;
    if (!ShapeOf(FF, s)) {
        VornFatalError("FFPtType: Invalid freeform to extract point type from!");
        return VPGenNUMValObject(0.0);
    }
    return VPGenNUMValObject(s.PType);
}

VPObjectStruct *FreeFormGeomType(VPObjectStruct *FF)
{
    Shape s;
    if (!ShapeOf(FF, s)) {
        VornFatalError("FFGType: Invalid freeform to extract geometry type from!");
        return nullptr;
    }
    // ShapeOf can succeed on a freeform whose basis is none of the three known ones, so this case
    // has an error of its own.
    if (s.Basis == 0) {
        VornFatalError("FFGType: Invalid geometry type!");
        return nullptr;
    }
    return VPGenNUMValObject(s.Basis);
}

VPObjectStruct *FreeFormOrder(VPObjectStruct *FF)
{
    Shape s;
    if (!ShapeOf(FF, s)) {
        VornFatalError("FFOrder: Invalid freeform to extract order(s) from!");
        return nullptr;
    }
    // The result is a list even for a curve, which gives one entry; a surface gives two and a
    // trivariate three.
    return IntList(s.Orders);
}

VPObjectStruct *FreeFormMeshSize(VPObjectStruct *FF)
{
    Shape s;
    if (!ShapeOf(FF, s)) {
        VornFatalError("FFMSize: Invalid freeform to extract length(s) from!");
        return nullptr;
    }
    return IntList(s.Lengths);
}

VPObjectStruct *FreeFormKnotVector(VPObjectStruct *FF)
{
    Shape s;
    // Bezier and power forms are refused, as ShapeOf gathers no knots for them. The size test
    // makes sure that no direction lacks its knot vector.
    if (!ShapeOf(FF, s) || s.Basis != CAGD_BSPLINE_TYPE || s.Knots.size() != s.Orders.size()) {
        VornFatalError("FFKntVec: Invalid freeform to extract knot vector(s) from!");
        return nullptr;
    }
    // One inner list per direction, so a curve gives a list that holds a single list of knots.
    std::vector<VPObjectStruct *> lists;
    for (const std::vector<double> &kv : s.Knots)
        lists.push_back(VornBindNumberList(kv.data(), static_cast<int>(kv.size())));
    return VornBindList(lists);
}

// Turns the mesh from one array per coordinate into one object per control point, in storage
// order.
VPObjectStruct *FreeFormControlPoints(VPObjectStruct *FF)
{
    Shape s;
    if (!ShapeOf(FF, s)) {
        VornFatalError("FFCtlPts: Invalid freeform to extract control points from!");
        return nullptr;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(s.PType);
    const int size = CAGD_PT_SIZE(s.PType);
    std::vector<VPObjectStruct *> points;
    for (int i = 0; i < s.NumPoints; ++i) {
        double coords[CAGD_MAX_PT_SIZE];
        for (int c = 0; c < size; ++c)
            coords[c] = s.Points[c + (rational ? 0 : 1)][i];
        points.push_back(VPGenCTLPTObject(s.PType, coords));
    }
    return VornBindList(points);
}

// Returns the bounds as one flat list. The vector starts with six entries, which fits trivariates
// and triangular surfaces, and the other kinds resize it before its addresses are handed out.
VPObjectStruct *GetFreefromParamDomain(VPObjectStruct *FF)
{
    std::vector<double> domain(6);
    bool ok = false;
    switch (FF->ObjType) {
    case VP_OBJ_CURVE:
        domain.resize(2);
        ok = CagdCrvDomain(FF->U.Crvs, &domain[0], &domain[1]);
        break;
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF:
        domain.resize(4);
        // For a trimmed surface this is the domain of the underlying surface, whatever the
        // trimming curves leave of it.
        ok = CagdSrfDomain(FF->ObjType == VP_OBJ_SURFACE ? FF->U.Srfs : FF->U.TrimSrfs->Srf,
                           &domain[0], &domain[1], &domain[2], &domain[3]);
        break;
    case VP_OBJ_TRIVAR:
        ok = TrivTVDomain(FF->U.Trivars, &domain[0], &domain[1], &domain[2], &domain[3],
                          &domain[4], &domain[5]);
        break;
    case VP_OBJ_TRISRF:
        ok = TrngTriSrfDomain(FF->U.TriSrfs, &domain[0], &domain[1], &domain[2], &domain[3],
                              &domain[4], &domain[5]);
        break;
    case VP_OBJ_MULTIVAR: {
        const MvarMVStruct *mv = FF->U.MultiVars;
        domain.resize(static_cast<size_t>(2 * mv->Dim));
        ok = true;
        // Axis d fills entries 2d and 2d + 1, so a multivariate of dimension 4 gives 8 numbers.
        // The loop stops at the first axis that fails, and the result is then null.
        for (int d = 0; d < mv->Dim && ok; ++d)
            ok = MvarMVDomain(mv, &domain[static_cast<size_t>(2 * d)],
                              &domain[static_cast<size_t>(2 * d + 1)], d);
        break;
    }
    default:
        VornFatalError("Only curve/(trimmed/triangular) surface/trivariate/multivariate as first "
                       "param.");
        return nullptr;
    }
    return ok ? VornBindNumberList(domain.data(), static_cast<int>(domain.size())) : nullptr;
}

// Surfaces come back from the library as a finished object and return at once. The other kinds
// gather polylines in lines, and a null lines leads to the shared error at the end, also for
// unsupported kinds.
VPObjectStruct *MeshGeometry2Polylines(VPObjectStruct *FF)
{
    VPPolygonStruct *lines = nullptr;
    switch (FF->ObjType) {
    case VP_OBJ_CURVE: {
        // tail points at the link to fill next, first lines itself and later the last Pnext, so
        // appending needs no special case for the first curve.
        VPPolygonStruct **tail = &lines;
        for (const CagdCrvStruct *c = FF->U.Crvs; c != nullptr; c = c->Pnext) {
            VPPolygonStruct *pl = CagdCrv2CtrlPoly(c);
            if (pl == nullptr) {
                // One failing curve drops the polylines gathered so far, so the caller gets the
                // control polygons of the whole chain or an error.
                VPFreePolygonList(lines);
                lines = nullptr;
                break;
            }
            *tail = pl;
            // Walks to the end of what was just added, so it works whether the call returned one
            // polyline or several.
            while (*tail != nullptr)
                tail = &(*tail)->Pnext;
        }
        break;
    }
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF: {
        VPObjectStruct *mesh =
            VPSurface2CtlMesh(FF->ObjType == VP_OBJ_SURFACE ? FF->U.Srfs : FF->U.TrimSrfs->Srf);
        if (mesh != nullptr)
            return mesh;
        break;
    }
    case VP_OBJ_TRIVAR:
        lines = TrivTV2CtrlMesh(FF->U.Trivars);
        break;
    case VP_OBJ_TRISRF:
        lines = TrngTriSrf2CtrlMesh(FF->U.TriSrfs);
        break;
    default:
        break;
    }
    if (lines == nullptr) {
        VornNonFatalError("FFMESH: unable to compute control mesh for given object");
        return nullptr;
    }
    return VPGenPOLYLINEObject(lines);
}

// Splits into one scalar freeform per coordinate, weight first when there is one. The list has the
// order and length that FreeFormMergeScalar expects for the same point type.
VPObjectStruct *FreeFormSplitScalar(VPObjectStruct *FF)
{
    std::vector<VPObjectStruct *> scalars;
    switch (FF->ObjType) {
    case VP_OBJ_CURVE: {
        CagdCrvStruct *parts[4];
        if (!SymbCrvSplitScalar(FF->U.Crvs, &parts[0], &parts[1], &parts[2], &parts[3]))
            return nullptr;
        // Slots the point type doesn't use are null and skipped, so a plain 2D curve gives two
        // scalars and a rational one three.
        for (CagdCrvStruct *p : parts)
            if (p != nullptr)
                scalars.push_back(VPGenCRVObject(p));
        break;
    }
    case VP_OBJ_SURFACE: {
        CagdSrfStruct *parts[4];
        if (!SymbSrfSplitScalar(FF->U.Srfs, &parts[0], &parts[1], &parts[2], &parts[3]))
            return nullptr;
        for (CagdSrfStruct *p : parts)
            if (p != nullptr)
                scalars.push_back(VPGenSRFObject(p));
        break;
    }
    case VP_OBJ_MULTIVAR: {
        MvarMVStruct *parts[CAGD_MAX_PT_SIZE];
        if (MvarMVSplitScalar(FF->U.MultiVars, parts) == 0)
            return nullptr;
        for (MvarMVStruct *p : parts)
            if (p != nullptr)
                scalars.push_back(VPGenMULTIVARObject(p));
        break;
    }
    default:
        VornFatalError("FFSplit: Invalid freeform to split!");
        return nullptr;
    }
    return VornBindList(scalars);
}

// Checks the list first: one kind for all members, a valid point type, and one member per
// coordinate plus one for the weight of a rational type. Only then are the members placed in the
// slots the merge routines expect.
VPObjectStruct *FreeFormMergeScalar(VPObjectStruct *List, const double *PtType)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(List);
    // An empty list has no first member to give the kind, so it becomes VP_OBJ_UNDEF and is
    // refused by the next test.
    const VPObjStructType kind = members.empty() ? VP_OBJ_UNDEF : members[0]->ObjType;
    if (kind != VP_OBJ_CURVE && kind != VP_OBJ_SURFACE && kind != VP_OBJ_MULTIVAR) {
        VornNonFatalError("FFMerge: Only curves, surfaces, or multivariates!");
        return nullptr;
    }
    for (const VPObjectStruct *m : members)
        if (m->ObjType != kind) {
            VornNonFatalError("FFMerge: Different freeforms in list!");
            return nullptr;
        }
    const int ptype = VornBindRound(*PtType);
    if (!CAGD_IS_VALID_PT_TYPE(ptype)) {
        VornNonFatalError("FFMerge: Invalid point type %d!", ptype);
        return nullptr;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(ptype);
    const int numCoords = CAGD_NUM_OF_PT_COORD(ptype);
    if (static_cast<int>(members.size()) != numCoords + (rational ? 1 : 0)) {
        VornNonFatalError("FFMerge: Incorrect number of freeforms in list!");
        return nullptr;
    }
    // Scalar c of the merge: the weight first when rational, then the coordinates.
    const size_t offset = rational ? 0 : 1;
    auto scalar = [&](size_t c) -> const VPObjectStruct * {
        // For a plain 2D type offset is 1, so slot 0 is null and slots 1 and 2 take members 0 and
        // 1. For a rational one offset is 0 and slots 0 to 2 take members 0 to 2. c >= offset must
        // be tested first, as the unsigned c - offset would wrap around at slot 0.
        return c >= offset && c - offset < members.size() ? members[c - offset] : nullptr;
    };
    if (kind == VP_OBJ_MULTIVAR) {
        // Zero-initialized so that slots without a member stay null. The pointers are borrowed
        // from the list and stay owned by its members.
        const MvarMVStruct *parts[CAGD_MAX_PT_SIZE] = {};
        for (size_t c = 0; c < CAGD_MAX_PT_SIZE; ++c)
            if (const VPObjectStruct *m = scalar(c))
                parts[c] = m->U.MultiVars;
        MvarMVStruct *mv = MvarMVMergeScalar(parts);
        return mv != nullptr ? VPGenMULTIVARObject(mv) : nullptr;
    }
    // The curve and surface merges have four slots, a weight and three coordinates. Multivariates
    // have already returned above, as their slot array holds CAGD_MAX_PT_SIZE entries.
    if (numCoords > 3) {
        VornNonFatalError("FFMerge: Curves and surfaces merge at most three coordinates!");
        return nullptr;
    }
    if (kind == VP_OBJ_CURVE) {
        const CagdCrvStruct *parts[4] = {};
        for (size_t c = 0; c < 4; ++c)
            if (const VPObjectStruct *m = scalar(c))
                parts[c] = m->U.Crvs;
        CagdCrvStruct *crv = SymbCrvMergeScalar(parts[0], parts[1], parts[2], parts[3]);
        return crv != nullptr ? VPGenCRVObject(crv) : nullptr;
    }
    const CagdSrfStruct *parts[4] = {};
    for (size_t c = 0; c < 4; ++c)
        if (const VPObjectStruct *m = scalar(c))
            parts[c] = m->U.Srfs;
    CagdSrfStruct *srf = SymbSrfMergeScalar(parts[0], parts[1], parts[2], parts[3]);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}
