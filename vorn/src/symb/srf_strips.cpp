// Surfaces cut into strips between iso-curves: each strip either the ruled
// surface between its bounding iso-curves, or that strip's triangulation
// unfolded into the plane. Strips are halved until the ruling between the
// two bounding curves stays within the tolerance of the surface.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "symb.h"
#include "symb_strips.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles its files in batches.
namespace vorn_srf_strips {

struct Pt3 {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

double Dist(const Pt3 &A, const Pt3 &B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y, A.Z - B.Z);
}

// The surface read in strip terms: p across the strips, s along them.
struct StripSrf {
    const CagdSrfStruct *Srf;
    bool AcrossU; // p is u
    double P0, P1, S0, S1;

    Pt3 At(double P, double S) const
    {
        double e[3] = {0.0, 0.0, 0.0};
        if (AcrossU)
            CagdSrfEvalToE3(Srf, P, S, e);
        else
            CagdSrfEvalToE3(Srf, S, P, e);
        return {e[0], e[1], e[2]};
    }
};

// Largest distance between the surface and the ruling between the iso-curves
// at A and B, over a grid inside the strip.
double RulingDeviation(const StripSrf &S, double A, double B, int SSamples)
{
    double worst = 0.0;
    for (int k = 0; k <= SSamples; ++k) {
        const double s = S.S0 + (S.S1 - S.S0) * k / SSamples;
        const Pt3 a = S.At(A, s), b = S.At(B, s);
        for (const double f : {0.25, 0.5, 0.75}) {
            const Pt3 p = S.At(A + (B - A) * f, s);
            const Pt3 r{a.X + (b.X - a.X) * f, a.Y + (b.Y - a.Y) * f, a.Z + (b.Z - a.Z) * f};
            worst = std::max(worst, Dist(p, r));
        }
    }
    return worst;
}

constexpr int kMaxDepth = 12; // at most 4096 strips per starting strip

void Split(const StripSrf &S, double A, double B, double Tol, int SSamples, int Depth,
           std::vector<double> &Cuts)
{
    if (Depth < kMaxDepth && RulingDeviation(S, A, B, SSamples) > Tol) {
        const double m = 0.5 * (A + B);
        Split(S, A, m, Tol, SSamples, Depth + 1, Cuts);
        Split(S, m, B, Tol, SSamples, Depth + 1, Cuts);
        return;
    }
    Cuts.push_back(B);
}

// The strips' parameters P0 = c0 < c1 < ... < cn = P1.
std::vector<double> StripCuts(const StripSrf &S, int MinStrips, double Tol, int SSamples)
{
    std::vector<double> cuts{S.P0};
    const int n = std::max(1, MinStrips);
    for (int i = 0; i < n; ++i)
        Split(S, S.P0 + (S.P1 - S.P0) * i / n, S.P0 + (S.P1 - S.P0) * (i + 1) / n, Tol, SSamples, 0, cuts);
    return cuts;
}

bool Prepare(const CagdSrfStruct *Srf, double Tol, CagdSrfDirType Dir, StripSrf &Out)
{
    if (Srf == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR) {
        VornSymbFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return false;
    }
    if (!(Tol > 0.0) || !std::isfinite(Tol)) {
        VornSymbFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return false;
    Out.Srf = Srf;
    Out.AcrossU = Dir == CAGD_CONST_U_DIR;
    Out.P0 = Out.AcrossU ? u0 : v0;
    Out.P1 = Out.AcrossU ? u1 : v1;
    Out.S0 = Out.AcrossU ? v0 : u0;
    Out.S1 = Out.AcrossU ? v1 : u1;
    return true;
}

// A bilinear B-spline surface over the strip [A, B] x [S0, S1] (in Srf's u, v
// order) through Rows[0] (at A) and Rows[1] (at B), each of n points at
// uniform s.
CagdSrfStruct *BilinearStrip(const StripSrf &S, double A, double B, const std::vector<Pt3> (&Rows)[2])
{
    const int n = static_cast<int>(Rows[0].size());
    const int uLen = S.AcrossU ? 2 : n, vLen = S.AcrossU ? n : 2;
    CagdSrfStruct *srf = BspSrfNew(uLen, vLen, 2, 2, CAGD_PT_E3_TYPE);
    if (srf == nullptr)
        return nullptr;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < n; ++k) {
            const int i = S.AcrossU ? r : k, j = S.AcrossU ? k : r;
            const int at = i + j * uLen;
            srf->Points[1][at] = Rows[r][k].X;
            srf->Points[2][at] = Rows[r][k].Y;
            srf->Points[3][at] = Rows[r][k].Z;
        }
    BspKnotUniformOpen(uLen, 2, srf->UKnotVector);
    BspKnotUniformOpen(vLen, 2, srf->VKnotVector);
    if (S.AcrossU)
        CagdSrfSetDomain(srf, A, B, S.S0, S.S1);
    else
        CagdSrfSetDomain(srf, S.S0, S.S1, A, B);
    return srf;
}

// Side of X against the line P -> Q: positive on the left.
double Side(const Pt3 &P, const Pt3 &Q, const Pt3 &X)
{
    return (Q.X - P.X) * (X.Y - P.Y) - (Q.Y - P.Y) * (X.X - P.X);
}

// The plane point at distance DP from P and DQ from Q, on the side Sign
// (+1 left of P -> Q, -1 right).
Pt3 Place(const Pt3 &P, const Pt3 &Q, double DP, double DQ, double Sign)
{
    const double dx = Q.X - P.X, dy = Q.Y - P.Y, l = std::hypot(dx, dy);
    if (l < 1e-300)
        return {P.X + DP, P.Y, 0.0};
    const double ux = dx / l, uy = dy / l;
    const double e = (DP * DP - DQ * DQ + l * l) / (2.0 * l);
    const double h = std::sqrt(std::max(0.0, DP * DP - e * e));
    return {P.X + ux * e - Sign * uy * h, P.Y + uy * e + Sign * ux * h, 0.0};
}

// The triangle strip between rows A and B (quads A_k A_k+1 B_k+1 B_k cut
// along A_k+1 B_k) unfolded: A'_0 at the origin, B'_0 on +Y, running to +X.
void Unfold(const std::vector<Pt3> &A, const std::vector<Pt3> &B, std::vector<Pt3> &FA, std::vector<Pt3> &FB)
{
    const size_t n = A.size();
    FA.assign(n, Pt3{});
    FB.assign(n, Pt3{});
    FB[0] = {0.0, Dist(A[0], B[0]), 0.0};
    for (size_t k = 0; k + 1 < n; ++k) {
        // A'_k+1 across the edge A'_k B'_k from B'_k-1 (the first to the right).
        const double away = k == 0 ? -1.0 : (Side(FA[k], FB[k], FB[k - 1]) > 0.0 ? -1.0 : 1.0);
        FA[k + 1] = Place(FA[k], FB[k], Dist(A[k], A[k + 1]), Dist(B[k], A[k + 1]), away);
        // B'_k+1 across the edge A'_k+1 B'_k from A'_k.
        const double away2 = Side(FA[k + 1], FB[k], FA[k]) > 0.0 ? -1.0 : 1.0;
        FB[k + 1] = Place(FA[k + 1], FB[k], Dist(A[k + 1], B[k + 1]), Dist(B[k], B[k + 1]), away2);
    }
}

template <class T> T *Chain(std::vector<T *> &Items)
{
    for (size_t i = 0; i + 1 < Items.size(); ++i)
        Items[i]->Pnext = Items[i + 1];
    return Items.empty() ? nullptr : Items[0];
}

void FreeAll(std::vector<CagdSrfStruct *> &Items)
{
    for (CagdSrfStruct *s : Items)
        CagdSrfFree(s);
    Items.clear();
}

// The iso-curve of Srf at P across the strips, as a B-spline curve.
CagdCrvStruct *IsoCurve(const StripSrf &S, double P)
{
    CagdCrvStruct *iso = CagdCrvFromSrf(S.Srf, P, S.AcrossU ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR);
    if (iso != nullptr && iso->GType == CAGD_CBEZIER_TYPE) {
        CagdCrvStruct *bsp = CagdCnvrtBzr2BspCrv(iso);
        CagdCrvFree(iso);
        iso = bsp;
    }
    return iso;
}

} // namespace vorn_srf_strips

