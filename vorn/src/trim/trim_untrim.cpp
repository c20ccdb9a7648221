// Untrimming by strips: the trimming curves cut into pieces monotone across
// the strip direction, the domain cut into strips at every piece's end (and
// where a piece crosses an interior knot line of the surface), and in every
// strip the region between successive pieces (even-odd) made a ruled patch,
// cut again along the knot lines it spans, so each patch lies in one patch
// of the surface and composes with it exactly.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "symb_compose_pieces.h"
#include "trim_untrim.h"
#include "vp.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles its files in batches.
namespace vorn_trim_untrim {

struct CrvFree {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvFree>;
struct SrfFree {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfFree>;

double Factors[3] = {1, 1, 1};

// ---- Weights.

struct Frame {
    double P[3], Su[3], Sv[3];
};

bool FrameAt(const CagdSrfStruct *Srf, double u, double v, const double *Dom, Frame &F)
{
    const double hu = 1e-6 * (Dom[1] - Dom[0]), hv = 1e-6 * (Dom[3] - Dom[2]);
    const double u0 = std::max(Dom[0], u - hu), u1 = std::min(Dom[1], u + hu);
    const double v0 = std::max(Dom[2], v - hv), v1 = std::min(Dom[3], v + hv);
    double a[3], b[3], c[3], d[3];
    if (!CagdSrfEvalToE3(Srf, u, v, F.P) || !CagdSrfEvalToE3(Srf, u0, v, a) ||
        !CagdSrfEvalToE3(Srf, u1, v, b) || !CagdSrfEvalToE3(Srf, u, v0, c) ||
        !CagdSrfEvalToE3(Srf, u, v1, d))
        return false;
    for (int i = 0; i < 3; ++i) {
        F.Su[i] = (b[i] - a[i]) / (u1 - u0);
        F.Sv[i] = (d[i] - c[i]) / (v1 - v0);
    }
    return true;
}

double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Calls Visit(frame) at Samples x Samples points; false when one cannot be
// evaluated.
template <class F> bool Sample(const CagdSrfStruct *Srf, int Samples, F &&Visit)
{
    double dom[4];
    if (Srf == nullptr || !CagdSrfDomain(Srf, &dom[0], &dom[1], &dom[2], &dom[3]))
        return false;
    const int n = std::max(2, Samples);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Inside the domain: the frame is taken by central differences.
            const double u = dom[0] + (dom[1] - dom[0]) * (i + 0.5) / n;
            const double v = dom[2] + (dom[3] - dom[2]) * (j + 0.5) / n;
            Frame f;
            if (!FrameAt(Srf, u, v, dom, f))
                return false;
            Visit(f);
        }
    return true;
}

double JacobianWeight(const CagdSrfStruct *Srf, int Samples)
{
    double lo = HUGE_VAL, hi = -HUGE_VAL, sum = 0;
    int n = 0;
    bool pos = false, neg = false;
    const bool ok = Sample(Srf, Samples, [&](const Frame &f) {
        // Signed in the plane of a flat patch (its uv image), else the
        // length of the normal.
        double cr[3] = {f.Su[1] * f.Sv[2] - f.Su[2] * f.Sv[1], f.Su[2] * f.Sv[0] - f.Su[0] * f.Sv[2],
                        f.Su[0] * f.Sv[1] - f.Su[1] * f.Sv[0]};
        const bool planar = std::fabs(cr[0]) + std::fabs(cr[1]) < 1e-14 * (1 + std::fabs(cr[2]));
        const double j = planar ? cr[2] : std::sqrt(Dot(cr, cr));
        pos = pos || j > 0, neg = neg || j < 0;
        lo = std::min(lo, std::fabs(j)), hi = std::max(hi, std::fabs(j));
        sum += std::fabs(j), n++;
    });
    if (!ok || n == 0)
        return 1e6;
    if ((pos && neg) || sum <= 0)
        return 1e6;
    return (hi - lo) / (sum / n);
}

double ConformWeight(const CagdSrfStruct *Srf, int Samples)
{
    double sum = 0;
    int n = 0;
    const bool ok = Sample(Srf, Samples, [&](const Frame &f) {
        const double e = Dot(f.Su, f.Su), g = Dot(f.Sv, f.Sv), fu = Dot(f.Su, f.Sv);
        const double den = (e + g) * (e + g);
        sum += den > 0 ? ((e - g) * (e - g) + 4 * fu * fu) / den : 1;
        n++;
    });
    return ok && n > 0 ? sum / n : 1e6;
}

double RegularPolyWeight(const CagdSrfStruct *Srf)
{
    double dom[4], c[4][3];
    if (Srf == nullptr || !CagdSrfDomain(Srf, &dom[0], &dom[1], &dom[2], &dom[3]) ||
        !CagdSrfEvalToE3(Srf, dom[0], dom[2], c[0]) || !CagdSrfEvalToE3(Srf, dom[1], dom[2], c[1]) ||
        !CagdSrfEvalToE3(Srf, dom[1], dom[3], c[2]) || !CagdSrfEvalToE3(Srf, dom[0], dom[3], c[3]))
        return 1e6;
    auto dist = [&](int a, int b) {
        return std::sqrt((c[a][0] - c[b][0]) * (c[a][0] - c[b][0]) +
                         (c[a][1] - c[b][1]) * (c[a][1] - c[b][1]) +
                         (c[a][2] - c[b][2]) * (c[a][2] - c[b][2]));
    };
    const double side[4] = {dist(0, 1), dist(1, 2), dist(2, 3), dist(3, 0)};
    const double mean = (side[0] + side[1] + side[2] + side[3]) / 4;
    const double d1 = dist(0, 2), d2 = dist(1, 3);
    if (mean <= 0 || d2 <= 0)
        return 1e6;
    double w = 0;
    for (double s : side)
        w += (s / mean - 1) * (s / mean - 1);
    return w + (d1 / d2 - 1) * (d1 / d2 - 1);
}

// ---- Strips.

// A trimming curve's piece, monotone across the strips (coordinate A rises
// with t after Orient).
struct Piece {
    CrvPtr Crv;
    double A0, A1; // its range in A
};

double CoordAt(const CagdCrvStruct *Crv, double t, int A)
{
    double p[3] = {0, 0, 0};
    CagdCrvEvalToE3(Crv, t, p);
    return p[A];
}

// Where Coord(t) - Value changes sign in [t0, t1] (its ends of opposite
// signs), by bisection.
template <class F> double Bisect(F &&Coord, double Value, double t0, double t1)
{
    double f0 = Coord(t0) - Value;
    for (int it = 0; it < 100 && t1 - t0 > 1e-15 * (1 + std::fabs(t1)); ++it) {
        const double m = (t0 + t1) / 2, fm = Coord(m) - Value;
        if ((fm < 0) == (f0 < 0))
            t0 = m, f0 = fm;
        else
            t1 = m;
    }
    return (t0 + t1) / 2;
}

// Crv cut where coordinate A turns back, the pieces of positive extent in A
// made to rise in A.
bool MonotonePieces(const CagdCrvStruct *Crv, int A, double Tol, std::vector<Piece> &Out)
{
    double t0, t1;
    if (!CagdCrvDomain(Crv, &t0, &t1))
        return false;
    const int n = 32 * std::max(1, Crv->Length) * std::max(1, Crv->Order);
    std::vector<double> cuts = {t0};
    auto slope = [&](double t) {
        const double h = 1e-7 * (t1 - t0);
        const double a = std::max(t0, t - h), b = std::min(t1, t + h);
        return (CoordAt(Crv, b, A) - CoordAt(Crv, a, A)) / (b - a);
    };
    double prevT = t0, prevS = slope(t0);
    for (int i = 1; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n, s = slope(t);
        if ((s > 0 && prevS < 0) || (s < 0 && prevS > 0))
            cuts.push_back(Bisect(slope, 0.0, prevT, t));
        if (s != 0)
            prevT = t, prevS = s;
    }
    // Also at every corner (a knot the curve is only C0 at): a polygon's
    // edge along the strips then stands alone and is dropped below, instead
    // of hanging at the end of its neighbour, where a strip's border would
    // run down the domain's side and the patch over it fold.
    if (CAGD_IS_BSPLINE_CRV(Crv) && !Crv->Periodic)
        for (int i = Crv->Order; i < Crv->Length;) {
            int j = i;
            while (j < Crv->Length && Crv->KnotVector[j] == Crv->KnotVector[i])
                ++j;
            if (j - i >= Crv->Order - 1 && Crv->KnotVector[i] > t0 && Crv->KnotVector[i] < t1)
                cuts.push_back(Crv->KnotVector[i]);
            i = j;
        }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.push_back(t1);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (!(cuts[i + 1] > cuts[i]))
            continue;
        const double a = CoordAt(Crv, cuts[i], A), b = CoordAt(Crv, cuts[i + 1], A);
        if (std::fabs(b - a) <= Tol)
            continue; // along the strip's sides: no part of a strip's border
        CagdCrvStruct *r = CagdCrvRegionFromCrv(Crv, cuts[i], cuts[i + 1]);
        if (r == nullptr)
            return false;
        Piece p;
        p.Crv.reset(b > a ? r : CagdCrvReverse(r));
        if (b <= a)
            CagdCrvFree(r);
        if (!p.Crv)
            return false;
        p.A0 = std::min(a, b), p.A1 = std::max(a, b);
        Out.push_back(std::move(p));
    }
    return true;
}

// The part of a rising piece between A = a and A = b.
CagdCrvStruct *Between(const Piece &P, int A, double a, double b)
{
    double t0, t1;
    CagdCrvDomain(P.Crv.get(), &t0, &t1);
    auto coord = [&](double t) { return CoordAt(P.Crv.get(), t, A); };
    const double s = a <= P.A0 ? t0 : Bisect(coord, a, t0, t1);
    const double e = b >= P.A1 ? t1 : Bisect(coord, b, t0, t1);
    return CagdCrvRegionFromCrv(P.Crv.get(), s, e);
}

// A straight E2 line in the domain.
CagdCrvStruct *Line(const double *P0, const double *P1)
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    if (c == nullptr)
        return nullptr;
    c->Points[1][0] = P0[0], c->Points[2][0] = P0[1];
    c->Points[1][1] = P1[0], c->Points[2][1] = P1[1];
    return c;
}

