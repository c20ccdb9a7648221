// Surface-surface, surface-curve and surface-line intersections, self-
// intersections and antipodal points on the multivariate solver, with its
// parametric answers optionally mapped into space; Minkowski sums and ray
// clipping.
#include "VornBindSelfInter.h"

#include <cmath>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"

namespace {

// Runs the multivariate solver on curves and surfaces and repackages its answers as named points,
// polylines or control points. The intersection routines hold the solver's list in a VornOwned,
// walk it, and build new objects, so nothing returned points into that list. A flag E chooses
// between raw parameters and Euclidean positions: SrfVertex applies it while a vertex is built,
// ToEuclidean rewrites control points after conversion. The Minkowski sums pass straight through
// to the kernel, and ray clipping pairs parameters with hit positions.
VPObjectStruct *NamedPoint(const double *P, const char *Name)
{
    VPObjectStruct *obj = VPGenPTObject(&P[0], &P[1], &P[2]);
    VPSetObjectName(obj, Name);
    return obj;
}

// A surface point: its parameters (u, v, 0) or its Euclidean position.
void SrfVertex(const CagdSrfStruct *Srf, double U, double V, bool Euclidean, double *Out)
{
    if (Euclidean)
        CagdSrfEvalToE3(Srf, U, V, Out);
    else {
        Out[0] = U;
        Out[1] = V;
        Out[2] = 0.0;
    }
}

// The control points of a list (at any depth) replaced by the freeform's
// position at their first one or two coordinates, E2 for a curve and E3
// for a surface.
void ToEuclidean(VPObjectStruct *Obj, const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
{
    // Lists are walked recursively and changed in place; members that are neither lists nor
    // control points keep their values.
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (VPObjectStruct *m : VornBindListMembers(Obj))
            ToEuclidean(m, Crv, Srf);
        return;
    }
    if (Obj->ObjType != VP_OBJ_CTLPT)
        return;
    CagdCtlPtStruct &cp = Obj->U.CtlPt;
    double p[3];
    // The caller passes exactly one of Crv and Srf. Parameters are read from Coords[1] onwards,
    // and the position is evaluated into p first because the same slots are overwritten below.
    if (Crv != nullptr) {
        CagdCrvEvalToE3(Crv, cp.Coords[1], p);
        cp.PtType = CAGD_PT_E2_TYPE;
    }
    else {
        CagdSrfEvalToE3(Srf, cp.Coords[1], cp.Coords[2], p);
        cp.PtType = CAGD_PT_E3_TYPE;
    }
    // Clearing the whole array leaves no old parameter behind in slots that the new point type
    // does not use.
    for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
        cp.Coords[c] = 0.0;
    cp.Coords[1] = p[0];
    cp.Coords[2] = p[1];
    if (Srf != nullptr)
        cp.Coords[3] = p[2];
}

} // namespace

VPObjectStruct *SrfSrfInter2(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *A,
                             const double *B, const double *C, const double *E,
                             const double *D)
{
    const CagdSrfStruct *s1 = Srf1->U.Srfs, *s2 = Srf2->U.Srfs;
    // D chooses the solver variant only; both take the same tolerances and return the same kind of
    // list, so the rest of the function does not depend on it.
    VornOwned<MvarPolylineStruct> polys(VornBindRound(*D) > 0
                                            ? MvarSrfSrfInterDisc(s1, s2, *A, *B, *C)
                                            : MvarSrfSrfInter(s1, s2, *A, *B, *C));
    const bool euclidean = VornBindRound(*E) != 0;
    VPPolygonStruct *lines = nullptr;
    VPObjectStruct *isolated = nullptr;
    for (const MvarPolylineStruct *pl = polys.get(); pl != nullptr; pl = pl->Pnext) {
        const int count = CagdListLength(pl->Pl);
        // A solution of one point cannot form a polyline, so it becomes two named points, one for
        // each surface. Pt[0] and Pt[1] are parameters on the first surface, Pt[2] and Pt[3] on
        // the second.
        if (count == 1) {
            const double *q = pl->Pl->Pt;
            double a[3], b[3];
            SrfVertex(s1, q[0], q[1], euclidean, a);
            SrfVertex(s2, q[2], q[3], euclidean, b);
            VPObjectStruct *pa = NamedPoint(a, "SSIPt"), *pb = NamedPoint(b, "SSIPt");
            // Both points are pushed at the front, the second surface's ending up first. Isolated
            // solutions P then Q therefore come out as Q on Srf2, Q on Srf1, P on Srf2, P on Srf1.
            pa->Pnext = isolated;
            pb->Pnext = pa;
            isolated = pb;
            continue;
        }
        // t1 and t2 point at the link to fill next, so vertices are appended in solver order and
        // the two chains stay in step: the nth vertex of each describes the same solution.
        VPVertexStruct *v1 = nullptr, *v2 = nullptr, **t1 = &v1, **t2 = &v2;
        for (const MvarPtStruct *q = pl->Pl; q != nullptr; q = q->Pnext) {
            *t1 = VPAllocVertex2(nullptr);
            *t2 = VPAllocVertex2(nullptr);
            SrfVertex(s1, q->Pt[0], q->Pt[1], euclidean, (*t1)->Coord);
            SrfVertex(s2, q->Pt[2], q->Pt[3], euclidean, (*t2)->Coord);
            (*t1)->Attr = AttrCopyAttributes(q->Attr);
            (*t2)->Attr = AttrCopyAttributes(q->Attr);
            t1 = &(*t1)->Pnext;
            t2 = &(*t2)->Pnext;
        }
        // The second surface's polyline is linked in first so that the first surface's ends up
        // directly before it. Later solutions go ahead of earlier ones, but each pair stays
        // together.
        VPPolygonStruct *p2 = VPAllocPolygon(0, v2, lines);
        lines = VPAllocPolygon(0, v1, p2);
    }
    std::vector<VPObjectStruct *> members;
    // The result has up to two members, polylines before isolated points; an absent kind is left
    // out, so a caller cannot rely on a fixed position.
    if (lines != nullptr)
        members.push_back(VPGenPOLYLINEObject(lines));
    if (isolated != nullptr)
        members.push_back(VPObjLnkListToListObject(isolated));
    return VornBindList(members);
}