CagdSrfStruct *SymbAllPrisaSrfs(const CagdSrfStruct *Srf, int Samples, double Tolerance, CagdSrfDirType Dir,
                                const double Spacing[3])
try {
    using namespace vorn_srf_strips;
    StripSrf s{};
    // A negative tolerance keeps the strips where they are, unfolded.
    const bool flat = Tolerance > 0.0;
    const double tol = std::fabs(Tolerance);
    if (!Prepare(Srf, tol, Dir, s))
        return nullptr;
    if (Samples < 2 || Samples > 100000 || (flat && Spacing == nullptr)) {
        VornSymbFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    const std::vector<double> cuts = StripCuts(s, 1, tol, std::min(Samples, 64));
    std::vector<CagdSrfStruct *> strips;
    std::vector<Pt3> rows[2], flat2[2];
    for (auto &r : rows)
        r.resize(Samples);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < Samples; ++k)
                rows[r][k] = s.At(cuts[i + r], s.S0 + (s.S1 - s.S0) * k / (Samples - 1));
        if (!flat) {
            CagdSrfStruct *strip = BilinearStrip(s, cuts[i], cuts[i + 1], rows);
            if (strip == nullptr) {
                FreeAll(strips);
                return nullptr;
            }
            strips.push_back(strip);
            continue;
        }
        Unfold(rows[0], rows[1], flat2[0], flat2[1]);
        for (auto &row : flat2)
            for (Pt3 &p : row) {
                p.X += Spacing[0] * static_cast<double>(i);
                p.Y += Spacing[1] * static_cast<double>(i);
                p.Z += Spacing[2] * static_cast<double>(i);
            }
        CagdSrfStruct *strip = BilinearStrip(s, cuts[i], cuts[i + 1], flat2);
        if (strip == nullptr) {
            FreeAll(strips);
            return nullptr;
        }
        strips.push_back(strip);
    }
    return Chain(strips);
} catch (...) {
    vorn::ReportEscapingException("SymbAllPrisaSrfs");
    return nullptr;
}

