// Exact compositions with an outer freeform of several polynomial pieces:
// each piece of the inner freeform is composed with the one Bezier piece of
// the outer that it runs in, through the multivariate composition.
#include <cmath>
#include <memory>
#include <vector>

#include "cagd.h"
#include "mvar.h"
#include "symb_compose_pieces.h"
#include "symb_const_set.h"
#include "common/exception_guard.h"

namespace
{

// One deleter for the three kinds of object. Curves and surfaces are freed as whole lists, so a
// CrvPtr on the head of a list of pieces owns all of them.
struct Free {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, Free>;
using CrvPtr = std::unique_ptr<CagdCrvStruct, Free>;
using SrfPtr = std::unique_ptr<CagdSrfStruct, Free>;

// How far, in parameter units of the outer freeform, a midpoint or control point may lie outside
// its range and still be accepted.
constexpr double kInside = 1e-10;

// Coordinate Axis of control point i, divided by the weight.
double Coord(double *const *Points, bool Rational, int Axis, int i)
{
    // Axis counts from 1, because Points[0] holds the weights of a rational type.
    return Points[Axis][i] / (Rational ? Points[0][i] : 1.0);
}

// Coordinates 1 .. Dims of Points (Count of them) mapped by
// x -> (x - Shift[j] - Min[j]) / (Max[j] - Min[j]), homogeneously.
void Normalise(double **Points, bool Rational, int Count, int Dims, const double *Shift,
               const double *Min, const double *Max)
{
    for (int j = 1; j <= Dims; ++j) {
        const double size = Max[j - 1] - Min[j - 1];
        for (int i = 0; i < Count; ++i) {
            const double w = Rational ? Points[0][i] : 1.0;
            // A rational point stores w * x, so the offset is scaled by w and the weight row stays
            // as it is. With w = 2, x = 3, Min = 1, Max = 5 and no shift, (6 - 2) / 4 = 1, which
            // is w times the wanted 0.5. Max must exceed Min.
            Points[j][i] = (Points[j][i] - (Shift[j - 1] + Min[j - 1]) * w) / size;
        }
    }
}

// The distinct knots of KV in [Lo, Hi], Lo and Hi included.
std::vector<double> Breaks(const double *KV, int Count, double Lo, double Hi)
{
    std::vector<double> breaks = {Lo};
    // Comparing with the last value kept drops repeats: knots 0 0 0 1 2 2 2 over [0, 2] give 0, 1,
    // 2. This relies on KV being in ascending order.
    for (int i = 0; i < Count; ++i)
        if (KV[i] > breaks.back() + 1e-12 && KV[i] < Hi - 1e-12)
            breaks.push_back(KV[i]);
    breaks.push_back(Hi);
    return breaks;
}

// The span of Breaks holding x (clamped to the first or last span).
void SpanOf(const std::vector<double> &Breaks, double x, double &Lo, double &Hi)
{
    // A value on an inner break goes to the span above it. With breaks 0, 1, 2, x = 1 gives [1,
    // 2], x = -1 gives [0, 1] and x = 5 gives [1, 2].
    size_t i = 1;
    while (i + 1 < Breaks.size() && x >= Breaks[i])
        ++i;
    Lo = Breaks[i - 1];
    Hi = Breaks[i];
}

// Returns a new B-spline curve that the caller owns. Whatever is not Bezier has its knot vector
// read here, so power basis curves must be turned away beforehand, as SymbComposePeriodicCrvCrv
// does.
CagdCrvStruct *OpenBsp(const CagdCrvStruct *Crv)
{
    if (CAGD_IS_BEZIER_CRV(Crv))
        return CagdCnvrtBzr2BspCrv(Crv);
    if (Crv->Periodic || !BspKnotHasOpenEC(Crv->KnotVector, Crv->Length, Crv->Order))
        return CagdCnvrtFloat2OpenCrv(Crv);
    return CagdCrvCopy(Crv);
}

// Outer(Inner) with Outer one Bezier piece over [Lo, Hi] (in each of Dims
// parameters) and Inner's first Dims coordinates, less Shift, in there.
CagdCrvStruct *ComposeCrvOnPiece(MvarMVStruct *Outer, const CagdCrvStruct *Inner, int Dims,
                                 const double *Shift, const double *Lo, const double *Hi)
{
    // Normalise writes in place, so it works on a copy and the caller's piece keeps its
    // coordinates.
    CrvPtr inner(CagdCrvCopy(Inner));
    if (!inner)
        return nullptr;
    // The Bezier piece has its parameter in [0, 1], so the span [Lo, Hi] must be mapped there
    // before composing.
    Normalise(inner->Points, CAGD_IS_RATIONAL_PT(inner->PType), inner->Length, Dims, Shift, Lo, Hi);
    MVPtr map(MvarCnvrtCrvToMV(inner.get()));
    if (!map)
        return nullptr;
    MVPtr composed(MvarMVCompose(Outer, map.get(), nullptr, FALSE));
    return composed ? MvarCnvrtMVToCrv(composed.get()) : nullptr;
}

// Cuts the inner curve wherever its first coordinate meets a break of the outer curve, composes
// each piece on the span that holds its midpoint, and merges the results in order. A closed outer
// curve is treated as periodic, so inner values beyond its domain wrap around.
CagdCrvStruct *ComposeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Epsilon)
{
    CrvPtr outer(OpenBsp(Crv1)), inner(OpenBsp(Crv2));
    if (!outer || !inner)
        return nullptr;
    double t0, t1;
    CagdCrvDomain(outer.get(), &t0, &t1);
    if (!(t1 > t0))
        return nullptr;
    double e0[3], e1[3];
    CagdCrvEvalToE3(outer.get(), t0, e0);
    CagdCrvEvalToE3(outer.get(), t1, e1);
    // The ends are compared as points in space and the sign of Epsilon is ignored; with Epsilon 0
    // they must coincide exactly.
    const bool closed = std::hypot(e0[0] - e1[0], e0[1] - e1[1], e0[2] - e1[2]) <= std::fabs(Epsilon);
    const double period = t1 - t0;
    const std::vector<double> breaks =
        Breaks(outer->KnotVector, outer->Length + outer->Order, t0, t1);

    // The range the inner parameter may reach (its control hull).
    const bool rational = CAGD_IS_RATIONAL_PT(inner->PType);
    // With positive weights the curve cannot leave the range of its control values, so this range
    // bounds the periods to search without solving for extremes.
    double lo = Coord(inner->Points, rational, 1, 0), hi = lo;
    for (int i = 1; i < inner->Length; ++i) {
        lo = std::fmin(lo, Coord(inner->Points, rational, 1, i));
        hi = std::fmax(hi, Coord(inner->Points, rational, 1, i));
    }
    int n0 = 0, n1 = 0;
    if (closed) {
        // Numbers of the first and last period reached. For a domain [0, 2] and inner values from
        // -1 to 3, floor(-0.5) = -1 and floor(1.5) = 1, so three copies of the breaks are
        // searched. An open curve keeps 0 and 0, which is a single pass.
        n0 = static_cast<int>(std::floor((lo - t0) / period));
        n1 = static_cast<int>(std::floor((hi - t0) / period));
        // Each period costs one root search per break, so a range spanning more than 1001 periods
        // is refused.
        if (n1 - n0 > 1000) {
            VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
    }
    CagdPtStruct *cuts = nullptr;
    for (int n = n0; n <= n1; ++n)
        for (size_t i = 0; i < breaks.size(); ++i) {
            // The domain's ends too: a piece beyond them is then wrapped, or
            // refused whole.
            CagdPtStruct *at = SymbCrvConstSet(inner.get(), 1, 1e-10, breaks[i] + n * period);
            if (at != nullptr) {
                CagdPtStruct *last = at;
                while (last->Pnext != nullptr)
                    last = last->Pnext;
                // The new points go in front of the ones already found, which keeps a single list
                // to pass on and free.
                last->Pnext = cuts;
                cuts = at;
            }
        }
    CrvPtr pieces(CagdCrvSubdivAtParams(inner.get(), cuts, 1e-10, TRUE, nullptr));
    CagdPtFreeList(cuts);
    CrvPtr result;
    for (CagdCrvStruct *piece = pieces.get(); piece != nullptr; piece = piece->Pnext) {
        double s0, s1, mid[3];
        CagdCrvDomain(piece, &s0, &s1);
        // After cutting at the breaks, the midpoint stands for the whole piece; the ends lie on
        // breaks and could be assigned to either side.
        CagdCrvEvalToE3(piece, (s0 + s1) / 2, mid);
        double shift = 0.0;
        if (closed) {
            // Whole periods to take off. For a domain [0, 2], a midpoint of 5 gives a shift of 4
            // and lands on 1, while -0.5 gives -2 and lands on 1.5.
            shift = std::floor((mid[0] - t0) / period) * period;
        } else if (mid[0] < t0 - kInside || mid[0] > t1 + kInside) {
            // A single piece outside an open outer curve fails the whole composition; the smart
            // pointers release what was built so far.
            VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
        double a, b;
        SpanOf(breaks, mid[0] - shift, a, b);
        // Restricting the outer curve to one span first makes the conversion yield one Bezier
        // piece. A failure in any of these steps passes on as null and is caught at part.
        CrvPtr region(CagdCrvRegionFromCrv(outer.get(), a, b));
        CrvPtr bzr(region ? CagdCnvrtBsp2BzrCrv(region.get()) : nullptr);
        MVPtr mv(bzr ? MvarCnvrtCrvToMV(bzr.get()) : nullptr);
        CagdCrvStruct *part = mv ? ComposeCrvOnPiece(mv.get(), piece, 1, &shift, &a, &b) : nullptr;
        if (part == nullptr)
            return nullptr;
        if (!result) {
            result.reset(part);
        } else {
            CagdCrvStruct *merged = CagdMergeCrvCrv(result.get(), part, FALSE, FALSE);
            // part has no smart pointer, so it is freed before the merge is checked; reset then
            // releases the previous result.
            CagdCrvFree(part);
            if (merged == nullptr)
                return nullptr;
            result.reset(merged);
        }
    }
    return result.release();
}

// Unlike the curve case, the inner surface is not split: all its control points must fit in one
// patch of the outer surface, or the call is refused.
CagdSrfStruct *ComposeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
{
    if (CAGD_NUM_OF_PT_COORD(Srf2->PType) < 2) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    const bool open = CAGD_IS_BEZIER_SRF(Srf1) ||
                      (!Srf1->UPeriodic && !Srf1->VPeriodic &&
                       BspKnotHasOpenEC(Srf1->UKnotVector, Srf1->ULength, Srf1->UOrder) &&
                       BspKnotHasOpenEC(Srf1->VKnotVector, Srf1->VLength, Srf1->VOrder));
    SrfPtr outer(open ? CagdSrfCopy(Srf1) : CagdCnvrtFloat2OpenSrf(Srf1));
    if (!outer)
        return nullptr;
    double min[2], max[2];
    CagdSrfDomain(outer.get(), &min[0], &max[0], &min[1], &max[1]);

    // The box of the inner control points in (u, v).
    const bool rational = CAGD_IS_RATIONAL_PT(Srf2->PType);
    const int count = Srf2->ULength * Srf2->VLength;
    double lo[2], hi[2];
    for (int j = 0; j < 2; ++j) {
        lo[j] = hi[j] = Coord(Srf2->Points, rational, j + 1, 0);
        for (int i = 1; i < count; ++i) {
            lo[j] = std::fmin(lo[j], Coord(Srf2->Points, rational, j + 1, i));
            hi[j] = std::fmax(hi[j], Coord(Srf2->Points, rational, j + 1, i));
        }
    }
    double a[2] = {min[0], min[1]}, b[2] = {max[0], max[1]};
    if (CAGD_IS_BSPLINE_SRF(outer.get())) {
        const std::vector<double> ub =
            Breaks(outer->UKnotVector, outer->ULength + outer->UOrder, min[0], max[0]);
        const std::vector<double> vb =
            Breaks(outer->VKnotVector, outer->VLength + outer->VOrder, min[1], max[1]);
        // The middle of the box picks the candidate patch, and the test below decides whether the
        // entire box fits it. With breaks 0, 1, 2, a box from 1.2 to 1.8 takes [1, 2] and passes;
        // one from 0.5 to 1.2 takes [0, 1] and is refused, since 1.2 > 1.
        SpanOf(ub, (lo[0] + hi[0]) / 2, a[0], b[0]);
        SpanOf(vb, (lo[1] + hi[1]) / 2, a[1], b[1]);
    }
    // The patch's polynomial equals the outer surface only within its own cell. The test is on
    // control points, so it can refuse an inner surface that itself stays inside.
    for (int j = 0; j < 2; ++j)
        if (lo[j] < a[j] - kInside || hi[j] > b[j] + kInside) {
            VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
    SrfPtr patch;
    if (CAGD_IS_BSPLINE_SRF(outer.get())) {
        SrfPtr region(CagdSrfRegionFromSrf2(outer.get(), a[0], b[0], a[1], b[1]));
        patch.reset(region ? CagdCnvrtBsp2BzrSrf(region.get()) : nullptr);
    } else {
        patch.reset(CagdSrfCopy(outer.get()));
    }
    if (!patch || patch->Pnext != nullptr || CAGD_IS_POWER_SRF(patch.get())) {
        VornCagdFatalError(CAGD_ERR_BZR_SRF_EXPECT);
        return nullptr;
    }
    SrfPtr inner(CagdSrfCopy(Srf2));
    if (!inner)
        return nullptr;
    const double shift[2] = {0.0, 0.0};
    // rational and count were read from Srf2 and hold for its copy too. No wrapping is done here,
    // so the shift is zero.
    Normalise(inner->Points, rational, count, 2, shift, a, b);
    MVPtr mv(MvarCnvrtSrfToMV(patch.get())), map(MvarCnvrtSrfToMV(inner.get()));
    if (!mv || !map)
        return nullptr;
    MVPtr composed(MvarMVCompose(mv.get(), map.get(), nullptr, FALSE));
    return composed ? MvarCnvrtMVToSrf(composed.get(), FALSE) : nullptr;
}

} // namespace

extern "C" {

// Epsilon is the largest gap between the ends of Crv1 at which it still counts as closed and
// wraps.
CagdCrvStruct *SymbComposePeriodicCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                         double Epsilon)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (CAGD_IS_POWER_CRV(Crv1) || CAGD_IS_POWER_CRV(Crv2)) {
        VornCagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return nullptr;
    }
    return ComposeCrvCrv(Crv1, Crv2, Epsilon);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbComposeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    // The code behind this handles Bezier and B-spline forms only, and reads knot vectors for
    // anything that is not Bezier.
    if (CAGD_IS_POWER_SRF(Srf1) || CAGD_IS_POWER_SRF(Srf2)) {
        VornCagdFatalError(CAGD_ERR_BSP_SRF_EXPECT);
        return nullptr;
    }
    return ComposeSrfSrf(Srf1, Srf2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
