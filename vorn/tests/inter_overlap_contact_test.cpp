// Curve-curve intersections where the solution set is not a set of simple
// crossings: curves that coincide along stretches (one point per connected
// stretch, no bound reached) and curves built to touch at a known point.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "misc_test_support.h"
#include "mv_test_support.h"

using vorn_test::Crv;
using vorn_test::MvPoints;
using vorn_test::MvPts;

namespace {

// A B-spline running along x with random wiggles (uniform open knots over
// [0, 1]); it does not cross itself for these seeds.
Crv Wandering(int Order, int Length, bool Rational, bool Spatial, unsigned Seed)
{
    std::mt19937 rng(Seed);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    const CagdPointType ptype = Spatial ? (Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE)
                                        : (Rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE);
    Crv c(BspCrvNew(Length, Order, ptype));
    BspKnotUniformOpen(Length, Order, c->KnotVector);
    for (int i = 0; i < Length; ++i) {
        const double w = Rational ? weight(rng) : 1.0;
        if (Rational)
            c->Points[0][i] = w;
        c->Points[1][i] = w * (4.0 * i / (Length - 1.0) + 0.3 * coord(rng));
        c->Points[2][i] = w * coord(rng);
        if (Spatial)
            c->Points[3][i] = w * coord(rng);
    }
    return c;
}

double Gap(const CagdCrvStruct *A, double T, const CagdCrvStruct *B, double S)
{
    double p[3], q[3];
    CagdCrvEvalToE3(A, T, p);
    CagdCrvEvalToE3(B, S, q);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// Polyline through the points (order 2, uniform open knots).
Crv Polyline(const std::vector<std::vector<double>> &Pts)
{
    const int n = static_cast<int>(Pts.size());
    Crv c(BspCrvNew(n, 2, CAGD_PT_E2_TYPE));
    BspKnotUniformOpen(n, 2, c->KnotVector);
    for (int i = 0; i < n; ++i) {
        c->Points[1][i] = Pts[i][0];
        c->Points[2][i] = Pts[i][1];
    }
    return c;
}

TEST(CrvCrvOverlap, APieceOfACurveGivesOneClusterOnTheOverlap)
{
    struct Case {
        const char *Name;
        int Order;
        bool Rational, Spatial, Reversed, Reshaped;
    } cases[] = {
        {"planar cubic", 4, false, false, false, false},
        {"planar cubic, reversed piece", 4, false, false, true, false},
        {"rational quintic", 6, true, false, false, false},
        {"rational quartic, reversed piece", 5, true, false, true, false},
        {"spatial cubic", 4, false, true, false, false},
        {"planar quartic, piece on another domain and raised", 5, false, false, false, true},
    };
    for (const Case &c : cases) {
        for (VornBType pairs : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(c.Name) + (pairs ? ", piece pairs" : ", whole"));
            Crv a = Wandering(c.Order, 12, c.Rational, c.Spatial, 11u + static_cast<unsigned>(c.Order));
            Crv piece(CagdCrvRegionFromCrv(a.get(), 0.23, 0.71));
            ASSERT_TRUE(piece);
            if (c.Reversed)
                piece.reset(CagdCrvReverse(piece.get()));
            if (c.Reshaped) {
                piece.reset(CagdCrvDegreeRaise(piece.get()));
                ASSERT_TRUE(piece && CagdCrvSetDomain(piece.get(), 3.0, 7.0));
            }
            vorn_test::CapturedMessages messages;
            MvPts pts(MvarCrvCrvInter(a.get(), piece.get(), 1e-6, 1e-12, pairs));
            EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front();
            const auto sols = MvPoints(pts.get());
            ASSERT_EQ(sols.size(), 1u);
            EXPECT_GT(sols[0][0], 0.23);
            EXPECT_LT(sols[0][0], 0.71);
            EXPECT_LT(Gap(a.get(), sols[0][0], piece.get(), sols[0][1]), 1e-10);
        }
    }
}

TEST(CrvCrvOverlap, EachConnectedStretchIsOneClusterAndCrossingsStayPoints)
{
    // A wiggly curve and one that follows it over [0.1, 0.3] and [0.6, 0.85],
    // leaving it far above in between.
    Crv a = Wandering(4, 12, false, false, 3u);
    double p0[3], p1[3];
    CagdCrvEvalToE3(a.get(), 0.3, p0);
    CagdCrvEvalToE3(a.get(), 0.6, p1);
    Crv first(CagdCrvRegionFromCrv(a.get(), 0.1, 0.3)), last(CagdCrvRegionFromCrv(a.get(), 0.6, 0.85));
    Crv detour(BzrCrvNew(4, CAGD_PT_E2_TYPE));
    const double lift[4] = {0.0, 6.0, 6.0, 0.0};
    for (int i = 0; i < 4; ++i) {
        const double f = i / 3.0;
        detour->Points[1][i] = p0[0] + f * (p1[0] - p0[0]);
        detour->Points[2][i] = p0[1] + f * (p1[1] - p0[1]) + lift[i];
    }
    Crv detourBsp(CagdCnvrtBzr2BspCrv(detour.get()));
    first->Pnext = detourBsp.release();
    first->Pnext->Pnext = last.release();
    Crv b(CagdMergeCrvList(first.get(), FALSE));
    ASSERT_TRUE(b);
    double b0, b1;
    CagdCrvDomain(b.get(), &b0, &b1);
    // The x-axis as a cubic of uneven speed, and a polyline that runs along it
    // over x in [1, 2], climbs and crosses it again at x = 2.75.
    Crv axis(BzrCrvNew(4, CAGD_PT_E2_TYPE));
    const double xs[4] = {0.0, 0.5, 3.0, 4.0};
    for (int i = 0; i < 4; ++i) {
        axis->Points[1][i] = xs[i];
        axis->Points[2][i] = 0.0;
    }
    Crv path = Polyline({{1.0, 0.0}, {2.0, 0.0}, {2.5, 1.0}, {3.0, -1.0}});
    for (VornBType pairs : {FALSE, TRUE}) {
        SCOPED_TRACE(pairs ? "piece pairs" : "whole");
        vorn_test::CapturedMessages messages;
        MvPts twice(MvarCrvCrvInter(a.get(), b.get(), 1e-6, 1e-12, pairs));
        const auto sols = MvPoints(twice.get());
        ASSERT_EQ(sols.size(), 2u);
        EXPECT_GT(sols[0][0], 0.1);
        EXPECT_LT(sols[0][0], 0.3);
        EXPECT_GT(sols[1][0], 0.6);
        EXPECT_LT(sols[1][0], 0.85);
        for (const auto &s : sols)
            EXPECT_LT(Gap(a.get(), s[0], b.get(), s[1]), 1e-10);

        MvPts alongAxis(MvarCrvCrvInter(axis.get(), path.get(), 1e-6, 1e-12, pairs));
        const auto axisSols = MvPoints(alongAxis.get());
        ASSERT_EQ(axisSols.size(), 2u);
        double at[2][3];
        for (int i = 0; i < 2; ++i) {
            CagdCrvEvalToE3(axis.get(), axisSols[i][0], at[i]);
            EXPECT_LT(Gap(axis.get(), axisSols[i][0], path.get(), axisSols[i][1]), 1e-10);
        }
        EXPECT_GT(at[0][0], 1.0);
        EXPECT_LT(at[0][0], 2.0);
        EXPECT_NEAR(at[1][0], 2.75, 1e-12);
        EXPECT_TRUE(messages.Messages.empty());
    }
}

} // namespace
