// A polynomial curve as a composition A(B(t)): in the power basis, the
// monic inner polynomial B of degree s is fixed by the top s coefficients of
// the curve (B^r must match them, r = n / s), and each coordinate's B-adic
// expansion then gives A's coefficients; every remainder must be a constant.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "symb_compose_pieces.h"
#include "common/exception_guard.h"

namespace
{

using Poly = std::vector<double>; // coefficients of t^0, t^1, ...

constexpr double kRelTol = 1e-8;

double Binom(int n, int k)
{
    double b = 1.0;
    for (int i = 1; i <= k; ++i)
        b = b * (n - k + i) / i;
    return b;
}

Poly Mul(const Poly &A, const Poly &B)
{
    Poly c(A.size() + B.size() - 1, 0.0);
    for (size_t i = 0; i < A.size(); ++i)
        for (size_t j = 0; j < B.size(); ++j)
            c[i + j] += A[i] * B[j];
    return c;
}

Poly Power(const Poly &B, int R)
{
    Poly p = {1.0};
    for (int i = 0; i < R; ++i)
        p = Mul(p, B);
    return p;
}

// Bezier points (degree n = size - 1) -> power coefficients on [0, 1].
Poly BezierToPower(const Poly &P)
{
    const int n = static_cast<int>(P.size()) - 1;
    Poly c(n + 1, 0.0);
    for (int k = 0; k <= n; ++k) {
        double sum = 0.0;
        for (int i = 0; i <= k; ++i)
            sum += ((k - i) % 2 == 0 ? 1.0 : -1.0) * Binom(k, i) * P[i];
        c[k] = Binom(n, k) * sum;
    }
    return c;
}

Poly PowerToBezier(const Poly &C)
{
    const int n = static_cast<int>(C.size()) - 1;
    Poly b(n + 1, 0.0);
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= j; ++k)
            b[j] += Binom(j, k) / Binom(n, k) * C[k];
    return b;
}

// P = Q B + R with B monic of degree s; Q replaces P, R is returned.
Poly DivideMonic(Poly &P, const Poly &B)
{
    const int s = static_cast<int>(B.size()) - 1;
    Poly rem = P;
    const int n = static_cast<int>(P.size()) - 1;
    Poly q(std::max(n - s + 1, 1), 0.0);
    for (int k = n; k >= s; --k) {
        const double f = rem[k];
        q[k - s] = f;
        for (int i = 0; i <= s; ++i)
            rem[k - s + i] -= f * B[i];
    }
    rem.resize(std::min(n + 1, s));
    P = q;
    return rem;
}

struct Decomposition {
    Poly B;                 // monic, B(0) = 0, degree s
    std::vector<Poly> A;    // per coordinate, degree r
};

// The decomposition with inner degree S, if Coords (power coefficients of
// degree n each) are one.
bool TryDegree(const std::vector<Poly> &Coords, int S, Decomposition &D)
{
    const int n = static_cast<int>(Coords[0].size()) - 1;
    const int r = n / S;
    size_t lead = 0;
    double scale = 0.0;
    for (size_t c = 0; c < Coords.size(); ++c) {
        if (std::fabs(Coords[c][n]) > std::fabs(Coords[lead][n]))
            lead = c;
        for (double x : Coords[c])
            scale = std::max(scale, std::fabs(x));
    }
    if (!(std::fabs(Coords[lead][n]) > kRelTol * scale))
        return false;
    Poly p = Coords[lead];
    for (double &x : p)
        x /= Coords[lead][n];
    // B^r's coefficient of t^(n - j) is r b_(s - j) plus terms of the
    // higher b's only: solve them from the top down.
    Poly b(S + 1, 0.0);
    b[S] = 1.0;
    for (int j = 1; j < S; ++j) {
        b[S - j] = 0.0;
        const double e = Power(b, r)[n - j];
        b[S - j] = (p[n - j] - e) / r;
    }
    D.B = b;
    D.A.clear();
    for (const Poly &coord : Coords) {
        Poly rest = coord, a;
        for (int i = 0; i <= r; ++i) {
            if (i == r) {
                for (size_t k = 1; k < rest.size(); ++k)
                    if (std::fabs(rest[k]) > kRelTol * scale)
                        return false;
                a.push_back(rest[0]);
                break;
            }
            const Poly rem = DivideMonic(rest, b);
            for (size_t k = 1; k < rem.size(); ++k)
                if (std::fabs(rem[k]) > kRelTol * scale)
                    return false;
            a.push_back(rem[0]);
        }
        D.A.push_back(a);
    }
    return true;
}

