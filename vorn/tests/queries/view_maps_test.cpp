// Angle and view maps of planar curves against closed forms: a parabola,
// whose chords give polynomial maps, two parallel lines, and the rational
// circle, where the chord leaves at half the central angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "misc.h"
#include "user_view_maps.h"
#include "vp.h"

namespace
{

// A B-spline curve of the given order through control points (x, y) over
// knots from Lo to Hi with open ends (one Bezier piece).
CagdCrvStruct *Piece(const std::vector<std::array<double, 2>> &Pts, double Lo, double Hi)
{
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *c = BspCrvNew(n, n, CAGD_PT_E2_TYPE);
    for (int i = 0; i < n; i++) {
        c->Points[1][i] = Pts[i][0];
        c->Points[2][i] = Pts[i][1];
        c->KnotVector[i] = Lo;
        c->KnotVector[n + i] = Hi;
    }
    return c;
}

// y = x^2 with x = t over [-2, 2]: T = (1, 2t), D = (r - t)(1, r + t).
CagdCrvStruct *Parabola()
{
    return Piece({{-2, 4}, {0, -4}, {2, 4}}, -2, 2);
}

double MapAt(const CagdSrfStruct *Map, double t, double r, double *xy = nullptr)
{
    double p[3];
    CagdSrfEvalToE3(Map, t, r, p);
    if (xy != nullptr) {
        xy[0] = p[0];
        xy[1] = p[1];
    }
    return p[2];
}

TEST(ViewMaps, AngleMapOfAParabolaIsTheChordPolynomial)
{
    CagdCrvStruct *c = Parabola();
    // S_0 = (r - t)^2, S_pi/2 = -(r - t)(1 + 2t(r + t)).
    const struct {
        double A, B;
        double (*Expect)(double, double);
    } cases[] = {
        {0.0, 0.0, [](double t, double r) { return (r - t) * (r - t); }},
        {M_PI / 2, M_PI / 2, [](double t, double r) { return -(r - t) * (1 + 2 * t * (r + t)); }},
        // B = A + pi is the same line: the map is S_A alone.
        {M_PI / 2, -M_PI / 2, [](double t, double r) { return -(r - t) * (1 + 2 * t * (r + t)); }},
        {0.0, M_PI / 2, [](double t, double r) { return -(r - t) * (r - t) * (r - t) * (1 + 2 * t * (r + t)); }},
    };
    const double samples[][2] = {{0.5, -1}, {1, 1.5}, {-1.7, 0.3}, {1.9, -1.95}, {0.25, 0.25}};
    for (const auto &k : cases) {
        CagdSrfStruct *map = UserCrvAngleMap(c, k.A, k.B);
        ASSERT_NE(map, nullptr);
        for (const auto &s : samples) {
            double xy[2];
            EXPECT_NEAR(MapAt(map, s[0], s[1], xy), k.Expect(s[0], s[1]), 1e-10)
                << k.A << " " << k.B << " at " << s[0] << ", " << s[1];
            EXPECT_NEAR(xy[0], s[0], 1e-12);
            EXPECT_NEAR(xy[1], s[1], 1e-12);
        }
        CagdSrfFree(map);
    }
    CagdCrvFree(c);
}

TEST(ViewMaps, ExtremeSpansOfTheNormalChordsOfAParabola)
{
    // The normal at (t, t^2) meets the parabola again at r = -(1 + 2t^2) /
    // (2t); r - t = -(1 + 4t^2) / (2t) is extreme at t = +-1/2, r = -+3/2.
    CagdCrvStruct *c = Parabola();
    CagdSrfStruct *map = UserCrvAngleMap(c, M_PI / 2, M_PI / 2);
    ASSERT_NE(map, nullptr);
    VPObjectStruct *pts = UserCrvOMDiagExtreme(c, map, 5);
    ASSERT_NE(pts, nullptr);
    ASSERT_EQ(VPListObjectLength(pts), 2);
    std::vector<std::array<double, 2>> got;
    for (int i = 0; i < 2; i++) {
        const VPObjectStruct *p = VPListObjectGet(pts, i);
        got.push_back({p->U.Pt[0], p->U.Pt[1]});
        EXPECT_EQ(p->U.Pt[2], 0.0);
    }
    std::sort(got.begin(), got.end());
    EXPECT_NEAR(got[0][0], -0.5, 1e-9);
    EXPECT_NEAR(got[0][1], 1.5, 1e-9);
    EXPECT_NEAR(got[1][0], 0.5, 1e-9);
    EXPECT_NEAR(got[1][1], -1.5, 1e-9);
    VPFreeObject(pts);
    // At most |N| of them.
    pts = UserCrvOMDiagExtreme(c, map, -1);
    ASSERT_NE(pts, nullptr);
    EXPECT_EQ(VPListObjectLength(pts), 1);
    VPFreeObject(pts);
    CagdSrfFree(map);
    CagdCrvFree(c);
}

TEST(ViewMaps, WedgeBetweenTwoParallelLines)
{
    // From (t, 0) looking at (r, 1): T = (1, 0), D = (r - t, 1); the sight
    // line is at 45 degrees where r - t = 1, at 135 where r - t = -1, and the
    // map S_45 S_135 = ((r - t)^2 - 1) / 2 is negative between.
    CagdCrvStruct *seen = Piece({{-2, 1}, {2, 1}}, -2, 2), *from = Piece({{0, 0}, {1, 0}}, 0, 1);
    VPObjectStruct *map = UserCrvViewMap(from, seen, M_PI / 4, 3 * M_PI / 4, 0);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(VP_IS_SRF_OBJ(map));
    for (const auto &s : {std::array<double, 2>{0.5, 1}, {0, -2}, {1, 1.5}, {0.3, 0.3}})
        EXPECT_NEAR(MapAt(map->U.Srfs, s[0], s[1]), 0.5 * ((s[1] - s[0]) * (s[1] - s[0]) - 1), 1e-12);
    VPFreeObject(map);

    VPObjectStruct *lines = UserCrvViewMap(from, seen, M_PI / 4, 3 * M_PI / 4, 1);
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(VP_IS_POLYLINE_OBJ(lines));
    int count = 0, above = 0;
    for (const VPPolygonStruct *pl = lines->U.Pl; pl != nullptr; pl = pl->Pnext, count++) {
        double tmin = 1e9, tmax = -1e9;
        const double side = pl->PVertex->Coord[1] - pl->PVertex->Coord[0] > 0 ? 1 : -1;
        above += side > 0;
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            EXPECT_NEAR(v->Coord[1] - v->Coord[0], side, 1e-9);
            tmin = std::min(tmin, v->Coord[0]);
            tmax = std::max(tmax, v->Coord[0]);
        }
        EXPECT_NEAR(tmin, 0.0, 1e-9);
        EXPECT_NEAR(tmax, 1.0, 1e-9);
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(above, 1);
    VPFreeObject(lines);
    CagdCrvFree(seen);
    CagdCrvFree(from);
}

TEST(ViewMaps, ChordsOfTheRationalCircleLeaveAtHalfTheCentralAngle)
{
    // A chord leaves the counter-clockwise circle at half the central angle
    // it spans: at 45 degrees for a quarter of the circle.
    const double centre[3] = {0.5, -0.25, 0};
    CagdCrvStruct *circ = BspCrvCreateCircle(centre, 2);
    VPObjectStruct *lines = UserCrvViewMap(circ, circ, M_PI / 4, M_PI / 4, 1);
    ASSERT_NE(lines, nullptr);
    int quarter = 0;
    for (const VPPolygonStruct *pl = lines->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            double p[3], q[3];
            CagdCrvEvalToE3(circ, v->Coord[0], p);
            CagdCrvEvalToE3(circ, v->Coord[1], q);
            const double a = std::atan2(p[1] - centre[1], p[0] - centre[0]),
                         b = std::atan2(q[1] - centre[1], q[0] - centre[0]);
            const double delta = std::remainder(b - a, 2 * M_PI);
            if (std::hypot(q[0] - p[0], q[1] - p[1]) < 1e-6)
                continue; // the diagonal, where the chord vanishes
            EXPECT_NEAR(delta, M_PI / 2, 1e-8);
            quarter++;
        }
    EXPECT_GT(quarter, 20);
    // The map's sign: negative for chords spanning less than a quarter.
    VPObjectStruct *map = UserCrvViewMap(circ, circ, M_PI / 4, M_PI / 4, 0);
    ASSERT_NE(map, nullptr);
    double t0, t1;
    CagdCrvDomain(circ, &t0, &t1);
    const double t = t0 + 0.1 * (t1 - t0), r = t0 + 0.15 * (t1 - t0);
    double p[3], q[3];
    CagdCrvEvalToE3(circ, t, p);
    CagdCrvEvalToE3(circ, r, q);
    const double delta = std::remainder(std::atan2(q[1] - centre[1], q[0] - centre[0]) -
                                            std::atan2(p[1] - centre[1], p[0] - centre[0]),
                                        2 * M_PI);
    ASSERT_GT(delta, 0);
    EXPECT_LT(delta, M_PI / 2);
    EXPECT_LT(MapAt(map->U.Srfs, t, r), 0.0);
    VPFreeObject(map);
    VPFreeObject(lines);
    CagdCrvFree(circ);
}

TEST(ViewMaps, MissingCurvesAreRefused)
{
    EXPECT_EQ(UserCrvAngleMap(nullptr, 0, 0), nullptr);
    EXPECT_EQ(UserCrvViewMap(nullptr, nullptr, 0, 0, 0), nullptr);
    CagdCrvStruct *c = Parabola();
    EXPECT_EQ(UserCrvOMDiagExtreme(c, nullptr, 1), nullptr);
    CagdCrvFree(c);
}

} // namespace
