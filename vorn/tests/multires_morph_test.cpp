// Multi-resolution decomposition of curves, B-wavelets, and the morphing
// variants built on them and on the control polygons' intrinsic shapes.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "symb.h"

using namespace vorn_test;

namespace
{

// Integral over the knots' span of F, by a 6-point Gauss rule on every one
// of many small intervals (exact for the polynomial pieces met here).
template <class F> double Integrate(double A, double B, F &&Fn)
{
    static const double x[3] = {0.2386191860831909, 0.6612093864662645, 0.9324695142031521};
    static const double w[3] = {0.4679139345726910, 0.3607615730481386, 0.1713244923791704};
    const int n = 60; // intervals that meet the integer knots
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = A + (B - A) * i / n, b = A + (B - A) * (i + 1) / n, m = 0.5 * (a + b), h = 0.5 * (b - a);
        for (int k = 0; k < 3; ++k)
            sum += h * w[k] * (Fn(m - h * x[k]) + Fn(m + h * x[k]));
    }
    return sum;
}

double ScalarAt(const CagdCrvStruct *C, double t)
{
    double p[3];
    EvalE3(C, t, p);
    return p[0];
}

TEST(SymbCrvMultiResDecomp, LevelsSumToTheCurveAndCoarsenTheKnots)
{
    for (VornBType l2 : {TRUE, FALSE}) {
        Crv crv = RandomBspCrv(4, 20, false, EndCond::Open, 11);
        ASSERT_TRUE(crv);
        SymbMultiResCrvStruct *mr = SymbCrvMultiResDecomp2(crv.get(), 0, l2);
        ASSERT_NE(mr, nullptr);
        EXPECT_GE(mr->Levels, 3);
        // Every coarser level has fewer control points.
        for (int i = 1; i < mr->Levels; ++i)
            EXPECT_GT(mr->HieCrv[i]->Length, mr->HieCrv[i - 1]->Length) << i;
        double t0, t1;
        Domain(crv.get(), t0, t1);
        for (int s = 0; s <= 50; ++s) {
            const double t = t0 + (t1 - t0) * s / 50;
            double sum[3] = {0, 0, 0}, want[3], p[3];
            for (int i = 0; i < mr->Levels; ++i) {
                EvalE3(mr->HieCrv[i], t, p);
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c];
            }
            EvalE3(crv.get(), t, want);
            EXPECT_LT(Dist(sum, want), 1e-10) << t;
        }
        SymbCrvMultiResFree(mr);
    }
    // Two levels asked for: the coarse one and one detail.
    Crv crv = RandomBspCrv(3, 12, false, EndCond::Open, 5);
    SymbMultiResCrvStruct *two = SymbCrvMultiResDecomp(crv.get(), 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Levels, 2);
    SymbCrvMultiResFree(two);
}

TEST(SymbCrvMultiResBWavelet, IsOrthogonalToTheCoarseSpaceAndOfUnitNorm)
{
    const double kv[] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5}; // cubic, 8 functions
    const int order = 4, len = 8;
    Crv w(SymbCrvMultiResBWavelet(kv, order, 12, 6));
    ASSERT_TRUE(w);
    EXPECT_NEAR(Integrate(0, 5, [&](double t) { return ScalarAt(w.get(), t) * ScalarAt(w.get(), t); }), 1.0,
                1e-10);
    // The coarse space: the knot 2 (index 6) removed; each of its basis
    // functions is a scalar spline with one unit coefficient.
    std::vector<double> coarse(kv, kv + 12);
    coarse.erase(coarse.begin() + 6);
    for (int j = 0; j < len - 1; ++j) {
        Crv b(BspCrvNew(len - 1, order, CAGD_PT_E1_TYPE));
        std::copy(coarse.begin(), coarse.end(), b->KnotVector);
        for (int i = 0; i < len - 1; ++i)
            b->Points[1][i] = i == j ? 1.0 : 0.0;
        EXPECT_NEAR(Integrate(0, 5, [&](double t) { return ScalarAt(w.get(), t) * ScalarAt(b.get(), t); }), 0.0,
                    1e-10)
            << j;
    }
    LibErrorRecorder errors;
    EXPECT_EQ(SymbCrvMultiResBWavelet(kv, order, 12, 2), nullptr); // not an interior knot
    EXPECT_EQ(errors.Errors.size(), 1u);
}

