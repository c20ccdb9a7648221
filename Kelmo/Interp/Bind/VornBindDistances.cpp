// Nearest and farthest points of curves and surfaces from points and lines,
// globally or every local extremum; point inclusion in polygons, curves and
// trivariates; rays against polygons and surfaces.
//
// CRVPTDST, SRFPTDST and SRINTER keep one preprocessing each between calls,
// started and ended by their mode argument. A slot remembers the geometry it
// was made for: a query on other geometry never uses it (the distance
// preparations fall back on the plain computation; SRINTER makes a
// hierarchy for that surface just for the query), so the answer is always
// the one for the geometry asked about.
#include "VornBindDistances.h"

#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "geom.h"
#include "intr.h"
#include "symb.h"

namespace {

// The kernel's infinity in both parameters: SRINTER's "no hit".
constexpr double kNoHit = 2.3197171528332553e25;

struct SlotDeleter {
    void operator()(SymbDistCrvPointPrepStruct *P) const { SymbDistCrvPointFree(P); }
    void operator()(MvarDistSrfPointPrepStruct *P) const { MvarDistSrfPointFree(P); }
    void operator()(IntrSrfHierarchyStruct *H) const { IntrSrfHierarchyFreePreprocess(H); }
};
template <class T> using Slot = std::unique_ptr<T, SlotDeleter>;

Slot<SymbDistCrvPointPrepStruct> CrvPointSlot;
Slot<MvarDistSrfPointPrepStruct> SrfPointSlot;
Slot<IntrSrfHierarchyStruct> RaySlot;

// Mode 1 makes a new preprocessing in the slot, 2 empties it, others keep it.
template <class T, class Make> void UpdateSlot(Slot<T> &S, const double *Mode, Make MakeNew)
{
    const int mode = VornBindRound(*Mode);
    if (mode == 1)
        S.reset(MakeNew());
    else if (mode == 2)
        S.reset();
}

VPObjectStruct *UVPoint(double U, double V)
{
    const double w = 0.0;
    return VPGenPTObject(&U, &V, &w);
}

VPObjectStruct *ParamsList(const CagdPtStruct *Pts)
{
    std::vector<VPObjectStruct *> members;
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        members.push_back(VPGenNUMValObject(p->Pt[0]));
    return VornBindList(members);
}

VPObjectStruct *UVList(const MvarPtStruct *Pts)
{
    std::vector<VPObjectStruct *> members;
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        members.push_back(UVPoint(p->Pt[0], p->Dim > 1 ? p->Pt[1] : 0.0));
    return VornBindList(members);
}

} // namespace

VPObjectStruct *CrvPointDist(VPObjectStruct *CrvObj, const double *Pt, const double *MinDist,
                             const double *Eps, const double *Mode)
{
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    UpdateSlot(CrvPointSlot, Mode, [&] { return SymbDistCrvPointPrep(crv); });
    if (*Eps > 0.0)
        return VPGenNUMValObject(SymbDistCrvPoint(crv, CrvPointSlot.get(), Pt,
                                                  VornBindRound(*MinDist), *Eps, 0));
    VornOwned<CagdPtStruct> pts(SymbLclDistCrvPoint(crv, CrvPointSlot.get(), Pt, -*Eps));
    return ParamsList(pts.get());
}

VPObjectStruct *CrvLineDist(VPObjectStruct *CrvObj, const double *Pt, const double *Vec,
                            const double *MinDist, const double *Eps)
{
    // The plane line through (px, py) along (vx, vy) as a x + b y + c = 0.
    const double line[3] = {Vec[1], -Vec[0], Vec[0] * Pt[1] - Vec[1] * Pt[0]};
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    if (*Eps > 0.0)
        return VPGenNUMValObject(SymbDistCrvLine(crv, line, VornBindRound(*MinDist)));
    VornOwned<CagdPtStruct> pts(SymbLclDistCrvLine(crv, line, -*Eps, TRUE, TRUE));
    return ParamsList(pts.get());
}

VPObjectStruct *SrfPointDist(VPObjectStruct *SrfObj, const double *Pt, const double *MinDist,
                             const double *Eps, const double *Tol, const double *Mode)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    UpdateSlot(SrfPointSlot, Mode, [&] { return MvarDistSrfPointPrep(srf); });
    if (*Eps > 0.0) {
        double uv[2];
        if (MvarDistSrfPoint(srf, SrfPointSlot.get(), Pt, 0, VornBindRound(*MinDist), *Eps, *Tol,
                             nullptr, uv, 0) == nullptr)
            return nullptr;
        return UVPoint(uv[0], uv[1]);
    }
    VornOwned<MvarPtStruct> pts(MvarLclDistSrfPoint(srf, SrfPointSlot.get(), Pt, 0, -*Eps, *Tol));
    return UVList(pts.get());
}

