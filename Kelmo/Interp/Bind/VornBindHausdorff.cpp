// How far apart two geometries are: distance fields, the minimal distance
// and the Hausdorff distance with the parameters where they are attained (a
// named list), the sampled Hausdorff distance, and sameness up to a planar
// rigid motion and scale.
#include "VornBindHausdorff.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "symb.h"

namespace {

// Turns pairs of script objects into distance answers by sorting them into points, curves and
// surfaces and calling the kernel routine for that pairing. Handlers that report where a distance
// is attained collect a Params value for each argument, filled from kernel points, kernel records
// or ExtremeFromPoint, and DistanceResult packs both into one list. Where a kernel routine takes
// its arguments in a fixed order, the code exchanges them and still reports the parameters in the
// caller's order. An unsupported pairing gives null after a message, except in the last two
// handlers, which answer with a number.
bool IsPointLike(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_POINT || Obj->ObjType == VP_OBJ_CTLPT;
}

bool IsCurve(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_CURVE;
}

bool IsSurface(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_SURFACE;
}

// Where a distance is attained on one argument: nothing (a point), curve
// parameters or surface parameter pairs, in the order reported.
struct Params {
    int Kind = 0; // 0 none, 1 curve t, 2 surface (u, v)
    // Surface pairs are stored flat as u0, v0, u1, v1, so the length is twice the number of
    // places; curve parameters take one slot each.
    std::vector<double> Values;

