// Distances from a line to boxes, polygons and polylines, as object picking
// measures them: the hit, the point, the line parameter and the curve parameter.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "misc.h"
#include "user.h"

namespace {

using Pt = std::vector<double>;

// A polygon (or polyline) through Points, as a ring; UVs (first values) when given.
VPPolygonStruct *MakePoly(const std::vector<Pt> &Points, VPPolygonStruct *Pnext = nullptr,
                          const std::vector<double> &UFirst = {})
{
    // Links the vertices in the order given and then closes them into a circle, so Points must
    // hold at least one point: the closing step writes through the last vertex. When UFirst is
    // used it needs one value per point.
    VPVertexStruct *first = nullptr, *last = nullptr;
    for (size_t i = 0; i < Points.size(); ++i) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        for (int k = 0; k < 3; ++k)
            v->Coord[k] = Points[i][k];
        if (!UFirst.empty())
            AttrIDSetUVAttrib(&v->Attr, 660, UFirst[i], 0.0);
        (last != nullptr ? last->Pnext : first) = v;
        last = v;
    }
    // The ring is closed even for an open polyline; whether the edge from last to first counts is
    // left to the option passed to the distance query.
    last->Pnext = first;
    return VPAllocPolygon(0, first, Pnext);
}

// Unit square in the plane z = Z, starting at the origin and running along y = 0 first. The order
// matters to the tests: the closing edge, from vertex 3 to vertex 0, is the side x = 0.
VPPolygonStruct *Square(double Z, VPPolygonStruct *Pnext = nullptr)
{
    return MakePoly({{0, 0, Z}, {1, 0, Z}, {1, 1, Z}, {0, 1, Z}}, Pnext);
}

TEST(MinDistBBox, LineToUnitBox)
{
    const double box[2][3] = {{0, 0, 0}, {1, 1, 1}};
    // P is a point on the line and D its direction, which need not have unit length.
    struct Row {
        const char *What;
        Pt P, D;
        double Expected;
    };
    const double r2 = std::sqrt(2.0);
    // The expected values follow from how far the line stays outside the box on each axis.
    // Parallel to the far edge, x and z both exceed 1 by 2, giving 2 * sqrt(2); the line across
    // keeps x + y = 4, so it passes the edge at (1, 1) at 2 / sqrt(2) = sqrt(2).
    const Row rows[] = {
        {"through the centre", {0.5, 0.5, -3}, {0, 0, 1}, 0.0},
        {"along the diagonal", {-1, -1, -1}, {1, 1, 1}, 0.0},
        {"grazing a face", {1, -2, 0.5}, {0, 1, 0}, 0.0},
        {"starting beyond, pointing away: still the same line", {0.5, 0.5, 5}, {0, 0, 1}, 0.0},
        {"beside a face", {2, -4, 0.5}, {0, 1, 0}, 1.0},
        {"parallel to an edge", {0, 2, 2}, {1, 0, 0}, r2},
        {"across, past an edge", {2, 2, 0}, {1, -1, 0}, r2},
        {"parallel to a far edge", {3, 0.5, 3}, {0, 1, 0}, 2.0 * r2},
        {"parallel to a face", {0, 0, 3}, {1, 1, 0}, 2.0},
        {"a point above a face (zero direction)", {0.5, 0.5, 3}, {0, 0, 0}, 2.0},
    };
    for (const Row &r : rows)
        EXPECT_NEAR(UserMinDistLineBBox(r.P.data(), r.D.data(), box), r.Expected, 1e-12) << r.What;

    // Skew lines against a second method: the distance to a convex box is a
    // convex function of the line parameter, minimised by ternary search.
    VornRandomInit(11);
    for (int i = 0; i < 40; ++i) {
        Pt p(3), d(3);
        for (int k = 0; k < 3; ++k) {
            p[k] = VornRandom(-3.0, 4.0);
            d[k] = VornRandom(-1.0, 1.0);
        }
        // Distance from the point at t to the unit box: an axis adds only what lies outside [0,
        // 1], so 1.5 adds 0.5, -2 adds 2 and 0.3 adds nothing.
        auto distAt = [&](double t) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) {
                const double x = p[k] + t * d[k];
                const double out = x < 0.0 ? -x : (x > 1.0 ? x - 1.0 : 0.0);
                sum += out * out;
            }
            return std::sqrt(sum);
        };
        // The search can only find a minimum inside this interval. Each step keeps two thirds of
        // it, so 300 steps shrink it to rounding level. Where the line crosses the box the
        // distance is flat at zero, and a tie still leaves part of that stretch inside.
        double lo = -200.0, hi = 200.0;
        for (int step = 0; step < 300; ++step) {
            const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
            if (distAt(m1) < distAt(m2))
                hi = m2;
            else
                lo = m1;
        }
        EXPECT_NEAR(UserMinDistLineBBox(p.data(), d.data(), box), distAt(0.5 * (lo + hi)), 1e-9)
            << "line " << i;
    }

    // Minimum above maximum on every axis marks a box that holds nothing, for which the distance
    // is infinite.
    const double empty[2][3] = {{1, 1, 1}, {0, 0, 0}};
    const Pt p = {0, 0, 0}, d = {1, 0, 0};
    EXPECT_EQ(UserMinDistLineBBox(p.data(), d.data(), empty), VORN_INFINITY);
}

