// Adaptive iso-curve coverage: the parameter gap between two adjacent
// iso-curves is halved while the curves are farther apart than the
// tolerance at a sampled parameter along them; partial curves cover only
// the stretch along them where the gap is too wide.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "cagd.h"
#include "symb.h"
#include "symb_adap_iso.h"
#include "vp.h"
#include "common/exception_guard.h"

// Settings kept by the caller between extractions. As initialised they force no halving and weigh
// all places alike.
struct SymbAdapIsoExtractStruct {
    // Levels halved without measuring the gap: 3 gives at least 8 gaps across.
    int MinLevel = 0;
    // Distances are scaled by 1 + WeightScale exp(-(r / WeightWidth)^2), r
    // the distance of their midpoint from WeightPt, when HasWeight.
    bool HasWeight = false;
    double WeightPt[3] = {0.0, 0.0, 0.0};
    // SymbAdapIsoSetWeightPt keeps the scale above -1, so the factor stays positive, and the width
    // above 0, as it is a divisor. A scale of 3 makes distances at the point count fourfold, so
    // curves there lie about four times closer.
    double WeightScale = 0.0, WeightWidth = 1.0;
};

// Named, not anonymous: the kernel compiles its files in batches.
namespace vorn_adap_iso {

// Also ends the recursion where the gap never gets down to the tolerance.
constexpr int kMaxLevel = 16;   // at most 65536 gaps across
constexpr int kMaxAlongLevel = 6; // partial curves: down to 1/64 of the way
// Intervals, not points: Gap visits 33 parameters, both ends included.
constexpr int kSamples = 32;    // distance samples along a stretch

// One extraction request in terms of P, the parameter across the curves, and S, the one along
// them, so that the code below need not care which is u and which is v. MakeCoverage fills it;
// Cover asks Gap where to halve, and IsoCurve and Boundary turn the chosen parameters into curves.
// Srf, Data and Ctx are borrowed and must outlive it.
struct Coverage {
    const CagdSrfStruct *Srf;
    bool AcrossU; // the curves are u = const
    double P0, P1, S0, S1;
    void *Data;
    SymbAdapIsoDistSqrFuncType DistSqr;
    double Tol;
    int MinLevel;
    const SymbAdapIsoExtractStruct *Ctx;

    // Factor for the distance between A and B, taken at their midpoint; it falls towards 1 far
    // from WeightPt.
    double Weight(const double A[3], const double B[3]) const
    {
        if (!Ctx->HasWeight)
            return 1.0;
        double r2 = 0.0;
        for (int c = 0; c < 3; ++c) {
            const double m = 0.5 * (A[c] + B[c]) - Ctx->WeightPt[c];
            r2 += m * m;
        }
        return 1.0 + Ctx->WeightScale * std::exp(-r2 / (Ctx->WeightWidth * Ctx->WeightWidth));
    }

