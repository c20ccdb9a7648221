// Circles and arcs against the circle equation, and arc lengths against
// closed forms.
#include <cmath>

#include <gtest/gtest.h>

#include "cagd.h"
#include "crv_test_support.h"

using vorn_test::Crv;

namespace {

// Largest |distance to Center - Radius| at 1000 parameters, with the points'
// Z checked against the centre's plane.
double RadiusError(const CagdCrvStruct *C, const double Center[3], double Radius)
{
    // The running maximum covers both the in-plane radius error and the Z offset, so one returned
    // number bounds the two.
    double a, b, worst = 0.0;
    CagdCrvDomain(C, &a, &b);
    // Dividing by 999 and not 1000 puts the last of the 1000 samples on the domain end b.
    for (int i = 0; i < 1000; ++i) {
        double p[3];
        // A failed evaluation yields INFINITY, which fails the callers' EXPECT_LT whatever the
        // bound.
        if (!vorn_test::EvalE3(C, a + (b - a) * i / 999.0, p))
            return INFINITY;
        worst = std::max(worst, std::fabs(std::hypot(p[0] - Center[0], p[1] - Center[1]) - Radius));
        worst = std::max(worst, std::fabs(p[2] - Center[2]));
    }
    return worst;
}

// The result is in degrees within atan2's range of -180 to 180, so callers have to compare angles
// modulo 360. Z is ignored.
double AngleAt(const CagdCrvStruct *C, double t, const double Center[3])
{
    double p[3];
    vorn_test::EvalE3(C, t, p);
    return std::atan2(p[1] - Center[1], p[0] - Center[0]) * 180.0 / M_PI;
}

} // namespace

TEST(CrvCircle, UnitCircleIsExactAndClosed)
{
    Crv circle(BspCrvCreateUnitCircle());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->PType, CAGD_PT_P3_TYPE);
    EXPECT_EQ(circle->Order, 3);
    // Four quadratic quarter arcs share their joints: 2 * 4 + 1 = 9 points.
    EXPECT_EQ(circle->Length, 9);
    const double origin[3] = {0, 0, 0};
    EXPECT_LT(RadiusError(circle.get(), origin, 1.0), 1e-12);
    // Quarter parameters land on the axes.
    const double expected[5][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    // Quarters are exact in binary, so the parameter adds no rounding of its own and 1e-15 is a
    // fair bound.
    for (int q = 0; q <= 4; ++q) {
        double p[3];
        ASSERT_TRUE(vorn_test::EvalE3(circle.get(), q / 4.0, p));
        EXPECT_NEAR(p[0], expected[q][0], 1e-15);
        EXPECT_NEAR(p[1], expected[q][1], 1e-15);
    }
    EXPECT_NEAR(CagdCrvArcLength(circle.get(), 1e-12), 2.0 * M_PI, 1e-9);
}

TEST(CrvCircle, CirclesAndArcsLieOnTheirCircle)
{
    const double center[3] = {1.5, -2.0, 0.75};
    Crv circle(BspCrvCreateCircle(center, 2.5));
    ASSERT_TRUE(circle);
    EXPECT_LT(RadiusError(circle.get(), center, 2.5), 1e-12);

    // Sweep is the counter-clockwise angle from Start to End in degrees. Spans is the number of
    // pieces of at most 90 degrees that cover it, so 190 degrees takes 3 and 345 takes 4.
    struct Row {
        double Start, End, Sweep;
        int Spans;
    };
    const Row rows[] = {
        {0, 90, 90, 1}, {30, 100, 70, 1}, {10, 200, 190, 3}, {-45, 300, 345, 4},
        {300, 60, 120, 2}, // wraps past 360
        {45, 45, 360, 4},  // equal angles: the full circle
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Start);
        Crv arc(CagdCrvCreateArc(center, 2.5, row.Start, row.End));
        ASSERT_TRUE(arc);
        // Each quadratic piece adds two points to the first one: a sweep of 190 degrees has 3
        // spans and 7 points.
        EXPECT_EQ(arc->Length, 2 * row.Spans + 1);
        EXPECT_LT(RadiusError(arc.get(), center, 2.5), 1e-12);
        // std::remainder folds the difference to the nearest multiple of 360. An end angle of 300
        // comes back from atan2 as -60, and -60 - 300 = -360 leaves 0.
        EXPECT_NEAR(std::remainder(AngleAt(arc.get(), 0.0, center) - row.Start, 360.0), 0.0, 1e-9);
        EXPECT_NEAR(std::remainder(AngleAt(arc.get(), 1.0, center) - row.End, 360.0), 0.0, 1e-9);
        // Radius times sweep in radians. The wrapping row 300 to 60 gives 2.5 * 120 * pi / 180,
        // about 5.236, which also tells its arc from the complementary one of 240 degrees.
        EXPECT_NEAR(CagdCrvArcLength(arc.get(), 1e-12), 2.5 * row.Sweep * M_PI / 180.0, 1e-9);
    }
}

