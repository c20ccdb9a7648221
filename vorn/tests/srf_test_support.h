// Fixtures for the surface and trivariate tests: reproducible random
// B-spline and Bezier surfaces of every end condition, a reference evaluator
// written from the textbook definitions (Cox-de Boor recursion, Bernstein
// polynomials), and grid comparisons of two surfaces.
#ifndef VORN_TESTS_SRF_TEST_SUPPORT_H
#define VORN_TESTS_SRF_TEST_SUPPORT_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "crv_test_support.h"
#include "triv.h"

namespace vorn_test
{

struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using Srf = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

struct TVDeleter {
    void operator()(TrivTVStruct *TV) const { TrivTVFreeList(TV); }
};
using TV = std::unique_ptr<TrivTVStruct, TVDeleter>;

// Knots of one direction with random spacing; a periodic direction repeats
// its Length gaps so that the closed surface is as smooth as its order allows.
inline void FillRandomKnots(double *KV, int Length, int Order, EndCond End, std::mt19937 &Rng)
{
    std::uniform_real_distribution<double> gap(0.5, 1.5);
    const int kvLen = Length + Order + (End == EndCond::Periodic ? Order - 1 : 0);
    if (End == EndCond::Periodic) {
        std::vector<double> gaps(static_cast<size_t>(Length));
        for (double &g : gaps)
            g = gap(Rng);
        KV[0] = -1.0;
        for (int i = 1; i < kvLen; ++i)
            KV[i] = KV[i - 1] + gaps[static_cast<size_t>(i - 1) % gaps.size()];
        return;
    }
    KV[0] = 0.0;
    for (int i = 1; i < kvLen; ++i) {
        const bool clamped = End == EndCond::Open && (i < Order || i > Length);
        KV[i] = clamped ? KV[i - 1] : KV[i - 1] + gap(Rng);
    }
}

// Points in [-1, 1]^3, weights in [0.5, 2] when rational (stored homogeneously).
inline void FillRandomPoints(double *const *Points, int NumPts, bool Rational, std::mt19937 &Rng)
{
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    for (int i = 0; i < NumPts; ++i) {
        const double w = Rational ? weight(Rng) : 1.0;
        if (Rational)
            Points[0][i] = w;
        for (int c = 1; c <= 3; ++c)
            Points[c][i] = w * coord(Rng);
    }
}

inline Srf RandomBspSrf(int UOrder, int VOrder, int ULength, int VLength, bool Rational,
                        EndCond End, unsigned Seed)
{
    std::mt19937 rng(Seed);
    const bool periodic = End == EndCond::Periodic;
    Srf srf(BspPeriodicSrfNew(ULength, VLength, UOrder, VOrder, periodic, periodic,
                              Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
    if (!srf)
        return srf;
    FillRandomKnots(srf->UKnotVector, ULength, UOrder, End, rng);
    FillRandomKnots(srf->VKnotVector, VLength, VOrder, End, rng);
    FillRandomPoints(srf->Points, ULength * VLength, Rational, rng);
    return srf;
}

inline Srf RandomBzrSrf(int UOrder, int VOrder, bool Rational, unsigned Seed)
{
    std::mt19937 rng(Seed);
    Srf srf(BzrSrfNew(UOrder, VOrder, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
    if (srf)
        FillRandomPoints(srf->Points, UOrder * VOrder, Rational, rng);
    return srf;
}

inline TV RandomBspTV(const int Orders[3], const int Lengths[3], bool Rational, EndCond End,
                      unsigned Seed)
{
    std::mt19937 rng(Seed);
    const bool periodic = End == EndCond::Periodic;
    TV tv(TrivBspPeriodicTVNew(Lengths[0], Lengths[1], Lengths[2], Orders[0], Orders[1], Orders[2],
                               periodic, periodic, periodic,
                               Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
    if (!tv)
        return tv;
    FillRandomKnots(tv->UKnotVector, Lengths[0], Orders[0], End, rng);
    FillRandomKnots(tv->VKnotVector, Lengths[1], Orders[1], End, rng);
    FillRandomKnots(tv->WKnotVector, Lengths[2], Orders[2], End, rng);
    FillRandomPoints(tv->Points, Lengths[0] * Lengths[1] * Lengths[2], Rational, rng);
    return tv;
}

// ---- Reference evaluation from the definitions, independent of the kernel.

// N_{i,k}(t) by the Cox-de Boor recursion; Span is the one interval counted
// as holding t (so that the end of the domain belongs to the last interval).
inline double CoxDeBoor(const double *KV, int i, int k, double t, int Span)
{
    if (k == 1)
        return i == Span ? 1.0 : 0.0;
    double value = 0.0;
    const double d1 = KV[i + k - 1] - KV[i], d2 = KV[i + k] - KV[i + 1];
    if (d1 > 0.0)
        value += (t - KV[i]) / d1 * CoxDeBoor(KV, i, k - 1, t, Span);
    if (d2 > 0.0)
        value += (KV[i + k] - t) / d2 * CoxDeBoor(KV, i + 1, k - 1, t, Span);
    return value;
}

// The last non-empty interval [KV[s], KV[s + 1]) of the domain starting at or before t.
inline int RefSpan(const double *KV, int EvalLength, int Order, double t)
{
    int span = Order - 1;
    for (int s = Order - 1; s < EvalLength; ++s)
        if (KV[s] <= t && KV[s] < KV[s + 1])
            span = s;
    return span;
}

// Basis values of every control point of one direction (periodic points
// wrapped: function i weighs point i mod Length).
inline std::vector<double> RefBasis(bool BSpline, const double *KV, int Length, int Order,
                                    bool Periodic, double t)
{
    std::vector<double> basis(static_cast<size_t>(Length), 0.0);
    if (!BSpline) {
        for (int i = 0; i < Order; ++i) {
            double binom = 1.0;
            for (int j = 1; j <= i; ++j)
                binom = binom * (Order - 1 - i + j) / j;
            basis[static_cast<size_t>(i)] =
                binom * std::pow(t, i) * std::pow(1.0 - t, Order - 1 - i);
        }
        return basis;
    }
    const int evalLength = Length + (Periodic ? Order - 1 : 0);
    const int span = RefSpan(KV, evalLength, Order, t);
    for (int i = 0; i < evalLength; ++i)
        basis[static_cast<size_t>(i % Length)] += CoxDeBoor(KV, i, Order, t, span);
    return basis;
}

// Euclidean point of a surface (E3/P3) by the reference basis.
inline void RefSrfEval(const CagdSrfStruct *S, double u, double v, double Out[3])
{
    const bool bsp = CAGD_IS_BSPLINE_SRF(S), rational = CAGD_IS_RATIONAL_PT(S->PType);
    const std::vector<double> bu =
        RefBasis(bsp, S->UKnotVector, S->ULength, S->UOrder, S->UPeriodic, u);
    const std::vector<double> bv =
        RefBasis(bsp, S->VKnotVector, S->VLength, S->VOrder, S->VPeriodic, v);
    double h[4] = {0, 0, 0, 0};
    for (int j = 0; j < S->VLength; ++j)
        for (int i = 0; i < S->ULength; ++i) {
            const double b = bu[static_cast<size_t>(i)] * bv[static_cast<size_t>(j)];
            const int idx = j * S->ULength + i;
            h[0] += b * (rational ? S->Points[0][idx] : 1.0);
            for (int c = 1; c <= 3; ++c)
                h[c] += b * S->Points[c][idx];
        }
    for (int c = 0; c < 3; ++c)
        Out[c] = h[c + 1] / h[0];
}

// ---- Comparisons.

inline void SrfDomainOf(const CagdSrfStruct *S, double &u0, double &u1, double &v0, double &v1)
{
    ASSERT_TRUE(CagdSrfDomain(S, &u0, &u1, &v0, &v1));
}

inline bool SrfE3(const CagdSrfStruct *S, double u, double v, double Out[3])
{
    return CagdSrfEvalToE3(S, u, v, Out) != FALSE;
}

// Largest distance between Piece over its whole domain and Orig over the
// rectangle [U0, U1] x [V0, V1], both sampled on matching N x N grids (the
// piece's domain mapped affinely onto the rectangle).
inline double MaxDeviationOver(const CagdSrfStruct *Piece, const CagdSrfStruct *Orig, double U0,
                               double U1, double V0, double V1, int N = 17)
{
    double a0, a1, b0, b1;
    if (!CagdSrfDomain(Piece, &a0, &a1, &b0, &b1))
        return INFINITY;
    double worst = 0.0;
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            const double s = static_cast<double>(i) / (N - 1), t = static_cast<double>(j) / (N - 1);
            double p[3], q[3];
            if (!SrfE3(Piece, a0 + s * (a1 - a0), b0 + t * (b1 - b0), p) ||
                !SrfE3(Orig, U0 + s * (U1 - U0), V0 + t * (V1 - V0), q))
                return INFINITY;
            worst = std::max(worst, Dist(p, q));
        }
    return worst;
}

// Largest distance between two surfaces over the whole domain of A.
inline double MaxDeviation(const CagdSrfStruct *A, const CagdSrfStruct *B, int N = 17)
{
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(A, &u0, &u1, &v0, &v1))
        return INFINITY;
    return MaxDeviationOver(B, A, u0, u1, v0, v1, N);
}

// ---- The table of surfaces the invariance tests run over: orders 2..5 in u
// (7 - order in v), polynomial and rational, open, floating and periodic.
struct SrfCase {
    int Order;
    bool Rational;
    EndCond End;

    int UOrder() const { return Order; }
    int VOrder() const { return 7 - Order; }
    Srf Make(unsigned Salt = 0) const
    {
        return RandomBspSrf(UOrder(), VOrder(), UOrder() + 3, VOrder() + 2, Rational, End,
                            1000u + 97u * static_cast<unsigned>(Order) + (Rational ? 7u : 0u) +
                                13u * static_cast<unsigned>(End) + Salt);
    }
};

inline std::vector<SrfCase> AllSrfCases()
{
    std::vector<SrfCase> cases;
    for (int order = 2; order <= 5; ++order)
        for (bool rational : {false, true})
            for (EndCond end : {EndCond::Open, EndCond::Float, EndCond::Periodic})
                cases.push_back({order, rational, end});
    return cases;
}

inline std::string SrfCaseName(const ::testing::TestParamInfo<SrfCase> &Info)
{
    const SrfCase &c = Info.param;
    return "Order" + std::to_string(c.Order) + (c.Rational ? "Rational" : "Poly") +
           EndCondName(c.End);
}

// (u, v, u^3 - 1.2 u^2 + v^2) over [0, 1]^2 as a Bezier surface: its Gaussian
// curvature changes sign along the one parabolic line u = 0.4
// (h_uu h_vv - h_uv^2 = 2 (6 u - 2.4)).
inline Srf CubicCylinderSrf()
{
    Srf pwr(PwrSrfNew(4, 3, CAGD_PT_E3_TYPE));
    for (int c = 1; c <= 3; ++c)
        std::fill(pwr->Points[c], pwr->Points[c] + 12, 0.0);
    pwr->Points[1][1] = 1.0;
    pwr->Points[2][4] = 1.0;
    pwr->Points[3][3] = 1.0;
    pwr->Points[3][2] = -1.2;
    pwr->Points[3][8] = 1.0;
    return Srf(CagdCnvrtPwr2BzrSrf(pwr.get()));
}

} // namespace vorn_test

#endif