    // Point at (P, S), put back into the surface's (u, v) order.
    void At(double P, double S, double Out[3]) const
    {
        Out[0] = Out[1] = Out[2] = 0.0;
        if (AcrossU)
            CagdSrfEvalToE3(Srf, P, S, Out);
        else
            CagdSrfEvalToE3(Srf, S, P, Out);
    }
    // Derivative along the curve by a difference quotient, not normalized. The step is clamped to
    // the domain, so at S0 and S1 the difference is one-sided.
    void Tangent(double P, double S, double Out[3]) const
    {
        const double h = 1e-6 * (S1 - S0);
        const double a = std::max(S0, S - h), b = std::min(S1, S + h);
        double pa[3], pb[3];
        At(P, a, pa);
        At(P, b, pb);
        for (int c = 0; c < 3; ++c)
            Out[c] = (pb[c] - pa[c]) / (b - a);
    }
    // The largest distance between the curves at A and B along [SA, SB].
    double Gap(double A, double B, double SA, double SB) const
    {
        // Points are paired at equal s, not by nearness, so curves that run at different speeds
        // can count as farther apart than they are. A peak between two samples goes unnoticed.
        double worst = 0.0;
        for (int k = 0; k <= kSamples; ++k) {
            const double s = SA + (SB - SA) * k / kSamples;
            double pa[3], pb[3];
            At(A, s, pa);
            At(B, s, pb);
            double d2;
            if (DistSqr != nullptr) {
                double ta[3], tb[3];
                Tangent(A, s, ta);
                Tangent(B, s, tb);
                d2 = DistSqr(pa, pb, ta, tb, Data);
            } else
                d2 = (pa[0] - pb[0]) * (pa[0] - pb[0]) + (pa[1] - pb[1]) * (pa[1] - pb[1]) +
                     (pa[2] - pb[2]) * (pa[2] - pb[2]);
            // A caller's function may return a slightly negative square, hence the clamp before
            // the root. The weight scales the distance itself, not its square.
            worst = std::max(worst, std::sqrt(std::max(0.0, d2)) * Weight(pa, pb));
        }
        return worst;
    }
};

struct Iso {
    double P, SA, SB;
};

// A rectangle [P0, P1] x [S0, S1] of the domain (p across the curves).
struct Rect {
    double P0, P1, S0, S1;
};

// Leaves, when not null, gets the rectangles left undivided: together they
// tile [A, B] x [SA, SB].
void Cover(const Coverage &C, double A, double B, double SA, double SB, int Level, int AlongLevel, bool Full,
           std::vector<Iso> &Out, std::vector<Rect> *Leaves = nullptr)
{
    // Tested before anything else: at this depth the gap is accepted however wide it is.
    if (Level >= kMaxLevel) {
        if (Leaves != nullptr)
            Leaves->push_back({A, B, SA, SB});
        return;
    }
    // Forced levels skip both the tolerance test and the narrowing, so they halve the gap over the
    // whole stretch.
    const bool forced = Level < C.MinLevel;
    if (!forced && C.Gap(A, B, SA, SB) <= C.Tol) {
        if (Leaves != nullptr)
            Leaves->push_back({A, B, SA, SB});
        return;
    }
    // Full curves must keep the whole stretch, so they are never narrowed.
    if (!Full && !forced && AlongLevel < kMaxAlongLevel) {
        // Only one half of the stretch too wide: narrow the stretch first.
        const double sm = 0.5 * (SA + SB);
        const bool lowWide = C.Gap(A, B, SA, sm) > C.Tol, highWide = C.Gap(A, B, sm, SB) > C.Tol;
        // If both halves are too wide, narrowing gains nothing and the gap is halved across
        // instead.
        if (lowWide != highWide) {
            if (lowWide) {
                // Level stays, as no curve was added; AlongLevel grows instead. With both counters
                // bounded, the recursion goes at most 16 + 6 calls deep.
                Cover(C, A, B, SA, sm, Level, AlongLevel + 1, Full, Out, Leaves);
                // The other half is within tolerance and gets no curve, but must be recorded or
                // the rectangles would leave a hole.
                if (Leaves != nullptr)
                    Leaves->push_back({A, B, sm, SB});
            } else {
                Cover(C, A, B, sm, SB, Level, AlongLevel + 1, Full, Out, Leaves);
                if (Leaves != nullptr)
                    Leaves->push_back({A, B, SA, sm});
            }
            return;
        }
    }
    const double m = 0.5 * (A + B);
    // The middle curve is stored before those on either side: with two forced levels over [0, 1]
    // the order is 0.5, 0.25, 0.75. Callers that need them in order must sort.
    Out.push_back({m, SA, SB});
    // AlongLevel is passed on, so the six narrowings are shared by the whole branch and not
    // renewed after a halving.
    Cover(C, A, m, SA, SB, Level + 1, AlongLevel, Full, Out, Leaves);
    Cover(C, m, B, SA, SB, Level + 1, AlongLevel, Full, Out, Leaves);
}

// The iso-curve of Srf at P in direction Dir as a B-spline curve, so that its
// pieces keep their parameters.
CagdCrvStruct *BsplineIso(const CagdSrfStruct *Srf, double P, CagdSrfDirType Dir)
{
    CagdCrvStruct *iso = CagdCrvFromSrf(Srf, P, Dir);
    // The converted copy replaces the Bezier curve, which is freed here; the caller owns whatever
    // is returned.
    if (iso != nullptr && iso->GType == CAGD_CBEZIER_TYPE) {
        CagdCrvStruct *bsp = CagdCnvrtBzr2BspCrv(iso);
        CagdCrvFree(iso);
        iso = bsp;
    }
    return iso;
}

// The curve for one entry of Cover, owned by the caller, or null on failure.
CagdCrvStruct *IsoCurve(const Coverage &C, const Iso &I)
{
    CagdCrvStruct *iso = BsplineIso(C.Srf, I.P, C.AcrossU ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR);
    // A stretch over the whole domain needs no cutting.
    if (iso == nullptr || (I.SA <= C.S0 && I.SB >= C.S1))
        return iso;
    CagdCrvStruct *part = CagdCrvRegionFromCrv(iso, I.SA, I.SB);
    CagdCrvFree(iso);
    return part;
}

// The stretch of the boundary curve s = S between the curves at PA and PB.
CagdCrvStruct *Boundary(const Coverage &C, double S, double PA, double PB)
{
    // The edge runs across the curves, so its constant direction is the opposite of theirs.
    CagdCrvStruct *edge = BsplineIso(C.Srf, S, C.AcrossU ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR);
    if (edge == nullptr)
        return nullptr;
    // The region is cut with ascending parameters; a descending request is met by reversing the
    // piece afterwards.
    CagdCrvStruct *part = CagdCrvRegionFromCrv(edge, std::min(PA, PB), std::max(PA, PB));
    CagdCrvFree(edge);
    if (part != nullptr && PA > PB) {
        CagdCrvStruct *rev = CagdCrvReverse(part);
        CagdCrvFree(part);
        part = rev;
    }
    return part;
}

// Takes over both curves and frees them whether or not the merge works. A null on either side
// gives null, so calls can be nested and the result tested once.
CagdCrvStruct *Append(CagdCrvStruct *Path, CagdCrvStruct *Next)
{
    if (Path == nullptr || Next == nullptr) {
        CagdCrvFree(Path);
        CagdCrvFree(Next);
        return nullptr;
    }
    CagdCrvStruct *merged = CagdMergeCrvCrv(Path, Next, TRUE, FALSE);
    CagdCrvFree(Path);
    CagdCrvFree(Next);
    return merged;
}

// The curves joined into one path, every other one reversed.
CagdCrvStruct *JoinPath(const Coverage &C, const std::vector<Iso> &Isos, bool Full)
{
    CagdCrvStruct *path = nullptr;
    double lastEnd[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < Isos.size(); ++i) {
        CagdCrvStruct *iso = IsoCurve(C, Isos[i]);
        // Curves 0, 2, 4 run from S0 to S1 and curves 1, 3, 5 back, so each starts on the side
        // where the one before it ended.
        if (iso != nullptr && i % 2 == 1) {
            CagdCrvStruct *rev = CagdCrvReverse(iso);
            CagdCrvFree(iso);
            iso = rev;
        }
        if (iso == nullptr) {
            CagdCrvFree(path);
            return nullptr;
        }
        double t0, t1, start[3] = {0.0, 0.0, 0.0};
        CagdCrvDomain(iso, &t0, &t1);
        (void)t1;
        // Evaluated after the reversal, as a straight link must lead to the end where this curve
        // now starts.
        CagdCrvEvalToE3(iso, t0, start);
        if (path == nullptr)
            path = iso;
        else {
            // Full curves end on the same boundary: follow it; else a segment.
            CagdCrvStruct *link = Full ? Boundary(C, i % 2 == 1 ? C.S1 : C.S0, Isos[i - 1].P, Isos[i].P)
                                       : CagdMergePtPt2(lastEnd, start);
            // From curve 0 to curve 1 the link follows S1, from curve 1 to curve 2 it follows S0.
            // If the link is missing, the inner call frees the path and the outer one frees iso.
            path = Append(Append(path, link), iso);
            if (path == nullptr)
                return nullptr;
        }
        // The end is read from the joined path's own domain, not from the domain of the last
        // curve.
        double p0, p1;
        CagdCrvDomain(path, &p0, &p1);
        double end[3] = {0.0, 0.0, 0.0};
        CagdCrvEvalToE3(path, p1, end);
        std::copy(end, end + 3, lastEnd);
    }
    return path;
}

// The coverage of Srf in Dir, or false (reported) for bad input.
bool MakeCoverage(const SymbAdapIsoExtractStruct *Ctx, const CagdSrfStruct *Srf, void *DistData,
                  SymbAdapIsoDistSqrFuncType DistSqr, CagdSrfDirType Dir, double Tolerance, Coverage &Out)
{
    if (Ctx == nullptr || Srf == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR) {
        VornSymbFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return false;
    }
    // Written as a negation so that NaN is refused too.
    if (!(Tolerance > 0.0) || !std::isfinite(Tolerance)) {
        VornSymbFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return false;
    const bool acrossU = Dir == CAGD_CONST_U_DIR;
    // For u = const over u in [0, 2] and v in [0, 1], P runs over [0, 2] and S over [0, 1]; for v
    // = const the two are swapped. The order must match the fields of Coverage.
    Out = Coverage{Srf,      acrossU,  acrossU ? u0 : v0, acrossU ? u1 : v1, acrossU ? v0 : u0,
                   acrossU ? v1 : u1, DistData, DistSqr,   Tolerance,         Ctx->MinLevel,
                   Ctx};
    return true;
}

} // namespace vorn_adap_iso

SymbAdapIsoExtractStruct *SymbAdapIsoExtractInit(void)
{
    // Null when memory runs out; otherwise released with SymbAdapIsoExtractFree.
    return new (std::nothrow) SymbAdapIsoExtractStruct{};
}

int SymbAdapIsoSetExtractMinLevel(SymbAdapIsoExtractStruct *Ctx, int MinLevel)
{
    if (Ctx == nullptr)
        return 0;
    const int old = Ctx->MinLevel;
    // Out-of-range values are clamped without a report, so 20 becomes 16. The previous level is
    // returned for restoring it later.
    Ctx->MinLevel = std::clamp(MinLevel, 0, vorn_adap_iso::kMaxLevel);
    return old;
}

VornBType SymbAdapIsoSetWeightPt(SymbAdapIsoExtractStruct *Ctx, const double Pt[3], double Scale,
                                 double Width)
{
    // Everything is checked before anything is stored, so a refused call leaves the earlier weight
    // in force.
    if (Ctx == nullptr || Pt == nullptr || !std::isfinite(Pt[0]) || !std::isfinite(Pt[1]) ||
        !std::isfinite(Pt[2]) || !(Scale > -1.0) || !std::isfinite(Scale) || !(Width > 0.0) ||
        !std::isfinite(Width)) {
        VornSymbFatalError(CAGD_ERR_WRONG_DOMAIN);
        return FALSE;
    }
    Ctx->HasWeight = true;
    std::copy(Pt, Pt + 3, Ctx->WeightPt);
    Ctx->WeightScale = Scale;
    Ctx->WeightWidth = Width;
    return TRUE;
}

void SymbAdapIsoExtractFree(SymbAdapIsoExtractStruct *Ctx)
{
    delete Ctx;
}

// Squared distance without its part along the curves, for use as DistSqr: it ignores that points
// paired at equal parameters may have slid along. For a difference of (3, 4, 0) and a tangent sum
// of (2, 0, 0) it is 25 - 36 / 4 = 16.
double SymbAdapIsoSkewDistSqr(const double P1[3], const double P2[3], const double T1[3], const double T2[3],
                              void *Data)
{
    (void)Data;
    double d[3], t[3];
    for (int c = 0; c < 3; ++c) {
        d[c] = P2[c] - P1[c];
        t[c] = T1[c] + T2[c];
    }
    const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t2 = t[0] * t[0] + t[1] * t[1] + t[2] * t[2];
    // Vanishing or opposite tangents give no direction to project on, so the plain squared
    // distance is used.
    if (t2 <= 1e-300)
        return d2;
    const double along = d[0] * t[0] + d[1] * t[1] + d[2] * t[2];
    return std::max(0.0, d2 - along * along / t2);
}

// Returns the curves as a list linked through Pnext, in ascending order across the surface, or as
// one path when SinglePath is set. The caller owns the result; null means failure.
CagdCrvStruct *SymbAdapIsoExtract(SymbAdapIsoExtractStruct *Ctx, const CagdSrfStruct *Srf, void *DistData,
                                  SymbAdapIsoDistSqrFuncType DistSqr, CagdSrfDirType Dir, double Tolerance,
                                  int FullIsos, int SinglePath)
try {
    using namespace vorn_adap_iso;
    Coverage c{};
    if (!MakeCoverage(Ctx, Srf, DistData, DistSqr, Dir, Tolerance, c))
        return nullptr;
    // Cover adds only curves inside the gap, so the two boundary curves are put in first, at full
    // length.
    std::vector<Iso> isos{{c.P0, c.S0, c.S1}, {c.P1, c.S0, c.S1}};
    Cover(c, c.P0, c.P1, c.S0, c.S1, 0, 0, FullIsos != 0, isos);
    // JoinPath links neighbours and reverses every other curve, so it depends on this order.
    std::sort(isos.begin(), isos.end(), [](const Iso &A, const Iso &B) { return A.P < B.P; });
    if (SinglePath)
        return JoinPath(c, isos, FullIsos != 0);
    CagdCrvStruct *first = nullptr, *last = nullptr;
    for (const Iso &i : isos) {
        CagdCrvStruct *crv = IsoCurve(c, i);
        if (crv == nullptr) {
            // One failed curve gives up the whole result; those already linked are freed.
            CagdCrvFreeList(first);
            return nullptr;
        }
        if (last == nullptr)
            first = crv;
        else
            last->Pnext = crv;
        last = crv;
    }
    return first;
} catch (...) {
    // Growing the vectors can throw; the exception is reported here and the caller gets null.
    vorn::ReportEscapingException("SymbAdapIsoExtract");
    return nullptr;
}

VPObjectStruct *SymbAdapIsoExtractRectRgns(SymbAdapIsoExtractStruct *Ctx, const CagdSrfStruct *Srf,
                                           CagdSrfDirType Dir, double Tolerance, int AsSurfaces,
                                           int FullIsos)
try {
    using namespace vorn_adap_iso;
    Coverage c{};
    if (!MakeCoverage(Ctx, Srf, nullptr, nullptr, Dir, Tolerance, c))
        return nullptr;
    // Cover needs somewhere to put its curves, but only the rectangles are used here.
    std::vector<Iso> isos;
    std::vector<Rect> rects;
    Cover(c, c.P0, c.P1, c.S0, c.S1, 0, 0, FullIsos != 0, isos, &rects);
    // Ordered across the curves first, then along them, since narrowing records the stretches in
    // no fixed order.
    std::sort(rects.begin(), rects.end(), [](const Rect &A, const Rect &B) {
        return A.P0 < B.P0 || (A.P0 == B.P0 && A.S0 < B.S0);
    });
    // Pieces of a B-spline keep their part of the domain; a Bezier one's would not.
    CagdSrfStruct *bsp = AsSurfaces && CAGD_IS_BEZIER_SRF(Srf) ? CagdCnvrtBzr2BspSrf(Srf) : nullptr;
    // Frees the converted copy on every way out, exceptions included.
    struct FreeBsp {
        CagdSrfStruct *S;
        ~FreeBsp() { CagdSrfFree(S); }
    } freeBsp{bsp};
    const CagdSrfStruct *whole = bsp != nullptr ? bsp : Srf;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    if (list == nullptr)
        return nullptr;
    int index = 0;
    for (const Rect &r : rects) {
        // Turns (P, S) back into (u, v).
        const double u0 = c.AcrossU ? r.P0 : r.S0, u1 = c.AcrossU ? r.P1 : r.S1;
        const double v0 = c.AcrossU ? r.S0 : r.P0, v1 = c.AcrossU ? r.S1 : r.P1;
        VPObjectStruct *obj = nullptr;
        if (AsSurfaces) {
            CagdSrfStruct *piece = CagdSrfRegionFromSrf2(whole, u0, u1, v0, v1);
            obj = piece != nullptr ? VPGenSRFObject(piece) : nullptr;
        } else {
            // The rectangle as a closed polygon of (u, v, 0), counterclockwise.
            const double corners[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            VPVertexStruct *head = nullptr;
            // Each new vertex goes in front of the list, so the corners are taken from last to
            // first to end up in the order above.
            for (int k = 3; k >= 0; --k) {
                head = VPAllocVertex2(head);
                head->Coord[0] = corners[k][0];
                head->Coord[1] = corners[k][1];
                head->Coord[2] = 0.0;
            }
            obj = VPGenPOLYObject(VPAllocPolygon(0, head, nullptr));
        }
        if (obj == nullptr) {
            VPFreeObject(list);
            return nullptr;
        }
        VPListObjectInsert(list, index++, obj);
    }
    // The null entry after the last object closes the list; index equals the number of objects by
    // now.
    VPListObjectInsert(list, index, nullptr);
    return list;
} catch (...) {
    vorn::ReportEscapingException("SymbAdapIsoExtractRectRgns");
    return nullptr;
}
