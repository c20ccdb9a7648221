// Surface evaluation against the textbook definitions, and the domain calls.
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include "cagd.h"
#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

// One combination of orders, weights and end condition; the test derives the mesh size from the
// orders.
struct EvalCase {
    int UOrder, VOrder;
    bool Rational;
    EndCond End;
};

class SrfEvalBspline : public ::testing::TestWithParam<EvalCase>
{
};

TEST_P(SrfEvalBspline, MatchesCoxDeBoorOnGridIncludingDomainEnds)
{
    const EvalCase c = GetParam();
    // Three points more than the order in u and two in v give several spans in each direction. The
    // last argument varies with the orders: orders 3 and 4 give 134.
    Srf srf = RandomBspSrf(c.UOrder, c.VOrder, c.UOrder + 3, c.VOrder + 2, c.Rational, c.End,
                           100 + c.UOrder * 10 + c.VOrder);
    ASSERT_TRUE(srf);
    double u0, u1, v0, v1;
    SrfDomainOf(srf.get(), u0, u1, v0, v1);
    const int n = 13;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Dividing by n - 1 puts the first and last samples on the domain ends, where the span
            // search has no next span to move into.
            const double u = u0 + (u1 - u0) * i / (n - 1), v = v0 + (v1 - v0) * j / (n - 1);
            double got[3], want[3];
            ASSERT_TRUE(SrfE3(srf.get(), u, v, got)) << u << " " << v;
            RefSrfEval(srf.get(), u, v, want);
            EXPECT_LT(Dist(got, want), 1e-12) << "u " << u << " v " << v;
        }
}

INSTANTIATE_TEST_SUITE_P(Orders, SrfEvalBspline,
                         ::testing::Values(EvalCase{2, 2, false, EndCond::Open},
                                           EvalCase{3, 4, true, EndCond::Open},
                                           EvalCase{4, 3, false, EndCond::Float},
                                           EvalCase{5, 2, true, EndCond::Float},
                                           EvalCase{3, 3, false, EndCond::Periodic},
                                           EvalCase{4, 5, true, EndCond::Periodic},
                                           EvalCase{6, 4, true, EndCond::Open},
                                           EvalCase{6, 6, false, EndCond::Float}),
                         [](const ::testing::TestParamInfo<EvalCase> &Info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, so the parts are joined without separators: orders 3
                             // and 4 with weights begin U3V4Rational.
                             const EvalCase &c = Info.param;
                             return "U" + std::to_string(c.UOrder) + "V" +
                                    std::to_string(c.VOrder) + (c.Rational ? "Rational" : "Poly") +
                                    EndCondName(c.End);
                         });

// Point evaluation starts its span search where the previous point fell:
// alternating between surfaces of different knots must not carry a span over.
TEST(SrfEval, AlternatingSurfacesKeepTheirOwnSpans)
{
    // The meshes differ strongly, 9 x 5 points against 5 x 11, so a span index kept from one
    // surface would usually be wrong for the other.
    Srf a = RandomBspSrf(4, 3, 9, 5, false, EndCond::Float, 7);
    Srf b = RandomBspSrf(3, 4, 5, 11, true, EndCond::Open, 8);
    ASSERT_TRUE(a && b);
    const int n = 17;
    // Since 7 and 17 have no common factor, i visits every column before repeating: 0, 7, 14, 4
    // for the first four k. Meanwhile j moves on more slowly, as k * 11 / 17 in whole numbers.
    for (int k = 0; k < n * n; ++k) {
        // Both surfaces are evaluated within each step, so every call follows one on the other
        // surface.
        for (const CagdSrfStruct *s : {a.get(), b.get()}) {
            double u0, u1, v0, v1;
            SrfDomainOf(s, u0, u1, v0, v1);
            // Parameters in a scrambled order, so that spans change often.
            const int i = (k * 7) % n, j = (k * 11 / n) % n;
            const double u = u0 + (u1 - u0) * i / (n - 1), v = v0 + (v1 - v0) * j / (n - 1);
            double got[3], want[3];
            ASSERT_TRUE(SrfE3(s, u, v, got));
            RefSrfEval(s, u, v, want);
            EXPECT_LT(Dist(got, want), 1e-12) << "u " << u << " v " << v;
        }
    }
}

TEST(SrfEval, BezierMatchesBernsteinFormula)
{
    // Order 1 is included because a direction of degree 0 is constant and has nothing to blend.
    const int orders[][2] = {{1, 3}, {2, 2}, {4, 5}, {6, 3}};
    for (const auto &o : orders)
        for (bool rational : {false, true}) {
            SCOPED_TRACE(::testing::Message() << o[0] << "x" << o[1] << " rational " << rational);
            Srf srf = RandomBzrSrf(o[0], o[1], rational, 7 + o[0]);
            ASSERT_TRUE(srf);
            for (double u : {0.0, 0.3, 0.77, 1.0})
                for (double v : {0.0, 0.5, 0.91, 1.0}) {
                    double got[3], want[3];
                    ASSERT_TRUE(SrfE3(srf.get(), u, v, got));
                    RefSrfEval(srf.get(), u, v, want);
                    EXPECT_LT(Dist(got, want), 1e-13);
                }
        }
}