// Crv with its coordinate B set to the constant K (weights kept): the
// straight segment under it, parametrised as it is.
CagdCrvStruct *OnLine(const CagdCrvStruct *Crv, int B, double K)
{
    CagdCrvStruct *c = CagdCrvCopy(Crv);
    if (c == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(c->PType);
    for (int i = 0; i < c->Length; ++i)
        c->Points[B + 1][i] = K * (rational ? c->Points[0][i] : 1.0);
    return c;
}

// The interior knots of one direction of Srf.
std::vector<double> InteriorKnots(const CagdSrfStruct *Srf, int Dir, double Lo, double Hi)
{
    std::vector<double> out;
    if (Srf->GType != CAGD_SBSPLINE_TYPE)
        return out;
    const double *kv = Dir == 0 ? Srf->UKnotVector : Srf->VKnotVector;
    const int len = Dir == 0 ? Srf->ULength + Srf->UOrder : Srf->VLength + Srf->VOrder;
    const double tol = 1e-12 * (Hi - Lo);
    for (int i = 0; i < len; ++i)
        if (kv[i] > Lo + tol && kv[i] < Hi - tol && (out.empty() || kv[i] > out.back() + tol))
            out.push_back(kv[i]);
    return out;
}

// The uv patches of the region, strips across coordinate A (0: u, 1: v).
bool Strips(const TrimSrfStruct *TrimSrf, int A, std::vector<SrfPtr> &Out)
{
    const int B = 1 - A;
    double dom[4];
    if (!TrimSrfDomain(TrimSrf, &dom[0], &dom[1], &dom[2], &dom[3]))
        return false;
    const double lo[2] = {dom[0], dom[2]}, hi[2] = {dom[1], dom[3]};
    const double tol = 1e-9 * std::max(hi[A] - lo[A], hi[B] - lo[B]);
    CrvPtr loops(TrimGetTrimmingCurves(TrimSrf, TRUE, FALSE));
    std::vector<Piece> pieces;
    if (!loops) {
        // Trimmed by the domain's boundary: its two sides across A.
        for (double side : {lo[B], hi[B]}) {
            double p0[2], p1[2];
            p0[A] = lo[A], p1[A] = hi[A], p0[B] = p1[B] = side;
            Piece p;
            p.Crv.reset(Line(p0, p1));
            p.A0 = lo[A], p.A1 = hi[A];
            pieces.push_back(std::move(p));
        }
    }
    for (const CagdCrvStruct *c = loops.get(); c != nullptr; c = c->Pnext)
        if (!MonotonePieces(c, A, tol, pieces))
            return false;
    if (pieces.empty())
        return false;
    const std::vector<double> knotsA = InteriorKnots(TrimSrf->Srf, A, lo[A], hi[A]);
    const std::vector<double> knotsB = InteriorKnots(TrimSrf->Srf, B, lo[B], hi[B]);
    std::vector<double> cuts(knotsA);
    for (const Piece &p : pieces) {
        cuts.push_back(p.A0);
        cuts.push_back(p.A1);
        // Where the piece crosses a knot line across B.
        double t0, t1;
        CagdCrvDomain(p.Crv.get(), &t0, &t1);
        auto b = [&](double t) { return CoordAt(p.Crv.get(), t, B); };
        const int n = 64;
        for (double k : knotsB) {
            double prev = b(t0) - k;
            for (int i = 1; i <= n; ++i) {
                const double t = t0 + (t1 - t0) * i / n, cur = b(t) - k;
                if ((prev < 0) != (cur < 0))
                    cuts.push_back(CoordAt(p.Crv.get(), Bisect(b, k, t - (t1 - t0) / n, t), A));
                prev = cur;
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> at;
    for (double c : cuts)
        if (c >= lo[A] - tol && c <= hi[A] + tol && (at.empty() || c > at.back() + tol))
            at.push_back(std::clamp(c, lo[A], hi[A]));
    for (size_t s = 0; s + 1 < at.size(); ++s) {
        const double a = at[s], b = at[s + 1], mid = (a + b) / 2;
        struct Side {
            double B;
            const Piece *P;
        };
        std::vector<Side> sides;
        for (const Piece &p : pieces)
            if (p.A0 <= a + tol && p.A1 >= b - tol) {
                double t0, t1;
                CagdCrvDomain(p.Crv.get(), &t0, &t1);
                auto coord = [&](double t) { return CoordAt(p.Crv.get(), t, A); };
                sides.push_back({CoordAt(p.Crv.get(), Bisect(coord, mid, t0, t1), B), &p});
            }
        std::sort(sides.begin(), sides.end(), [](const Side &x, const Side &y) { return x.B < y.B; });
        if (sides.size() % 2 != 0)
            return false; // the loops do not close
        for (size_t k = 0; k + 1 < sides.size(); k += 2) {
            CrvPtr bottom(Between(*sides[k].P, A, a, b)), top(Between(*sides[k + 1].P, A, a, b));
            if (!bottom || !top)
                return false;
            // Cut along the knot lines across B that the region spans.
            std::vector<double> lines;
            for (double k2 : knotsB)
                if (k2 > sides[k].B + tol && k2 < sides[k + 1].B - tol)
                    lines.push_back(k2);
            const size_t count = lines.size() + 2;
            // Layer l: the bottom piece, a knot line, or the top piece. A
            // knot line next to a piece is that piece moved onto the line
            // (the same A at the same parameter): the rulings then run
            // straight across B and the patch cannot fold, which a line of
            // its own parametrisation allows where the piece is steep.
            auto layer = [&](size_t L, const CagdCrvStruct *Near) -> CagdCrvStruct * {
                if (L == 0)
                    return CagdCrvCopy(bottom.get());
                if (L + 1 == count)
                    return CagdCrvCopy(top.get());
                if (Near != nullptr)
                    return OnLine(Near, B, lines[L - 1]);
                double p0[2], p1[2];
                p0[A] = a, p1[A] = b, p0[B] = p1[B] = lines[L - 1];
                return Line(p0, p1);
            };
            for (size_t l = 0; l + 1 < count; ++l) {
                const CagdCrvStruct *below = l == 0 ? bottom.get() : nullptr,
                                    *above = l + 2 == count ? top.get() : nullptr;
                CrvPtr lower(layer(l, above)), upper(layer(l + 1, below));
                if (!lower || !upper)
                    return false;
                // u along the strip and v across keep the orientation of
                // the domain when the strips run across u.
                CagdSrfStruct *r = A == 0 ? CagdRuledSrf(lower.get(), upper.get(), 2, 2)
                                          : CagdRuledSrf(upper.get(), lower.get(), 2, 2);
                if (r == nullptr)
                    return false;
                Out.emplace_back(r);
            }
        }
    }
    return true;
}

double TotalWeight(const std::vector<SrfPtr> &Patches, CagdQuadSrfWeightFuncType Weight, int Samples)
{
    double w = 0;
    for (const SrfPtr &p : Patches)
        w += Weight(p.get(), Samples);
    return w;
}

} // namespace vorn_trim_untrim

extern "C" {

double CagdQuadSrfJacobianWeight(const CagdSrfStruct *Srf, int Samples)
try {
    return vorn_trim_untrim::JacobianWeight(Srf, Samples);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return 1e6;
}

double CagdQuadSrfConformWeight(const CagdSrfStruct *Srf, int Samples)
try {
    return vorn_trim_untrim::ConformWeight(Srf, Samples);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return 1e6;
}

double CagdQuadSrfRegularPolyWeight(const CagdSrfStruct *Srf, int Samples)
try {
    (void)Samples;
    return vorn_trim_untrim::RegularPolyWeight(Srf);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return 1e6;
}

double CagdQuadSrfCombinedWeight(const CagdSrfStruct *Srf, int Samples)
try {
    using vorn_trim_untrim::Factors;
    return Factors[0] * vorn_trim_untrim::JacobianWeight(Srf, Samples) +
           Factors[1] * vorn_trim_untrim::ConformWeight(Srf, Samples) +
           Factors[2] * vorn_trim_untrim::RegularPolyWeight(Srf);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return 1e6;
}

void CagdQuadGetQuadSrfCombinedWeightFactors(double *Jacobian, double *Conform, double *RegularPoly)
try {
    using vorn_trim_untrim::Factors;
    if (Jacobian != nullptr)
        *Jacobian = Factors[0];
    if (Conform != nullptr)
        *Conform = Factors[1];
    if (RegularPoly != nullptr)
        *RegularPoly = Factors[2];
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void CagdQuadSetQuadSrfCombinedWeightFactors(double Jacobian, double Conform, double RegularPoly)
try {
    vorn_trim_untrim::Factors[0] = Jacobian;
    vorn_trim_untrim::Factors[1] = Conform;
    vorn_trim_untrim::Factors[2] = RegularPoly;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

TrimUntrimResultStruct *TrimUntrimTrimSrf(const TrimSrfStruct *TrimSrf,
                                          CagdQuadSrfWeightFuncType Weight, int Samples, int UVOnly)
try {
    using namespace vorn_trim_untrim;
    if (TrimSrf == nullptr || TrimSrf->Srf == nullptr) {
        VornTrimFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    std::vector<SrfPtr> patches;
    if (!Strips(TrimSrf, 0, patches)) {
        VornTrimFatalError(CAGD_ERR_WRONG_CRV);
        return nullptr;
    }
    if (Weight != nullptr) {
        // Strips across v when they are better made.
        std::vector<SrfPtr> across;
        if (Strips(TrimSrf, 1, across) &&
            TotalWeight(across, Weight, Samples) < TotalWeight(patches, Weight, Samples))
            patches = std::move(across);
    }
    TrimUntrimResultStruct *head = nullptr, **tail = &head;
    for (SrfPtr &uv : patches) {
        CagdSrfStruct *onSrf = nullptr;
        if (!UVOnly) {
            onSrf = SymbComposeSrfSrf(TrimSrf->Srf, uv.get());
            if (onSrf == nullptr) {
                TrimUntrimmingResultFreeList(head);
                return nullptr;
            }
        }
        auto *r = static_cast<TrimUntrimResultStruct *>(VornMalloc(sizeof(TrimUntrimResultStruct)));
        if (r == nullptr) {
            CagdSrfFree(onSrf);
            TrimUntrimmingResultFreeList(head);
            return nullptr;
        }
        r->Pnext = nullptr;
        r->Attr = nullptr;
        r->UVSrf = uv.release();
        r->Srf = onSrf;
        *tail = r;
        tail = &r->Pnext;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *TrimUntrimmingResultToObj(const TrimUntrimResultStruct *Result)
try {
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (const TrimUntrimResultStruct *r = Result; r != nullptr; r = r->Pnext) {
        const CagdSrfStruct *s = r->Srf != nullptr ? r->Srf : r->UVSrf;
        CagdSrfStruct *copy = s != nullptr ? CagdSrfCopy(s) : nullptr;
        if (copy != nullptr)
            VPListObjectAppend(list, VPGenSRFObject(copy));
    }
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void TrimUntrimmingResultFreeList(TrimUntrimResultStruct *Result)
try {
    while (Result != nullptr) {
        TrimUntrimResultStruct *next = Result->Pnext;
        CagdSrfFree(Result->UVSrf);
        CagdSrfFree(Result->Srf);
        AttrFreeAttributes(&Result->Attr);
        VornFree(Result);
        Result = next;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