CagdCrvStruct *Decompose(const CagdCrvStruct *Crv)
{
    CagdCrvStruct *bzr = CAGD_IS_BSPLINE_CRV(Crv) ? CagdCnvrtBsp2BzrCrv(Crv) : CagdCrvCopy(Crv);
    if (bzr == nullptr)
        return nullptr;
    if (bzr->Pnext != nullptr || !CAGD_IS_BEZIER_CRV(bzr) || CAGD_IS_RATIONAL_PT(bzr->PType)) {
        CagdCrvFreeList(bzr);
        VornCagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    const int n = bzr->Order - 1;
    const int coords = CAGD_NUM_OF_PT_COORD(bzr->PType);
    const CagdPointType ptype = bzr->PType;
    std::vector<Poly> power;
    for (int c = 1; c <= coords; ++c)
        power.push_back(BezierToPower(Poly(bzr->Points[c], bzr->Points[c] + n + 1)));
    CagdCrvFreeList(bzr);

    Decomposition d;
    int s = 2;
    for (; s < n; ++s)
        if (n % s == 0 && TryDegree(power, s, d))
            break;
    if (s >= n)
        return nullptr;
    const int r = n / s;

    // B over [0, 1] onto [0, 1]: B' = (B - m) / (M - m) with [m, M] its
    // control hull; A' (x) = A(m + (M - m) x).
    Poly bBzr = PowerToBezier(d.B);
    const double m = *std::min_element(bBzr.begin(), bBzr.end());
    const double M = *std::max_element(bBzr.begin(), bBzr.end());
    const double span = M - m;
    if (!(span > 0))
        return nullptr;
    CagdCrvStruct *inner = BzrCrvNew(s + 1, CAGD_PT_E1_TYPE);
    CagdCrvStruct *outer = BzrCrvNew(r + 1, ptype);
    if (inner == nullptr || outer == nullptr) {
        CagdCrvFree(inner);
        CagdCrvFree(outer);
        return nullptr;
    }
    for (int j = 0; j <= s; ++j)
        inner->Points[1][j] = (bBzr[j] - m) / span;
    for (int c = 0; c < coords; ++c) {
        Poly shifted(r + 1, 0.0);
        for (int i = 0; i <= r; ++i)
            for (int k = 0; k <= i; ++k)
                shifted[k] += d.A[c][i] * Binom(i, k) * std::pow(m, i - k) * std::pow(span, k);
        const Poly q = PowerToBezier(shifted);
        for (int j = 0; j <= r; ++j)
            outer->Points[c + 1][j] = q[j];
    }
    if (CAGD_IS_BSPLINE_CRV(Crv)) {
        double t0, t1;
        CagdCrvDomain(Crv, &t0, &t1);
        CagdCrvStruct *bsp = CagdCnvrtBzr2BspCrv(inner);
        CagdCrvFree(inner);
        inner = bsp;
        if (inner == nullptr || !CagdCrvSetDomain(inner, t0, t1)) {
            CagdCrvFree(inner);
            CagdCrvFree(outer);
            return nullptr;
        }
    }
    outer->Pnext = inner;
    return outer;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbDecomposeCrvCrv(const CagdCrvStruct *Crv)
try {
    if (Crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    return Decompose(Crv);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