TEST(SrfEval, RationalPointStaysHomogeneousWithWeightFirst)
{
    Srf srf = RandomBzrSrf(3, 3, true, 5);
    ASSERT_TRUE(srf);
    double buf[CAGD_MAX_PT_SIZE], e3[3];
    ASSERT_TRUE(CagdSrfEvalToData(srf.get(), 0.25, 0.6, buf));
    ASSERT_TRUE(CagdSrfEvalToE3(srf.get(), 0.25, 0.6, e3));
    // A weight of exactly 1 would make the division below prove nothing about the homogeneous
    // form.
    EXPECT_NE(buf[0], 1.0);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(buf[c + 1] / buf[0], e3[c], 1e-14);
    const double *eval = CagdSrfEval(srf.get(), 0.25, 0.6);
    ASSERT_NE(eval, nullptr);
    // Exact equality is intended: both calls must give the same homogeneous values, weight
    // included, and not merely close ones.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(eval[c], buf[c]);
    EXPECT_NE(BzrSrfEvalAtParam(srf.get(), 0.25, 0.6), nullptr);
}

TEST(SrfEval, PowerSurfaceIsItsPolynomial)
{
    // x = 1 + 2u - v^2, y = u v, z = 3 u^2 v (coefficient of u^i v^j at j * 3 + i).
    Srf pwr(PwrSrfNew(3, 3, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(pwr);
    for (int c = 1; c <= 3; ++c)
        for (int i = 0; i < 9; ++i)
            pwr->Points[c][i] = 0.0;
    pwr->Points[1][0] = 1.0;
    pwr->Points[1][1] = 2.0;
    // Index 6 is 2 * 3 + 0, the coefficient of v^2. In the same way index 4 is u v and index 5 is
    // u^2 v.
    pwr->Points[1][6] = -1.0;
    pwr->Points[2][4] = 1.0;
    pwr->Points[3][5] = 3.0;
    // The same polynomial in the Bernstein basis. Both forms are checked against the formula, and
    // the conversion back must restore the x coefficients.
    Srf bzr(CagdCnvrtPwr2BzrSrf(pwr.get()));
    ASSERT_TRUE(bzr);
    EXPECT_EQ(bzr->GType, CAGD_SBEZIER_TYPE);
    for (double u : {0.0, 0.4, 1.0})
        for (double v : {0.1, 0.7}) {
            const double want[3] = {1 + 2 * u - v * v, u * v, 3 * u * u * v};
            double got[3], viaBzr[3];
            ASSERT_TRUE(SrfE3(pwr.get(), u, v, got));
            ASSERT_TRUE(SrfE3(bzr.get(), u, v, viaBzr));
            EXPECT_LT(Dist(got, want), 1e-14);
            EXPECT_LT(Dist(viaBzr, want), 1e-14);
        }
    Srf back(CagdCnvrtBzr2PwrSrf(bzr.get()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GType, CAGD_SPOWER_TYPE);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(back->Points[1][i], pwr->Points[1][i], 1e-14);
}

TEST(SrfEval, ParameterWithinToleranceOfTheEndIsClamped)
{
    Srf srf = RandomBspSrf(3, 3, 5, 5, false, EndCond::Open, 3);
    ASSERT_TRUE(srf);
    double u0, u1, v0, v1;
    SrfDomainOf(srf.get(), u0, u1, v0, v1);
    double atEnd[3], beyond[3];
    ASSERT_TRUE(SrfE3(srf.get(), u1, v0, atEnd));
    // Steps over the end in u and before the start in v at once. The distance has to be exactly 0,
    // which shows that the parameters are moved onto the ends and not extrapolated.
    ASSERT_TRUE(SrfE3(srf.get(), u1 + 1e-11, v0 - 1e-11, beyond));
    EXPECT_EQ(Dist(atEnd, beyond), 0.0);
}

TEST(SrfDomain, QueryAndAffineReparametrisation)
{
    Srf bzr = RandomBzrSrf(3, 4, false, 1);
    ASSERT_TRUE(bzr);
    double u0, u1, v0, v1;
    ASSERT_TRUE(CagdSrfDomain(bzr.get(), &u0, &u1, &v0, &v1));
    // A Bezier surface carries no knots, so its domain is the unit square.
    EXPECT_EQ(std::make_tuple(u0, u1, v0, v1), std::make_tuple(0.0, 1.0, 0.0, 1.0));

    Srf bsp = RandomBspSrf(3, 4, 6, 5, true, EndCond::Float, 2);
    ASSERT_TRUE(bsp);
    // The domain is changed on a copy, leaving the original for the comparison of shapes.
    Srf moved(CagdSrfCopy(bsp.get()));
    ASSERT_TRUE(moved);
    // The map is linear in each direction: a quarter of the way along the old u domain becomes -2
    // + 0.25 * 5 = -0.75. Only the parameters change, so the surface must keep its shape.
    ASSERT_TRUE(CagdSrfSetDomain(moved.get(), -2.0, 3.0, 10.0, 11.0));
    ASSERT_TRUE(CagdSrfDomain(moved.get(), &u0, &u1, &v0, &v1));
    EXPECT_NEAR(u0, -2.0, 1e-14);
    EXPECT_NEAR(u1, 3.0, 1e-14);
    EXPECT_NEAR(v0, 10.0, 1e-14);
    EXPECT_NEAR(v1, 11.0, 1e-14);
    double a0, a1, b0, b1;
    SrfDomainOf(bsp.get(), a0, a1, b0, b1);
    EXPECT_LT(MaxDeviationOver(moved.get(), bsp.get(), a0, a1, b0, b1), 1e-12);
}

} // namespace