VPObjectStruct *SrfLineDist(VPObjectStruct *SrfObj, const double *Pt, const double *Vec,
                            const double *MinDist, const double *Eps, const double *Tol)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    if (*Eps > 0.0) {
        double uv[2];
        if (MvarDistSrfLine(srf, Pt, Vec, VornBindRound(*MinDist), *Eps, *Tol, uv) == nullptr) {
            VornNonFatalError("No extrema found.");
            return nullptr;
        }
        return UVPoint(uv[0], uv[1]);
    }
    VornOwned<MvarPtStruct> pts(MvarLclDistSrfLine(srf, Pt, Vec, -*Eps, *Tol));
    return UVList(pts.get());
}

VPObjectStruct *PolygonPtInclusion(VPObjectStruct *PolyObj, const double *Pt)
{
    const VPPolygonStruct *pls = PolyObj->U.Pl;
    if (pls != nullptr && pls->Pnext == nullptr)
        return VPGenNUMValObject(GMPolygonPointInclusion(pls, Pt, FALSE) == 1 ? 1.0 : 0.0);
    return VPGenNUMValObject(GMPolygonPointInclusion3D(pls, Pt));
}

VPObjectStruct *CurvePtInclusion(VPObjectStruct *CrvObj, const double *Pt, const double *Tol)
{
    return VPGenNUMValObject(SymbCrvPointInclusion(CrvObj->U.Crvs, Pt, *Tol));
}

VPObjectStruct *TrivarPtInclusion(VPObjectStruct *TVObj, const double *Pt, const double *Mode)
{
    const TrivTVStruct *tv = TVObj->U.Trivars;
    const int mode = VornBindRound(*Mode);
    if (mode == 0)
        return VPGenNUMValObject(TrivTVPointInclusion(tv, Pt));
    if (mode > 0)
        TrivTVPointInclusionPrep(tv, mode);
    else
        TrivTVPointInclusionFree(tv, mode);
    return nullptr;
}

VPObjectStruct *PolygonRayIntersect(VPObjectStruct *PolyObj, const double *Pt,
                                    const double *RayDir)
{
    return VPGenNUMValObject(GMPolygonXYRayInter(PolyObj->U.Pl, Pt, VornBindRound(*RayDir)));
}

VPObjectStruct *SurfaceRayIntersect(VPObjectStruct *SrfObj, const double *Pt, const double *Vec,
                                    const double *FineNess, const double *Mode)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    if (VornBindRound(*Mode) == 0) {
        CagdUVStruct *hits = nullptr;
        MvarSrfRayIntersect(srf, Pt, Vec, &hits);
        VornOwned<CagdUVStruct> owned(hits);
        std::vector<VPObjectStruct *> members;
        for (const CagdUVStruct *h = hits; h != nullptr; h = h->Pnext)
            members.push_back(UVPoint(h->UV[0], h->UV[1]));
        return VornBindList(members);
    }
    if (*FineNess <= 0.0) {
        RaySlot.reset();
        return UVPoint(kNoHit, kNoHit);
    }
    if (RaySlot == nullptr)
        RaySlot.reset(IntrSrfHierarchyPreprocessSrf(srf, *FineNess));
    Slot<IntrSrfHierarchyStruct> ownHierarchy;
    const IntrSrfHierarchyStruct *hierarchy = RaySlot.get();
    if (hierarchy != nullptr && !IntrSrfHierarchyIsOf(hierarchy, srf)) {
        ownHierarchy.reset(IntrSrfHierarchyPreprocessSrf(srf, *FineNess));
        hierarchy = ownHierarchy.get();
    }
    if (hierarchy == nullptr)
        return nullptr;
    double uv[2];
    const bool zeroDir = Vec[0] == 0.0 && Vec[1] == 0.0 && Vec[2] == 0.0;
    const bool hit = zeroDir ? IntrSrfHierarchyTestPt(hierarchy, Pt, TRUE, uv)
                             : IntrSrfHierarchyTestRay(hierarchy, Pt, Vec, uv);
    return hit ? UVPoint(uv[0], uv[1]) : UVPoint(kNoHit, kNoHit);
}