TEST(CrvCircle, BezierArcThroughStartAndEnd)
{
    const double center[3] = {1, 1, 1};
    // A tilted plane: start and end both at distance 2 from the centre.
    const double start[3] = {3, 1, 1};
    // The offset from the centre is (0, sqrt 2, sqrt 2), of length 2 and perpendicular to the
    // start's offset (2, 0, 0). The arc is therefore a quarter circle, of length 2 * pi / 2.
    const double end[3] = {1, 1 + std::sqrt(2.0), 1 + std::sqrt(2.0)};
    Crv arc(BzrCrvCreateArc(start, center, end));
    ASSERT_TRUE(arc && CAGD_IS_BEZIER_CRV(arc.get()));
    double p[3];
    for (int i = 0; i <= 100; ++i) {
        ASSERT_TRUE(vorn_test::EvalE3(arc.get(), i / 100.0, p));
        // The distance is taken in all three coordinates because RadiusError measures the radius
        // in XY only and expects a constant Z, which a tilted arc does not have.
        const double d[3] = {p[0] - 1, p[1] - 1, p[2] - 1};
        EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 2.0, 1e-12);
    }
    ASSERT_TRUE(vorn_test::EvalE3(arc.get(), 1.0, p));
    EXPECT_LT(vorn_test::Dist(p, end), 1e-15);
    EXPECT_NEAR(CagdCrvArcLength(arc.get(), 1e-12), 2.0 * M_PI / 2.0, 1e-9);
}

TEST(CrvCircle, PolynomialCircleStaysWithinItsDocumentedError)
{
    Crv circle(BspCrvCreateUnitPCircle());
    ASSERT_TRUE(circle);
    EXPECT_FALSE(CAGD_IS_RATIONAL_PT(circle->PType));
    const double origin[3] = {0, 0, 0};
    const double error = RadiusError(circle.get(), origin, 1.0);
    EXPECT_LT(error, 2.8e-4);
    EXPECT_GT(error, 1e-5); // an approximation, not the circle itself
    // C1 at the quarter joints.
    for (int q = 1; q < 4; ++q) {
        double before[3], after[3];
        // The samples sit 1e-9 to either side of the joint, so each comes from a different piece.
        // With a second derivative near (2 pi)^2, a smooth tangent drifts only about 8e-8 between
        // them, well below the 1e-6 allowed.
        ASSERT_TRUE(CagdCrvTangentToData(circle.get(), q / 4.0 - 1e-9, FALSE, before));
        ASSERT_TRUE(CagdCrvTangentToData(circle.get(), q / 4.0 + 1e-9, FALSE, after));
        EXPECT_LT(vorn_test::Dist(before, after), 1e-6);
    }
}

TEST(CrvArcLength, PolygonBoundsTheLengthOfPolynomialCurves)
{
    // A straight cubic with uneven points: arc length = chord, polygon longer.
    Crv line(BzrCrvNew(4, CAGD_PT_E2_TYPE));
    ASSERT_TRUE(line);
    // The polygon steps 2, -1, 2 and so covers 5 units of X against a chord of 3, hence the factor
    // 5/3. The curve itself never turns back: x'(t) = 6 - 18t + 18t^2 has its minimum, 1.5, at t =
    // 0.5, so its arc length equals the chord.
    const double xs[4] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        line->Points[1][i] = xs[i];
        line->Points[2][i] = 0.5 * xs[i];
    }
    const double chord = std::hypot(3.0, 1.5);
    EXPECT_NEAR(CagdCrvArcLength(line.get(), 1e-12), chord, 1e-9);
    EXPECT_NEAR(CagdCrvArcLenPoly(line.get()), 5.0 * chord / 3.0, 1e-12);

    for (unsigned seed = 1; seed <= 5; ++seed) {
        Crv crv = vorn_test::RandomBspCrv(4, 8, false, vorn_test::EndCond::Periodic, seed);
        ASSERT_TRUE(crv);
        const double length = CagdCrvArcLength(crv.get(), 1e-10);
        EXPECT_GT(length, 0.0);
        // A polynomial curve is never longer than its control polygon. The curves here are
        // non-rational for that reason.
        EXPECT_LE(length, CagdCrvArcLenPoly(crv.get()));
        // Agrees with a fine polyline (which is shorter, by O(h^2)).
        double a, b, prev[3], p[3], polyline = 0.0;
        vorn_test::Domain(crv.get(), a, b);
        vorn_test::EvalE3(crv.get(), a, prev);
        for (int i = 1; i <= 20000; ++i) {
            vorn_test::EvalE3(crv.get(), a + (b - a) * i / 20000.0, p);
            polyline += vorn_test::Dist(prev, p);
            std::copy(p, p + 3, prev);
        }
        EXPECT_NEAR(length, polyline, 1e-6 * length);
        // Chords between points on the curve cannot add up to more than the curve, so the sum
        // approaches the length from below.
        EXPECT_GE(length, polyline);
    }
}