    static Params Curve(double T) { return {1, {T}}; }
    static Params Surface(double U, double V) { return {2, {U, V}}; }
};

// A kernel record read with its bounds checked: at most the room it has.
Params FromRecord(const MvarHFDistParamStruct &R)
{
    // A record whose dimension is neither 1 nor 2 yields Kind 0 and no values. HausdorffDistance
    // clears its records first, so one that was never filled in ends here as well.
    Params p;
    if (R.ManifoldDim != 1 && R.ManifoldDim != 2)
        return p;
    p.Kind = R.ManifoldDim;
    // The bound is eight numbers in all, which is eight curve parameters or four surface pairs. A
    // surface record claiming 5 places is cut to 4 and a negative count to 0, which keeps the copy
    // below inside the bound.
    const int room = 8 / R.ManifoldDim;
    const int count = std::clamp(R.NumOfParams, 0, room);
    p.Values.assign(R.T, R.T + count * R.ManifoldDim);
    return p;
}

// Returns the object it was given, so naming can be nested inside the list-building calls.
VPObjectStruct *Named(VPObjectStruct *Obj, const char *Name)
{
    VPSetObjectName(Obj, Name);
    return Obj;
}

// The parameter list: "T" numbers or unnamed (U, V) lists, last value first.
VPObjectStruct *ParamsObject(const Params &P, const char *Name)
{
    std::vector<VPObjectStruct *> members;
    const int step = P.Kind == 2 ? 2 : 1;
    // Kind 0 gives an empty list that still gets its name. Surface values {0.1, 0.9, 0.4, 0.6}
    // count as 2 places and come out as (0.4, 0.6), then (0.1, 0.9).
    const int count = P.Kind == 0 ? 0 : static_cast<int>(P.Values.size()) / step;
    for (int i = count - 1; i >= 0; --i) {
        if (P.Kind == 1)
            members.push_back(Named(VPGenNUMValObject(P.Values[i]), "T"));
        else
            members.push_back(VornBindList({Named(VPGenNUMValObject(P.Values[2 * i]), "U"),
                                            Named(VPGenNUMValObject(P.Values[2 * i + 1]), "V")}));
    }
    return Named(VornBindList(members), Name);
}

// The list has three members whatever the arguments were. A point contributes an empty parameter
// list instead of being left out, so the positions stay fixed.
VPObjectStruct *DistanceResult(const char *ListName, const char *DistName, double Distance,
                               const Params &P1, const Params &P2)
{
    return Named(VornBindList({Named(VPGenNUMValObject(Distance), DistName),
                               ParamsObject(P1, "Param1"), ParamsObject(P2, "Param2")}),
                 ListName);
}

double Distance3(const double *A, const double *B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

double DistToCurve(const double *P, const CagdCrvStruct *Crv, double T)
{
    double q[3];
    CagdCrvEvalToE3(Crv, T, q);
    return Distance3(P, q);
}

double DistToSurface(const double *P, const CagdSrfStruct *Srf, double U, double V)
{
    double q[3];
    CagdSrfEvalToE3(Srf, U, V, q);
    return Distance3(P, q);
}

// The nearest (MinDist) or farthest point of a curve or surface from Pt:
// its parameters and distance; false when the kernel finds none.
bool ExtremeFromPoint(const VPObjectStruct *FF, const double *Pt, int MinDist, double Eps,
                      Params &Out, double &Dist)
{
    if (IsCurve(FF)) {
        // The kernel gives back only the parameter, so the distance is measured afterwards by
        // evaluating the curve there. This branch has no failure result.
        const double t = SymbDistCrvPoint(FF->U.Crvs, nullptr, Pt, MinDist, Eps, 0);
        Out = Params::Curve(t);
        Dist = DistToCurve(Pt, FF->U.Crvs, t);
        return true;
    }
    // On failure Out and Dist stay untouched, so callers must give up instead of using them.
    double uv[2];
    if (MvarDistSrfPoint(FF->U.Srfs, nullptr, Pt, 0, MinDist, 0.01, Eps, nullptr, uv, 0) ==
        nullptr)
        return false;
    Out = Params::Surface(uv[0], uv[1]);
    Dist = DistToSurface(Pt, FF->U.Srfs, uv[0], uv[1]);
    return true;
}

// MINDIST2FF with the point (or the curve against a surface) first.
VPObjectStruct *MinDistOrdered(VPObjectStruct *A, VPObjectStruct *B, double Eps, bool Swap)
{
    // Both start as Kind 0, which is already the right answer for a point, so the point branch
    // fills in p2 at most.
    Params p1, p2;
    double dist = 0.0;
    // Only one order of each mixed pair is handled: a point before anything else and a curve
    // before a surface. A curve followed by a point would fall through to the error message, so
    // MinimalDistance has to exchange such pairs first.
    if (IsCurve(A) && IsCurve(B)) {
        VornOwned<MvarPtStruct> pt(MvarCrvCrvMinimalDist(A->U.Crvs, B->U.Crvs, &dist, TRUE, Eps));
        if (pt == nullptr)
            return nullptr;
        p1 = Params::Curve(pt->Pt[0]);
        p2 = Params::Curve(pt->Pt[1]);
    }
    else if (IsCurve(A) && IsSurface(B)) {
        // The kernel takes the surface first here and its solution is laid out as u, v, t. A
        // solution (0.2, 0.7, 0.5) therefore means t = 0.5 on A and (0.2, 0.7) on B.
        VornOwned<MvarPtStruct> pt(MvarCrvSrfMinimalDist(B->U.Srfs, A->U.Crvs, &dist));
        if (pt == nullptr)
            return nullptr;
        p1 = Params::Curve(pt->Pt[2]);
        p2 = Params::Surface(pt->Pt[0], pt->Pt[1]);
    }
    else if (IsSurface(A) && IsSurface(B)) {
        VornOwned<MvarPtStruct> pt(MvarSrfSrfMinimalDist(A->U.Srfs, B->U.Srfs, &dist));
        if (pt == nullptr)
            return nullptr;
        p1 = Params::Surface(pt->Pt[0], pt->Pt[1]);
        p2 = Params::Surface(pt->Pt[2], pt->Pt[3]);
    }
    else if (IsPointLike(A)) {
        double a[3];
        VornBindPointE3(A, a);
        if (IsPointLike(B)) {
            double b[3];
            VornBindPointE3(B, b);
            dist = Distance3(a, b);
        }
        else if (!ExtremeFromPoint(B, a, TRUE, Eps, p2, dist))
            return nullptr;
    }
    else {
        VornInterpPutStr("MinDist: Expecting points, curves, or surfaces only.");
        return nullptr;
    }
    // The swapped request reports its parameters under the caller's order.
    return Swap ? DistanceResult("MinDist", "MinDist", dist, p2, p1)
                : DistanceResult("MinDist", "MinDist", dist, p1, p2);
}

} // namespace

VPObjectStruct *DistanceTwoFreeforms(VPObjectStruct *FF1, VPObjectStruct *FF2,
                                     const double *DistType)
{
    const int type = VornBindRound(*DistType);
    VPObjectStruct *result = nullptr;
    // The field over two curves has two parameters and fits a surface, while pairs involving a
    // surface have three or four and need a multivariate. A surface followed by a curve matches no
    // branch, as this handler does not exchange its arguments.
    if (IsCurve(FF1) && IsCurve(FF2)) {
        CagdSrfStruct *srf = SymbSrfDistCrvCrv(FF1->U.Crvs, FF2->U.Crvs, type);
        result = srf != nullptr ? VPGenSRFObject(srf) : nullptr;
    }
    else if (IsCurve(FF1) && IsSurface(FF2)) {
        MvarMVStruct *mv = MvarMVDistCrvSrf(FF1->U.Crvs, FF2->U.Srfs, type);
        result = mv != nullptr ? VPGenMULTIVARObject(mv) : nullptr;
    }
    else if (IsSurface(FF1) && IsSurface(FF2)) {
        MvarMVStruct *mv = MvarMVDistSrfSrf(FF1->U.Srfs, FF2->U.Srfs, type);
        result = mv != nullptr ? VPGenMULTIVARObject(mv) : nullptr;
    }
    // An unmatched pairing and a null from the kernel both arrive here and give the same message.
    if (result == nullptr)
        VornNonFatalError("DIST2FF: None curves/surfaces as input");
    return result;
}

VPObjectStruct *MinimalDistance(VPObjectStruct *A, VPObjectStruct *B, const double *Eps)
{
    // A surface and a point become (point, surface): p1 stays empty, p2 holds (u, v), and the flag
    // makes the result show (u, v) as Param1 again.
    const bool swap = (IsCurve(A) && IsPointLike(B)) ||
                      (IsSurface(A) && (IsPointLike(B) || IsCurve(B)));
    return swap ? MinDistOrdered(B, A, *Eps, true) : MinDistOrdered(A, B, *Eps, false);
}

VPObjectStruct *HausdorffDistance(VPObjectStruct *A, VPObjectStruct *B, const double *Eps,
                                  const double *OneSided)
{
    const int s = VornBindRound(*OneSided);
    MvarHFDistParamStruct r1 = {}, r2 = {};
    Params p1, p2;
    double dist = 0.0;
    bool fromRecords = true;
    // In these branches r1 stays with A and r2 with B. The two-sided curve and surface routine
    // wants the surface first, so when A is the curve both the geometry and the record addresses
    // are exchanged.
    if (IsCurve(A) && IsCurve(B))
        dist = s != 0 ? MvarHFDistFromCrvToCrvC1(A->U.Crvs, B->U.Crvs, &r1, &r2, *Eps)
                      : MvarHFDistCrvCrvC1(A->U.Crvs, B->U.Crvs, &r1, &r2, *Eps);
    else if (IsCurve(A) && IsSurface(B))
        dist = s != 0 ? MvarHFDistFromCrvToSrfC1(A->U.Crvs, B->U.Srfs, &r1, &r2)
                      : MvarHFDistSrfCrvC1(B->U.Srfs, A->U.Crvs, &r2, &r1);
    else if (IsSurface(A) && IsCurve(B))
        dist = s != 0 ? MvarHFDistFromSrfToCrvC1(A->U.Srfs, B->U.Crvs, &r1, &r2)
                      : MvarHFDistSrfCrvC1(A->U.Srfs, B->U.Crvs, &r1, &r2);
    else if (IsSurface(A) && IsSurface(B))
        dist = s != 0 ? MvarHFDistFromSrfToSrfC1(A->U.Srfs, B->U.Srfs, &r1, &r2)
                      : MvarHFDistSrfSrfC1(A->U.Srfs, B->U.Srfs, &r1, &r2);
    else if ((IsCurve(A) || IsSurface(A)) && IsPointLike(B)) {
        // The farthest point of A from B.
        fromRecords = false;
        // OneSided has no say here. B is a single point and so the nearest one to each point of A,
        // which makes the largest such distance the result in both modes.
        double b[3];
        VornBindPointE3(B, b);
        if (!ExtremeFromPoint(A, b, FALSE, *Eps, p1, dist))
            return nullptr;
    }
    else if (IsPointLike(A)) {
        // Here s becomes the MinDist flag. From a point at the origin to a segment running from x
        // = 1 to x = 3, the one-sided distance is the nearest, 1, and the two-sided one is the
        // farthest, 3.
        fromRecords = false;
        double a[3];
        VornBindPointE3(A, a);
        if (IsPointLike(B)) {
            double b[3];
            VornBindPointE3(B, b);
            dist = Distance3(a, b);
        }
        else if (!ExtremeFromPoint(B, a, s, *Eps, p2, dist))
            return nullptr;
    }
    else {
        VornInterpPutStr("Hausdorff: Expecting points, curves, or surfaces only.");
        return nullptr;
    }
    // A negative value marks failure for the record routines only; the point branches return early
    // instead.
    if (fromRecords) {
        if (dist < 0.0)
            return nullptr; // the kernel failed and has reported why
        p1 = FromRecord(r1);
        p2 = FromRecord(r2);
    }
    return DistanceResult("HausdorffDist", "HFDist", dist, p1, p2);
}

double HausdorffDistByPts(VPObjectStruct *A, VPObjectStruct *B, VPObjectStruct *Samples)
{
    const std::vector<VPObjectStruct *> samples = VornBindListMembers(Samples);
    if (samples.size() != 2 || samples[0]->ObjType != VP_OBJ_NUMERIC ||
        samples[1]->ObjType != VP_OBJ_NUMERIC) {
        VornInterpPutStr("HausdrPts: Expecting parameters list of two numertic values.");
        return 0.0;
    }
    int m = 0, n = 0;
    if (!VornCountWithinCeiling(samples[0]->U.R, "HAUSDRPTS", "samples", m) ||
        !VornCountWithinCeiling(samples[1]->U.R, "HAUSDRPTS", "samples", n))
        return 0.0;
    if (IsCurve(A) && IsCurve(B))
        return SymbHausDistBySamplesCrvCrv(A->U.Crvs, B->U.Crvs, m, n);
    if (IsCurve(A) && IsSurface(B))
        return SymbHausDistBySamplesCrvSrf(A->U.Crvs, B->U.Srfs, m, n);
    if (IsSurface(A) && IsCurve(B))
        return SymbHausDistBySamplesCrvSrf(B->U.Crvs, A->U.Srfs, m, n);
    if (IsSurface(A) && IsSurface(B))
        return SymbHausDistBySamplesSrfSrf(A->U.Srfs, B->U.Srfs, m, n);
    VornInterpPutStr("Hausdorff: Expecting curves or surfaces only.");
    return -1.0;
}

VPObjectStruct *FreeformCompareUptoRigidScale2D(VPObjectStruct *FF1, VPObjectStruct *FF2,
                                                const double *Eps)
{
    double trans[3] = {0.0, 0.0, 0.0}, rot = 0.0, scale = 1.0;
    bool same = false;
    if (IsCurve(FF1) && IsCurve(FF2))
        same = CagdCrvsSameUptoRigidScl2D(FF1->U.Crvs, FF2->U.Crvs, trans, &rot, &scale, *Eps);
    else if (IsSurface(FF1) && IsSurface(FF2))
        same = CagdSrfsSameUptoRigidScl2D(FF1->U.Srfs, FF2->U.Srfs, trans, &rot, &scale, *Eps);
    // A script tells the outcomes apart by kind: the number 0 means no match, including a curve
    // paired with a surface, while a match gives a list of translation point, rotation and scale.
    if (!same)
        return VPGenNUMValObject(0.0);
    return VornBindList({VPGenPTObject(&trans[0], &trans[1], &trans[2]), VPGenNUMValObject(rot),
                         VPGenNUMValObject(scale)});
}