CagdSrfStruct *SymbPiecewiseRuledSrfApprox(const CagdSrfStruct *Srf, int MinStrips, double Tolerance,
                                           CagdSrfDirType Dir)
try {
    using namespace vorn_srf_strips;
    StripSrf s{};
    if (!Prepare(Srf, Tolerance, Dir, s))
        return nullptr;
    if (MinStrips > 100000) {
        VornSymbFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    const std::vector<double> cuts = StripCuts(s, MinStrips, Tolerance, 32);
    std::vector<CagdSrfStruct *> strips;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        CagdCrvStruct *a = IsoCurve(s, cuts[i]), *b = IsoCurve(s, cuts[i + 1]);
        // Ruled in its second parameter: (1 - w) a(s) + w b(s).
        CagdSrfStruct *ruled = a != nullptr && b != nullptr ? CagdRuledSrf(a, b, 2, 2) : nullptr;
        CagdCrvFree(a);
        CagdCrvFree(b);
        if (ruled != nullptr && s.AcrossU) {
            CagdSrfStruct *swapped = CagdSrfReverse2(ruled);
            CagdSrfFree(ruled);
            ruled = swapped;
        }
        if (ruled == nullptr) {
            FreeAll(strips);
            return nullptr;
        }
        if (s.AcrossU)
            CagdSrfSetDomain(ruled, cuts[i], cuts[i + 1], s.S0, s.S1);
        else
            CagdSrfSetDomain(ruled, s.S0, s.S1, cuts[i], cuts[i + 1]);
        strips.push_back(ruled);
    }
    return Chain(strips);
} catch (...) {
    vorn::ReportEscapingException("SymbPiecewiseRuledSrfApprox");
    return nullptr;
}

CagdCrvStruct *SymbPrisaGetCrossSections(const CagdSrfStruct *Strips, CagdSrfDirType Dir,
                                         const double Spacing[3])
try {
    if (Strips == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR) {
        VornSymbFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return nullptr;
    }
    std::vector<CagdCrvStruct *> sections;
    const auto fail = [&sections]() -> CagdCrvStruct * {
        for (CagdCrvStruct *c : sections)
            CagdCrvFree(c);
        return nullptr;
    };
    for (const CagdSrfStruct *s = Strips; s != nullptr; s = s->Pnext) {
        double u0, u1, v0, v1;
        if (!CagdSrfDomain(s, &u0, &u1, &v0, &v1))
            return fail();
        const bool lowOnly = s->Pnext != nullptr;
        for (const double t : {Dir == CAGD_CONST_U_DIR ? u0 : v0, Dir == CAGD_CONST_U_DIR ? u1 : v1}) {
            CagdCrvStruct *c = CagdCrvFromSrf(s, t, Dir);
            if (c == nullptr)
                return fail();
            sections.push_back(c);
            if (lowOnly)
                break; // the next strip starts where this one ends
        }
    }
    for (size_t i = 0; i < sections.size(); ++i) {
        CagdCrvStruct *c = sections[i];
        const bool rational = CAGD_IS_RATIONAL_PT(c->PType);
        const int coords = std::min(3, CAGD_NUM_OF_PT_COORD(c->PType));
        for (int k = 0; k < c->Length; ++k)
            for (int d = 1; d <= coords; ++d)
                c->Points[d][k] += Spacing == nullptr ? 0.0
                                   : Spacing[d - 1] * static_cast<double>(i) *
                                         (rational ? c->Points[0][k] : 1.0);
    }
    return vorn_srf_strips::Chain(sections);
} catch (...) {
    vorn::ReportEscapingException("SymbPrisaGetCrossSections");
    return nullptr;
}