TEST(SymbTwoCrvsMorphingMultiRes, EndsAreTheTwoCurves)
{
    Crv a = RandomBspCrv(3, 10, false, EndCond::Open, 1), b = RandomBspCrv(3, 10, false, EndCond::Open, 2);
    // Compatible: b on a's knots.
    std::copy(a->KnotVector, a->KnotVector + 13, b->KnotVector);
    for (double t : {0.0, 1.0}) {
        Crv m(SymbTwoCrvsMorphingMultiRes(a.get(), b.get(), t));
        ASSERT_TRUE(m);
        EXPECT_LT(MaxDeviation(m.get(), t == 0.0 ? a.get() : b.get()), 1e-10) << t;
    }
    Crv mid(SymbTwoCrvsMorphingMultiRes(a.get(), b.get(), 0.5));
    ASSERT_TRUE(mid);
    EXPECT_GT(MaxDeviation(mid.get(), a.get()), 1e-3);
    EXPECT_GT(MaxDeviation(mid.get(), b.get()), 1e-3);
    Crv other = RandomBspCrv(4, 10, false, EndCond::Open, 2);
    LibErrorRecorder errors;
    EXPECT_EQ(SymbTwoCrvsMorphingMultiRes(a.get(), other.get(), 0.5), nullptr);
    EXPECT_FALSE(errors.Errors.empty());
}

// A square control polygon (closed: its last point is its first) of side S
// turned by Angle, as a linear B-spline.
Crv Square(double S, double Angle)
{
    Crv c(BspCrvNew(5, 2, CAGD_PT_E2_TYPE));
    BspKnotUniformOpen(5, 2, c->KnotVector);
    const double xs[5] = {0, 1, 1, 0, 0}, ys[5] = {0, 0, 1, 1, 0};
    for (int i = 0; i < 5; ++i) {
        c->Points[1][i] = S * (xs[i] * std::cos(Angle) - ys[i] * std::sin(Angle));
        c->Points[2][i] = S * (xs[i] * std::sin(Angle) + ys[i] * std::cos(Angle));
    }
    return c;
}

TEST(SymbTwoCrvsMorphingCornerCut, IntrinsicBlendKeepsTheShapeWhilePointBlendShrinksIt)
{
    Crv a = Square(1.0, 0.0), b = Square(2.0, M_PI / 2);
    Crv intrinsic(SymbTwoCrvsMorphingCornerCut(a.get(), b.get(), 0.5, TRUE, FALSE));
    Crv linear(SymbTwoCrvsMorphingCornerCut(a.get(), b.get(), 0.5, FALSE, FALSE));
    ASSERT_TRUE(intrinsic);
    ASSERT_TRUE(linear);
    // Intrinsically halfway: a closed square of side 1.5 turned by 45 degrees.
    for (int i = 0; i < 4; ++i) {
        const double dx = intrinsic->Points[1][i + 1] - intrinsic->Points[1][i],
                     dy = intrinsic->Points[2][i + 1] - intrinsic->Points[2][i];
        EXPECT_NEAR(std::hypot(dx, dy), 1.5, 1e-12) << i;
        EXPECT_NEAR(std::atan2(dy, dx), std::remainder(M_PI / 4 + i * M_PI / 2, 2 * M_PI), 1e-12) << i;
    }
    EXPECT_NEAR(intrinsic->Points[1][4], intrinsic->Points[1][0], 1e-12);
    // The point blend is the ordinary morph.
    Crv plain(SymbTwoCrvsMorphing(a.get(), b.get(), 0.5));
    EXPECT_LT(MaxDeviation(linear.get(), plain.get()), 1e-14);

    // All steps at 0.25: five curves from the first to the second.
    CagdCrvStruct *chain = SymbTwoCrvsMorphingCornerCut(a.get(), b.get(), 0.25, TRUE, TRUE);
    int count = 0;
    const CagdCrvStruct *last = nullptr;
    for (const CagdCrvStruct *c = chain; c != nullptr; c = c->Pnext)
        ++count, last = c;
    EXPECT_EQ(count, 5);
    ASSERT_NE(last, nullptr);
    EXPECT_LT(MaxDeviation(chain, a.get()), 1e-12);
    EXPECT_LT(MaxDeviation(last, b.get()), 1e-12);
    CagdCrvFreeList(chain);
}

} // namespace