VPObjectStruct *SrfCrvInter(VPObjectStruct *SrfObj, VPObjectStruct *CrvObj, const double *A,
                            const double *B, const double *E)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    VornOwned<MvarPtStruct> pts(MvarCrvSrfInter(CrvObj->U.Crvs, srf, *A, *B));
    const bool euclidean = VornBindRound(*E) != 0;
    std::vector<VPObjectStruct *> members;
    for (const MvarPtStruct *p = pts.get(); p != nullptr; p = p->Pnext) {
        // The solver's point is (t, u, v): the curve parameter comes first, so the surface is
        // evaluated at Pt[1] and Pt[2]. The parametric answer keeps all three.
        double q[3] = {p->Pt[0], p->Pt[1], p->Pt[2]};
        if (euclidean)
            CagdSrfEvalToE3(srf, p->Pt[1], p->Pt[2], q);
        members.push_back(NamedPoint(q, euclidean ? "SCIPtE3" : "SCIPtUVT"));
    }
    return VornBindList(members);
}

VPObjectStruct *SrfLineInter(VPObjectStruct *SrfObj, const double *Pt, const double *Vec,
                             const double *A, const double *B, const double *E)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    VornOwned<MvarPtStruct> pts(MvarLineSrfInter(Pt, Vec, srf, *A, *B));
    const bool euclidean = VornBindRound(*E) != 0;
    std::vector<VPObjectStruct *> members;
    for (const MvarPtStruct *p = pts.get(); p != nullptr; p = p->Pnext) {
        double q[3];
        // Here the solver's point starts with the surface's u and v, unlike the curve case, where
        // t precedes them.
        SrfVertex(srf, p->Pt[0], p->Pt[1], euclidean, q);
        members.push_back(NamedPoint(q, euclidean ? "SLIPtE3" : "SLIPtUV"));
    }
    return VornBindList(members);
}

