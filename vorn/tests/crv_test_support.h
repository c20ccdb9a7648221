// Fixtures for the curve-mathematics tests: reproducible random curves of
// every end condition, Euclidean evaluation, and the largest distance between
// two curves sampled at matching parameters.
#ifndef VORN_TESTS_CRV_TEST_SUPPORT_H
#define VORN_TESTS_CRV_TEST_SUPPORT_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "cagd.h"

namespace vorn_test
{

struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using Crv = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

enum class EndCond { Open, Float, Periodic };

inline const char *EndCondName(EndCond End)
{
    return End == EndCond::Open ? "Open" : End == EndCond::Float ? "Float" : "Periodic";
}

// A B-spline with points in [-1, 1]^3, weights in [0.5, 2] when rational, and
// knots with random (non-uniform) spacing; periodic knots keep a constant
// period so that the closed curve is as smooth as its order allows.
inline Crv RandomBspCrv(int Order, int Length, bool Rational, EndCond End, unsigned Seed)
{
    std::mt19937 rng(Seed);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0), gap(0.5, 1.5);
    const CagdPointType ptype = Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    Crv crv(End == EndCond::Periodic ? BspPeriodicCrvNew(Length, Order, TRUE, ptype)
                                     : BspCrvNew(Length, Order, ptype));
    if (!crv)
        return crv;
    for (int i = 0; i < Length; ++i) {
        const double w = Rational ? weight(rng) : 1.0;
        if (Rational)
            crv->Points[0][i] = w;
        for (int c = 1; c <= 3; ++c)
            crv->Points[c][i] = w * coord(rng);
    }
    double *kv = crv->KnotVector;
    const int kvLen = CAGD_CRV_KV_LEN(crv.get());
    if (End == EndCond::Periodic) {
        // Length gaps repeated around the loop.
        std::vector<double> gaps(static_cast<size_t>(Length));
        for (double &g : gaps)
            g = gap(rng);
        kv[0] = -1.0;
        for (int i = 1; i < kvLen; ++i)
            kv[i] = kv[i - 1] + gaps[static_cast<size_t>(i - 1) % gaps.size()];
    }
    else {
        kv[0] = 0.0;
        for (int i = 1; i < kvLen; ++i) {
            const bool clamped = End == EndCond::Open && (i < Order || i > Length);
            kv[i] = clamped ? kv[i - 1] : kv[i - 1] + gap(rng);
        }
    }
    return crv;
}

inline int EvalLengthOf(const CagdCrvStruct *C)
{
    return C->Length + (C->Periodic ? C->Order - 1 : 0);
}

inline bool EvalE3(const CagdCrvStruct *C, double t, double Out[3])
{
    return CagdCrvEvalToE3(C, t, Out) != FALSE;
}

inline double Dist(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

inline void Domain(const CagdCrvStruct *C, double &a, double &b)
{
    ASSERT_TRUE(CagdCrvDomain(C, &a, &b));
}

// Largest distance between A(t) and B(Map(t)) at Samples parameters spread
// over A's domain [TMin, TMax] (A's whole domain by default).
inline double MaxDeviation(const CagdCrvStruct *A, const CagdCrvStruct *B,
                           const std::function<double(double)> &Map = [](double t) { return t; },
                           int Samples = 1000, double TMin = NAN, double TMax = NAN)
{
    double a, b;
    CagdCrvDomain(A, &a, &b);
    if (!std::isnan(TMin)) {
        a = TMin;
        b = TMax;
    }
    double worst = 0.0;
    for (int i = 0; i < Samples; ++i) {
        const double t = a + (b - a) * i / (Samples - 1);
        double pa[3], pb[3];
        if (!EvalE3(A, t, pa) || !EvalE3(B, Map(t), pb))
            return INFINITY;
        worst = std::max(worst, Dist(pa, pb));
    }
    return worst;
}

// Affine map of A's domain onto B's.
inline std::function<double(double)> DomainMap(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    double a0, a1, b0, b1;
    CagdCrvDomain(A, &a0, &a1);
    CagdCrvDomain(B, &b0, &b1);
    return [=](double t) { return b0 + (t - a0) * (b1 - b0) / (a1 - a0); };
}

} // namespace vorn_test

#endif
