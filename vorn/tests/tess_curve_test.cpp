// Curves to polylines: the tolerance holds between the vertices, uniform
// counts follow the documented spread, knots stay vertices.
#include <gtest/gtest.h>

#include <cmath>

#include "freeform_test_support.h"
#include "tess_test_support.h"

using namespace tess_test;

// Each tolerance gets a fresh polyline, and the largest gap between chord and arc is measured
// against it from both sides, so a tessellation that is too coarse fails and so does one that
// splits far more than it needs.
TEST(TessCurve, CirclePolylineRespectsItsTolerance)
{
    const double centre[3] = {1.0, 2.0, 0.0};
    const double r = 3.0;
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, r);
    ASSERT_NE(circle, nullptr);
    for (double tol : {0.1, 0.01, 0.001}) {
        SCOPED_TRACE(tol);
        // TRUE as the last argument makes the number a distance tolerance. The uniform cases
        // further down pass FALSE, and the same argument is then a number of samples.
        VPPolygonStruct *pl = CagdCrv2Polyline(circle, tol, TRUE);
        ASSERT_NE(pl, nullptr);
        EXPECT_EQ(pl->Pnext, nullptr);
        const auto v = Vertices(pl);
        double worst = 0.0;
        for (size_t k = 0; k < v.size(); ++k) {
            const double *p = v[k]->Coord;
            EXPECT_NEAR(std::hypot(p[0] - centre[0], p[1] - centre[1]), r, 1e-9);
            // The last vertex is still checked for its radius above, but no chord starts there, so
            // the loop must stop before it reads v[k + 1].
            if (k + 1 == v.size())
                break;
            const double *q = v[k + 1]->Coord;
            // The chord's midpoint is its farthest point from the arc.
            const double mx = 0.5 * (p[0] + q[0]) - centre[0], my = 0.5 * (p[1] + q[1]) - centre[1];
            // For a quarter chord of this circle, from (4, 2) to (1, 5), the midpoint is (1.5,
            // 1.5) from the centre, a distance of 2.121, so the gap is 3 - 2.121 = 0.879.
            worst = std::max(worst, r - std::hypot(mx, my));
        }
        EXPECT_LE(worst, tol);
        // Not needlessly fine either: the chords' sagitta is at least a tenth of it.
        EXPECT_GT(worst, tol / 10.0);
        // A closed curve ends with a vertex that repeats the first one.
        EXPECT_NEAR(Dist(v.front()->Coord, v.back()->Coord), 0.0, 1e-12);
        VPFreePolygonList(pl);
    }
    CagdCrvFree(circle);
}

// A cubic over the spans [0, .25], [.25, .5], [.5, 1].
TEST(TessCurve, UniformSamplesSpreadOverSpansAndKeepKnots)
{
    // Six control points of order 4 need 6 + 4 = 10 knots. The fourfold knots at both ends clamp
    // the curve to its end points.
    CagdCrvStruct *crv = BspCrvNew(6, 4, CAGD_PT_E3_TYPE);
    const double kv[10] = {0, 0, 0, 0, 0.25, 0.5, 1, 1, 1, 1};
    for (int i = 0; i < 10; ++i)
        crv->KnotVector[i] = kv[i];
    for (int i = 0; i < 6; ++i) {
        crv->Points[1][i] = i;
        crv->Points[2][i] = (i % 2) * 2.0;
        crv->Points[3][i] = 0.0;
    }
    // One sample is fewer than the three spans, so each span still gets its one segment. The
    // requests for 8 and 20 are met exactly.
    const struct {
        double Samples;
        int Segments;
    } cases[] = {{1, 3}, {8, 8}, {20, 20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Samples);
        VPPolygonStruct *pl = CagdCrv2Polyline(crv, c.Samples, FALSE);
        ASSERT_NE(pl, nullptr);
        const auto v = Vertices(pl);
        EXPECT_EQ(static_cast<int>(v.size()) - 1, c.Segments);
        for (double knot : {0.25, 0.5}) {
            double p[3];
            // The point at the knot comes from evaluating the curve itself, so the check does not
            // depend on which vertex index the knot lands on.
            ASSERT_TRUE(CagdCrvEvalToE3(crv, knot, p));
            double nearest = 1e300;
            for (const VPVertexStruct *vx : v)
                nearest = std::min(nearest, Dist(vx->Coord, p));
            EXPECT_LT(nearest, 1e-12);
        }
        VPFreePolygonList(pl);
    }
    CagdCrvFree(crv);
}

TEST(TessCurve, LinearCurveAndControlPolygonKeepTheirPoints)
{
    // A curve of order 2 is its own control polygon, so 1 and 50 samples must give the same five
    // vertices with no points added along the straight pieces.
    CagdCrvStruct *line = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 5; ++i) {
        line->Points[1][i] = i;
        line->Points[2][i] = i * i;
    }
    for (double samples : {1.0, 50.0}) {
        VPPolygonStruct *pl = CagdCrv2Polyline(line, samples, FALSE);
        ASSERT_NE(pl, nullptr);
        const auto v = Vertices(pl);
        // The size is asserted, not just expected, because the loop below indexes all five
        // vertices.
        ASSERT_EQ(v.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(v[static_cast<size_t>(i)]->Coord[0], i);
            EXPECT_DOUBLE_EQ(v[static_cast<size_t>(i)]->Coord[1], i * i);
        }
        VPFreePolygonList(pl);
    }
    const double origin[3] = {0, 0, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(origin, 1.0);
    VPPolygonStruct *ctl = CagdCrv2CtrlPoly(circle);
    ASSERT_NE(ctl, nullptr);
    const auto v = Vertices(ctl);
    ASSERT_EQ(v.size(), 9u);
    // Euclidean control points: the corner points of the square about the circle.
    EXPECT_NEAR(v[1]->Coord[0], 1.0, 1e-12);
    EXPECT_NEAR(v[1]->Coord[1], 1.0, 1e-12);
    VPFreePolygonList(ctl);
    CagdCrvFree(circle);
    CagdCrvFree(line);
}

TEST(TessCurve, BadInputIsReported)
{
    vorn_test::LibErrorRecorder rec;
    EXPECT_EQ(CagdCrv2Polyline(nullptr, 10, FALSE), nullptr);
    EXPECT_EQ(CagdCrv2CtrlPoly(nullptr), nullptr);
    const double origin[3] = {0, 0, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(origin, 1.0);
    EXPECT_EQ(CagdCrv2Polyline(circle, -1.0, TRUE), nullptr);
    // Three bad calls, one report each: null curve, null control polygon source, negative
    // tolerance. Building the valid circle in between must add none.
    EXPECT_EQ(rec.Errors.size(), 3u);
    CagdCrvFree(circle);
}