TEST(MinDistPolygons, HitGivesPolygonPointAndParameter)
{
    // The parameter counts in lengths of d, not in distance: from z = -1 with a step of 2, the
    // plane z = 0 is reached at t = 0.5.
    VPPolygonStruct *square = Square(0.0);
    const Pt p = {0.25, 0.5, -1.0}, d = {0.0, 0.0, 2.0};
    VPPolygonStruct *hit = nullptr;
    double point[3], t = 0.0;
    EXPECT_EQ(UserMinDistLinePolygonList(p.data(), d.data(), square, &hit, point, &t), 0.0);
    EXPECT_EQ(hit, square);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(point[0], 0.25);
    EXPECT_DOUBLE_EQ(point[1], 0.5);
    EXPECT_DOUBLE_EQ(point[2], 0.0);
    VPFreePolygonList(square);

    // Of two pierced polygons the one further along the line is reported.
    VPPolygonStruct *top = Square(1.0);
    // The nearer square heads the list, so stopping at the first hit would give t = 0.5 instead of
    // 1.
    VPPolygonStruct *stack = Square(0.0, top);
    EXPECT_EQ(UserMinDistLinePolygonList(p.data(), d.data(), stack, &hit, point, &t), 0.0);
    EXPECT_EQ(hit, top);
    EXPECT_DOUBLE_EQ(t, 1.0);
    VPFreePolygonList(stack);
}