VPObjectStruct *FreeformSelfInter(VPObjectStruct *FF, const double *A, const double *B,
                                  const double *C, const double *E)
{
    // Anything of magnitude 1e-5 or more asks for positions, so an E of 0.3 already counts as
    // Euclidean.
    const bool euclidean = std::fabs(*E) >= 1e-5;
    if (FF->ObjType == VP_OBJ_CURVE) {
        const CagdCrvStruct *crv = FF->U.Crvs;
        // For a curve the sign of C picks the method: negative values go to the diagonal factor
        // solver, zero and above to the normal deviation solver. C itself is passed on in both
        // cases.
        VornOwned<MvarPtStruct> pts(*C < 0.0 ? MvarCrvSelfInterDiagFactor(crv, *A, *B, *C)
                                             : MvarCrvSelfInterNrmlDev(crv, *A, *B, *C));
        VPObjectStruct *obj = MvarCnvrtMVPtsToCtlPts(pts.get(), 0.0);
        if (obj != nullptr && euclidean)
            ToEuclidean(obj, crv, nullptr);
        return obj;
    }
    if (FF->ObjType != VP_OBJ_SURFACE)
        return nullptr;
    const CagdSrfStruct *srf = FF->U.Srfs;
    // For a surface a negative C is a code, compared with a tolerance of 1e-5: -2 asks for miter
    // points and -1 for the diagonal factor. The miter solver receives the Euclidean flag itself,
    // so its answer must not go through ToEuclidean as well.
    if (*C < 0.0 && std::fabs(*C + 2.0) < 1e-5) {
        VornOwned<MvarPtStruct> pts(MvarFindSrfMiterPoints(srf, 0, *A, *B, euclidean));
        return MvarCnvrtMVPtsToCtlPts(pts.get(), 0.0);
    }
    VornOwned<MvarPolylineStruct> polys;
    if (*C < 0.0 && std::fabs(*C + 1.0) < 1e-5)
        polys.reset(MvarSrfSelfInterDiagFactor(srf, *A, *B));
    else if (*C < 0.0) {
        VornInterpPutStr("SelfInter: Invalid negative value.");
        return nullptr;
    }
    else
        polys.reset(MvarSrfSelfInterNrmlDev(srf, *A, *B, *C));
    // Unlike the curve branch, the surface solvers give polylines, which convert to nested lists;
    // ToEuclidean descends through them.
    VPObjectStruct *obj = MvarCnvrtMVPolysToCtlPts(polys.get());
    if (obj != nullptr && euclidean)
        ToEuclidean(obj, nullptr, srf);
    return obj;
}

VPObjectStruct *FreeformAntipodalPoints(VPObjectStruct *FF, const double *A, const double *B)
{
    VornOwned<MvarPtStruct> pts;
    // Only the solver call depends on the kind of freeform; both kinds give a point list, so one
    // conversion serves them.
    if (FF->ObjType == VP_OBJ_CURVE)
        pts.reset(MvarCrvAntipodalPoints(FF->U.Crvs, *A, *B));
    else if (FF->ObjType == VP_OBJ_SURFACE)
        pts.reset(MvarSrfAntipodalPoints(FF->U.Srfs, *A, *B));
    else {
        VornInterpPutStr("AntiPodal: Wrong input.");
        return nullptr;
    }
    return MvarCnvrtMVPtsToCtlPts(pts.get(), 0.0);
}

VPObjectStruct *SrfSrfMinkowskiSum(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *A,
                                   const double *B, const double *C, const double *N,
                                   const double *D)
{
    // N is the one argument rounded to an integer; the others go to the kernel as they are.
    return MvarSrfSrfMinkowskiSum(Srf1->U.Srfs, Srf2->U.Srfs, *A, *B, *C, VornBindRound(*N), *D);
}

VPObjectStruct *CrvSrfMinkowskiSum(VPObjectStruct *CrvObj, VPObjectStruct *SrfObj,
                                   const double *A, const double *B, const double *C,
                                   const double *D)
{
    return MvarCrvSrfMinkowskiSum(CrvObj->U.Crvs, SrfObj->U.Srfs, *A, *B, *C, *D);
}

VPObjectStruct *BezierRayClipping(const double *Pt, const double *Vec, VPObjectStruct *SrfObj)
{
    CagdUVStruct *uvs = nullptr;
    CagdPtStruct *hits = nullptr;
    const bool hit = CagdRayTraceBzrSrf(Pt, Vec, SrfObj->U.Srfs, &uvs, &hits);
    // The owners take the list heads before anything returns or advances, so both lists are
    // released on a miss too, and the loop below may move uvs and hits freely.
    VornOwned<CagdUVStruct> ownUV(uvs);
    VornOwned<CagdPtStruct> ownHits(hits);
    if (!hit)
        return VornBindList({VPGenNUMValObject(0.0)});
    // The count must be taken before the loop advances uvs. Each hit then adds (u, v, 0) followed
    // by its position, so two hits give a list of five members, and a miss gives a list holding
    // just 0.
    std::vector<VPObjectStruct *> members = {VPGenNUMValObject(CagdListLength(uvs))};
    for (; uvs != nullptr && hits != nullptr; uvs = uvs->Pnext, hits = hits->Pnext) {
        const double w = 0.0;
        members.push_back(VPGenPTObject(&uvs->UV[0], &uvs->UV[1], &w));
        members.push_back(VPGenPTObject(&hits->Pt[0], &hits->Pt[1], &hits->Pt[2]));
    }
    return VornBindList(members);
}
