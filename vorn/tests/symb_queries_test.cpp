// Zeros and extremes of curve coordinates, curve comparison and inner
// products of basis functions, against closed forms.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "symb.h"

using namespace vorn_test;

namespace
{

std::vector<double> Params(CagdPtStruct *Pts)
{
    std::vector<double> out;
    for (CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        out.push_back(p->Pt[0]);
    CagdPtFreeList(Pts);
    return out;
}

// The power-basis curve (t, c0 + c1 t + c2 t^2 + c3 t^3) in the plane;
// its y coordinate is the cubic.
Crv PowerCubicY(double c0, double c1, double c2, double c3)
{
    Crv crv(PwrCrvNew(4, CAGD_PT_E2_TYPE));
    const double x[4] = {0.0, 1.0, 0.0, 0.0}, y[4] = {c0, c1, c2, c3};
    for (int i = 0; i < 4; ++i) {
        crv->Points[1][i] = x[i];
        crv->Points[2][i] = y[i];
    }
    return crv;
}

TEST(SymbCrvZeroSet, FindsSimpleAndTangentialZerosOfACoordinate)
{
    // (t - 0.2)(t - 0.5)(t - 0.9)
    Crv simple = PowerCubicY(-0.09, 0.73, -1.6, 1.0);
    std::vector<double> z = Params(SymbCrvZeroSet(simple.get(), 2, 1e-6, FALSE));
    ASSERT_EQ(z.size(), 3u);
    EXPECT_NEAR(z[0], 0.2, 1e-12);
    EXPECT_NEAR(z[1], 0.5, 1e-12);
    EXPECT_NEAR(z[2], 0.9, 1e-12);
    // (t - 0.3)^2 (t - 0.8): the double zero counts once.
    Crv tangent = PowerCubicY(-0.072, 0.57, -1.4, 1.0);
    z = Params(SymbCrvZeroSet(tangent.get(), 2, 1e-8, FALSE));
    ASSERT_EQ(z.size(), 2u);
    EXPECT_NEAR(z[0], 0.3, 1e-6);
    EXPECT_NEAR(z[1], 0.8, 1e-12);
    // The x coordinate t is zero at the start only; skipped on request.
    EXPECT_EQ(Params(SymbCrvZeroSet(simple.get(), 1, 1e-6, FALSE)).size(), 1u);
    EXPECT_TRUE(Params(SymbCrvZeroSet(simple.get(), 1, 1e-6, TRUE)).empty());
}

TEST(SymbCrvZeroSet, RationalCurveZerosMatchSignChangesOfSamples)
{
    Crv crv = RandomBspCrv(4, 12, true, EndCond::Open, 77);
    double t0, t1;
    Domain(crv.get(), t0, t1);
    std::vector<double> z = Params(SymbCrvZeroSet(crv.get(), 2, 1e-6, FALSE));
    int changes = 0;
    double prev[3];
    EvalE3(crv.get(), t0, prev);
    for (int i = 1; i <= 20000; ++i) {
        double p[3];
        EvalE3(crv.get(), t0 + (t1 - t0) * i / 20000, p);
        changes += (p[1] < 0) != (prev[1] < 0);
        prev[1] = p[1];
    }
    ASSERT_GT(changes, 0);
    EXPECT_EQ(static_cast<int>(z.size()), changes);
    for (double t : z) {
        double p[3];
        EvalE3(crv.get(), t, p);
        EXPECT_NEAR(p[1], 0.0, 1e-12);
    }
}

TEST(SymbCrvExtremSet, ExtremesOfTheCircleCoordinateAreWhereItReachesTheRadius)
{
    Crv circle(BspCrvCreateUnitCircle());
    std::vector<double> e = Params(SymbCrvExtremSet(circle.get(), 1, 1e-8, FALSE));
    ASSERT_GE(e.size(), 2u);
    bool sawMinus = false;
    for (double t : e) {
        double p[3];
        EvalE3(circle.get(), t, p);
        EXPECT_NEAR(std::fabs(p[0]), 1.0, 1e-10) << t;
        sawMinus = sawMinus || p[0] < 0;
    }
    EXPECT_TRUE(sawMinus);
    LibErrorRecorder errors;
    EXPECT_EQ(SymbCrvExtremSet(circle.get(), 4, 1e-8, FALSE), nullptr);
    EXPECT_EQ(errors.Errors.size(), 1u);
}

TEST(SymbCrvsCompare, SameReversedPartialAndApart)
{
    Crv crv = RandomBspCrv(4, 8, false, EndCond::Open, 3);
    Crv reversed(CagdCrvReverse(crv.get()));
    double s1, e1, s2, e2;
    EXPECT_EQ(SymbCrvsCompare(crv.get(), reversed.get(), 1e-6, &s1, &e1, &s2, &e2), 1);
    double t0, t1;
    Domain(crv.get(), t0, t1);
    const double a = t0 + 0.25 * (t1 - t0), b = t0 + 0.6 * (t1 - t0);
    Crv part(CagdCrvRegionFromCrv(crv.get(), a, b));
    // The band of width 1e-9 around the part reaches 1e-9 / speed beyond its ends.
    ASSERT_EQ(SymbCrvsCompare(crv.get(), part.get(), 1e-9, &s1, &e1, &s2, &e2), 2);
    EXPECT_NEAR(s1, a, 1e-6);
    EXPECT_NEAR(e1, b, 1e-6);
    EXPECT_NEAR(s2, a, 1e-6); // the region keeps the original parameters
    EXPECT_NEAR(e2, b, 1e-6);
    Crv far(CagdCrvCopy(crv.get()));
    for (int i = 0; i < far->Length; ++i)
        far->Points[3][i] += 5.0;
    EXPECT_EQ(SymbCrvsCompare(crv.get(), far.get(), 1e-6, &s1, &e1, &s2, &e2), 0);
}

TEST(SymbBspBasisInnerProd, HatAndBoxFunctionsOnUniformKnots)
{
    const double h = 0.5;
    double kv[8];
    for (int i = 0; i < 8; ++i)
        kv[i] = i * h;
    CagdCrvStruct *hat = nullptr, *box = nullptr;
    ASSERT_TRUE(SymbBspBasisInnerProdPrep(kv, 8, 2, 1, &hat, &box));
    Crv hold1(hat), hold2(box);
    EXPECT_NEAR(SymbBspBasisInnerProd(2, 2, hat, hat), 2 * h / 3, 1e-15);
    EXPECT_NEAR(SymbBspBasisInnerProd(2, 3, hat, hat), h / 6, 1e-15);
    EXPECT_NEAR(SymbBspBasisInnerProd(2, 5, hat, hat), 0.0, 1e-15);
    // A hat against the box under its rising half: the integral of t/h.
    EXPECT_NEAR(SymbBspBasisInnerProd(2, 2, hat, box), h / 2, 1e-15);
    LibErrorRecorder errors;
    EXPECT_EQ(SymbBspBasisInnerProd(0, 0, nullptr, box), 0.0);
    EXPECT_EQ(SymbBspBasisInnerProd(7, 0, hat, box), 0.0);
    EXPECT_EQ(errors.Errors.size(), 2u);
}

} // namespace