TEST(MinDistPolygons, MissGivesNearestApproach)
{
    VPPolygonStruct *square = Square(0.0);
    VPPolygonStruct *hit = nullptr;
    double point[3], t = 0.0;
    // The line runs at x = 2, one unit beside the edge x = 1, and is level with the square at t =
    // 1.
    const Pt p = {2.0, 0.5, -1.0}, d = {0.0, 0.0, 1.0};
    EXPECT_DOUBLE_EQ(UserMinDistLinePolygonList(p.data(), d.data(), square, &hit, point, &t), 1.0);
    EXPECT_EQ(hit, square);
    EXPECT_DOUBLE_EQ(point[0], 1.0);
    EXPECT_DOUBLE_EQ(point[1], 0.5);
    EXPECT_DOUBLE_EQ(point[2], 0.0);
    EXPECT_DOUBLE_EQ(t, 1.0);
    VPFreePolygonList(square);

    // Through the notch of an L shape: not a hit; the nearest edges are 0.25 away.
    VPPolygonStruct *ell =
        MakePoly({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
    // The point (1.5, 1.25) lies within both the bounding box and the convex hull of the L, so
    // only a test of the true outline sees a miss. The edge y = 1 is 0.25 away, the edge x = 1 is
    // 0.5.
    const Pt notch = {1.5, 1.25, 3.0}, down = {0.0, 0.0, -1.0};
    EXPECT_DOUBLE_EQ(UserMinDistLinePolygonList(notch.data(), down.data(), ell, &hit, point, &t),
                     0.25);
    const Pt inside = {0.5, 1.5, 3.0};
    EXPECT_EQ(UserMinDistLinePolygonList(inside.data(), down.data(), ell, &hit, point, &t), 0.0);
    EXPECT_DOUBLE_EQ(t, 3.0);
    VPFreePolygonList(ell);

    hit = square; // any value: an empty list clears it
    EXPECT_EQ(UserMinDistLinePolygonList(p.data(), d.data(), nullptr, &hit, point, &t),
              VORN_INFINITY);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(t, VORN_INFINITY);
}

TEST(MinDistPolylines, DistanceAndCurveParameter)
{
    // Open L: (0,0,0) - (1,0,0) - (1,1,0), its vertices at curve parameters 0, 0.5, 1.
    const std::vector<Pt> ell = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    VPPolygonStruct *withUV = MakePoly(ell, nullptr, {0.0, 0.5, 1.0});
    VPPolygonStruct *plain = MakePoly(ell);
    const Pt down = {0.0, 0.0, -1.0};
    struct Row {
        const char *What;
        Pt P;
        double Dist, WithUV, WithoutUV;
        Pt Near;
    };
    // Without UVs the parameter is the segment's index plus the fraction along it; with UVs it is
    // interpolated between the values at the segment's ends. Halfway up the second segment that
    // gives 1 + 0.5 = 1.5 and (0.5 + 1) / 2 = 0.75. Past the end, the nearest point stays at the
    // last vertex.
    const Row rows[] = {
        {"crossing the first segment", {0.4, 0.0, 1.0}, 0.0, 0.2, 0.4, {0.4, 0.0, 0.0}},
        {"beside the second segment", {1.5, 0.5, 1.0}, 0.5, 0.75, 1.5, {1.0, 0.5, 0.0}},
        {"beyond the last vertex", {1.0, 3.0, 2.0}, 2.0, 1.0, 2.0, {1.0, 1.0, 0.0}},
    };
    for (const Row &r : rows) {
        VPPolygonStruct *hit = nullptr;
        // Starts at a value no row expects, so a call that leaves it unset fails.
        double near[3], param = -1.0;
        EXPECT_NEAR(UserMinDistLinePolylineList(r.P.data(), down.data(), withUV,
                                                USER_MIN_DIST_OPEN_POLYLINES, &hit, near, &param),
                    r.Dist, 1e-12)
            << r.What;
        EXPECT_EQ(hit, withUV);
        EXPECT_NEAR(param, r.WithUV, 1e-6) << r.What; // UVs are stored as floats
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(near[k], r.Near[k], 1e-12) << r.What;
        // The hit and the nearest point are optional outputs and may be null.
        UserMinDistLinePolylineList(r.P.data(), down.data(), plain, USER_MIN_DIST_OPEN_POLYLINES,
                                    nullptr, nullptr, &param);
        EXPECT_NEAR(param, r.WithoutUV, 1e-12) << r.What;
    }
    VPFreePolygon(withUV);
    VPFreePolygon(plain);
}

TEST(MinDistPolylines, ClosingEdgeAndPointLists)
{
    VPPolygonStruct *square = Square(0.0);
    const Pt nearClosing = {0.2, 0.4, 1.0}, down = {0.0, 0.0, -1.0};
    double param = 0.0;
    // Open, the square's last side (x = 0) is missing: the side y = 0 is nearest.
    EXPECT_NEAR(UserMinDistLinePolylineList(nearClosing.data(), down.data(), square,
                                            USER_MIN_DIST_OPEN_POLYLINES, nullptr, nullptr,
                                            &param),
                0.4, 1e-12);
    EXPECT_NEAR(UserMinDistLinePolylineList(nearClosing.data(), down.data(), square,
                                            USER_MIN_DIST_CLOSED_POLYLINES, nullptr, nullptr,
                                            &param),
                0.2, 1e-12);
    // Vertex 3 is (0, 1) and the nearest point (0, 0.4), so the fraction along the closing edge is
    // 0.6, added to the index 3.
    EXPECT_NEAR(param, 3.6, 1e-12) << "from vertex 3 back toward vertex 0";

    double near[3];
    VPPolygonStruct *hit = nullptr;
    // As a point list only the vertices count, not the sides between them. Vertex 0 at the origin
    // is nearest, 0.2 away in x and 0.4 in y, and its index is the parameter.
    EXPECT_NEAR(UserMinDistLinePolylineList(nearClosing.data(), down.data(), square,
                                            USER_MIN_DIST_POINT_LIST, &hit, near, &param),
                std::sqrt(0.04 + 0.16), 1e-12);
    EXPECT_EQ(param, 0.0);
    EXPECT_EQ(near[1], 0.0);
    VPFreePolygon(square);

    // An empty list overwrites the results of the call before: the hit becomes null and the
    // parameter infinite.
    EXPECT_EQ(UserMinDistLinePolylineList(nearClosing.data(), down.data(), nullptr,
                                          USER_MIN_DIST_OPEN_POLYLINES, &hit, near, &param),
              VORN_INFINITY);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(param, VORN_INFINITY);
}

} // namespace
