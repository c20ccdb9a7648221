// Points of lines and circles, common tangents, barycentric coordinates, the
// equilateral-triangle map, hulls and minimal spanning shapes, against closed
// forms and the defining properties.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geom_elementary.h"
#include "geom_hulls.h"

namespace elementary_geometry_test
{

// Small geometric routines are checked on inputs with a known answer, or by testing the property
// that defines the answer: perpendicularity, tangency, or holding every point. Results come back
// through arrays owned by the caller, while the return value tells whether an answer exists, so
// each test also feeds input that has to be refused. Dist serves as the common measure between
// computed and expected points. The larger random inputs use fixed seeds and are judged by
// properties alone.
double Dist(const double *A, const double *B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

TEST(ElementaryLines, NearestPointsAndDistancesOfLines)
{
    // A line is passed as a point on it and a direction.
    const double origin[3] = {0, 0, 0}, xAxis[3] = {1, 0, 0};
    const double p[3] = {0, 1, 0}, along[3] = {0, 0, 1};
    EXPECT_NEAR(GMDistLineLine(origin, xAxis, p, along), 1.0, 1e-15);
    // The 9s differ from the expected zeros, so parameters left unwritten would fail the checks.
    double a[3], b[3], t1 = 9, t2 = 9;
    ASSERT_TRUE(GM2PointsFromLineLine(origin, xAxis, p, along, a, &t1, b, &t2));
    EXPECT_LT(Dist(a, origin), 1e-15);
    EXPECT_LT(Dist(b, p), 1e-15);
    EXPECT_NEAR(t1, 0.0, 1e-15);
    EXPECT_NEAR(t2, 0.0, 1e-15);
    // Skew lines by hand: (t, 0, 0) and (2, 3 + s, 5 + s) are nearest where
    // 2 - t = 0 and (3 + s) + (5 + s) = 0, at (2, 0, 0) and (2, -1, 1).
    const double far[3] = {2, 3, 5}, diagonal[3] = {0, 1, 1};
    ASSERT_TRUE(GM2PointsFromLineLine(origin, xAxis, far, diagonal, a, &t1, b, &t2));
    const double nearOnX[3] = {2, 0, 0}, nearOnDiagonal[3] = {2, -1, 1};
    EXPECT_LT(Dist(a, nearOnX), 1e-14);
    EXPECT_LT(Dist(b, nearOnDiagonal), 1e-14);
    // Parameters count multiples of the direction as given, not lengths: s = -4 takes (2, 3, 5) to
    // (2, -1, 1), although the direction is sqrt(2) long.
    EXPECT_NEAR(t1, 2.0, 1e-14);
    EXPECT_NEAR(t2, -4.0, 1e-14);
    // Skew lines off the axes: the joining segment is perpendicular to both.
    const double q1[3] = {1, 2, 3}, d1[3] = {1, -1, 2}, q2[3] = {-2, 0, 1}, d2[3] = {0, 3, 1};
    // Either parameter output may be null when only the points are wanted.
    ASSERT_TRUE(GM2PointsFromLineLine(q1, d1, q2, d2, a, nullptr, b, nullptr));
    // The shortest joining segment is perpendicular to both lines, so its dot product with each
    // direction must vanish.
    const double w[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    EXPECT_NEAR(w[0] * d1[0] + w[1] * d1[1] + w[2] * d1[2], 0.0, 1e-12);
    EXPECT_NEAR(w[0] * d2[0] + w[1] * d2[1] + w[2] * d2[2], 0.0, 1e-12);
    EXPECT_NEAR(GMDistLineLine(q1, d1, q2, d2), Dist(a, b), 1e-12);
    // Parallel lines have no single nearest pair, but a distance.
    const double shifted[3] = {0, 0, 2};
    EXPECT_FALSE(GM2PointsFromLineLine(origin, xAxis, shifted, xAxis, a, nullptr, b, nullptr));
    EXPECT_NEAR(GMDistLineLine(origin, xAxis, shifted, xAxis), 2.0, 1e-15);
    // The nearest point of a line to a point.
    const double pt[3] = {1, 1, 0};
    double foot[3];
    GMPointFromPointLine(pt, origin, xAxis, foot);
    // The foot of (1, 1, 0) on the x axis is (1, 0, 0), which has the same coordinates as the axis
    // direction, so that array serves as the expected point.
    EXPECT_LT(Dist(foot, xAxis), 1e-15);
}

TEST(ElementaryCircles, PointsTwoCirclesShare)
{
    const double z[3] = {0, 0, 1}, y[3] = {0, 1, 0};
    const double s3 = std::sqrt(3.0) / 2.0;
    // Each circle is a centre, a normal and a radius. For the crossing planes, the second circle
    // lies in y = 0 around (0, 0, 0.5) and meets z = 0 where x^2 + 0.25 = 1.25, so at x = +-1,
    // both on the first circle. The linked one meets z = 0 at x = 0 and x = 2, and neither is at
    // distance 1 from the first centre.
    struct Case {
        const char *What;
        double C1[3], N1[3], R1, C2[3], N2[3], R2;
        int Count;
    } cases[] = {
        {"crossing in a plane", {0, 0, 0}, {0, 0, 1}, 1, {1, 0, 0}, {0, 0, 1}, 1, 2},
        {"apart in a plane", {0, 0, 0}, {0, 0, 1}, 1, {3, 0, 0}, {0, 0, 1}, 1, 0},
        {"touching in a plane", {0, 0, 0}, {0, 0, 1}, 1, {2, 0, 0}, {0, 0, 1}, 1, 1},
        {"one inside the other", {0, 0, 0}, {0, 0, 1}, 3, {0.5, 0, 0}, {0, 0, 1}, 1, 0},
        {"in crossing planes", {0, 0, 0}, {0, 0, 1}, 1, {0, 0, 0.5}, {0, 1, 0}, std::sqrt(1.25), 2},
        {"linked in space", {0, 0, 0}, {0, 0, 1}, 1, {1, 0, 0}, {0, 1, 0}, 1, 0},
        {"planes meet off the second", {0, 0, 0}, {0, 0, 1}, 1, {0, 0, 5}, {0, 1, 0}, 1, 0},
    };
    for (const Case &c : cases) {
        double p[3] = {9, 9, 9}, q[3] = {9, 9, 9};
        const int n = GM2PointsFromCircCirc3D(c.C1, c.N1, c.R1, c.C2, c.N2, c.R2, p, q);
        ASSERT_EQ(n, c.Count) << c.What;
        const double *pts[2] = {p, q};
        // Only the first n outputs carry a result, so the others are not looked at.
        for (int i = 0; i < n; i++) {
            EXPECT_NEAR(Dist(pts[i], c.C1), c.R1, 1e-9) << c.What;
            EXPECT_NEAR(Dist(pts[i], c.C2), c.R2, 1e-9) << c.What;
        }
    }
    double p[3], q[3];
    const double o[3] = {0, 0, 0}, o1[3] = {1, 0, 0};
    ASSERT_EQ(GM2PointsFromCircCirc3D(o, z, 1, o1, z, 1, p, q), 2);
    // Unit circles with centres 1 apart meet halfway, at x = 0.5 and y = +-sqrt(3)/2. The order of
    // the two points is left open: the first is checked by size and the second as its mirror
    // image.
    EXPECT_NEAR(p[0], 0.5, 1e-12);
    EXPECT_NEAR(std::fabs(p[1]), s3, 1e-12);
    EXPECT_NEAR(p[1], -q[1], 1e-12);
    // The same circle twice shares every point; a zero normal is no circle.
    EXPECT_EQ(GM2PointsFromCircCirc3D(o, z, 1, o, z, 1, p, q), -1);
    const double zero[3] = {0, 0, 0};
    // The result -1 is distinct from 0, which means two proper circles without a common point.
    EXPECT_EQ(GM2PointsFromCircCirc3D(o, zero, 1, o1, y, 1, p, q), -1);
}

TEST(ElementaryCircles, CommonTangentsOfTwoCircles)
{
    const double c1[3] = {-3, 0, 0}, c2[3] = {3, 0, 0};
    // Indexed by tangent line, then by circle touched, then by coordinate.
    double t[2][2][3];
    // The last number before the output selects the pair: 1 for the outer tangents, 0 for the
    // crossing ones.
    ASSERT_TRUE(GM2BiTansFromCircCirc(c1, 1, c2, 1, 1, t));
    for (auto &line : t) {
        // Equal radii make the outer tangents parallel to the line of centres, so they touch
        // straight above and below each centre.
        EXPECT_NEAR(std::fabs(line[0][1]), 1.0, 1e-12);
        EXPECT_NEAR(line[0][1], line[1][1], 1e-12); // y = +-1
        EXPECT_NEAR(line[0][0], -3.0, 1e-12);
        EXPECT_NEAR(line[1][0], 3.0, 1e-12);
    }
    // Opposite signs show that the two lines differ and are not one tangent reported twice.
    EXPECT_NEAR(t[0][0][1], -t[1][0][1], 1e-12);
    // Crossing tangents of circles of radii 1 and 2: each touches both
    // circles, passes between them, and is perpendicular to the radius.
    const double d1[3] = {0, 0, 0}, d2[3] = {6, 1, 0};
    // The centres are about 6.08 apart, more than the radii's sum of 3, so crossing tangents
    // exist.
    ASSERT_TRUE(GM2BiTansFromCircCirc(d1, 1, d2, 2, 0, t));
    for (auto &line : t) {
        EXPECT_NEAR(Dist(line[0], d1), 1.0, 1e-12);
        EXPECT_NEAR(Dist(line[1], d2), 2.0, 1e-12);
        const double dir[2] = {line[1][0] - line[0][0], line[1][1] - line[0][1]};
        EXPECT_NEAR(dir[0] * (line[0][0] - d1[0]) + dir[1] * (line[0][1] - d1[1]), 0, 1e-12);
        EXPECT_NEAR(dir[0] * (line[1][0] - d2[0]) + dir[1] * (line[1][1] - d2[1]), 0, 1e-12);
        // The centres lie on opposite sides of a crossing tangent.
        const double side1 = dir[0] * (d1[1] - line[0][1]) - dir[1] * (d1[0] - line[0][0]);
        // The cross product's sign tells on which side of the line a centre lies, so a negative
        // product of the two means opposite sides.
        const double side2 = dir[0] * (d2[1] - line[0][1]) - dir[1] * (d2[0] - line[0][0]);
        EXPECT_LT(side1 * side2, 0.0);
    }
    // Overlapping circles have no crossing pair; nested ones no pair at all.
    const double near[3] = {1, 0, 0};
    EXPECT_FALSE(GM2BiTansFromCircCirc(d1, 1, near, 1, 0, t));
    // The smaller circle reaches at most 2 from the larger one's centre, well inside radius 3, so
    // no line touches both.
    EXPECT_FALSE(GM2BiTansFromCircCirc(d1, 3, near, 1, 1, t));
}

TEST(ElementaryTriangles, BarycentricCoordinatesAndTheEquilateralMap)
{
    const double a[3] = {0, 0, 0}, b[3] = {3, 0, 0}, c[3] = {0, 3, 0};
    // The second point is b lifted by 5 along the triangle's normal. Its expected weights (0, 1,
    // 0) show that the offset from the plane is ignored.
    const double centroid[3] = {1, 1, 0}, corner[3] = {3, 0, 5};
    double w[3];
    ASSERT_TRUE(GMBaryCentric3PtsToData(a, b, c, centroid, w));
    for (double v : w)
        EXPECT_NEAR(v, 1.0 / 3.0, 1e-15);
    ASSERT_TRUE(GMBaryCentric3PtsToData(a, b, c, corner, w));
    EXPECT_NEAR(w[0], 0.0, 1e-15);
    EXPECT_NEAR(w[1], 1.0, 1e-15);
    EXPECT_NEAR(w[2], 0.0, 1e-15);
    // Using b twice leaves a triangle without area, for which no weights are defined.
    EXPECT_FALSE(GMBaryCentric3PtsToData(a, b, b, centroid, w));

    // A tilted triangle goes onto the unit equilateral one, its normal to +Z.
    const double p1[3] = {1, 2, 3}, p2[3] = {2, 2, 4}, p3[3] = {1, 5, 3};
    VornHmgnMatType m;
    ASSERT_TRUE(GMGenMatrix3Pts2EqltrlTri(p1, p2, p3, m));
    // The corners go in order to the origin, to (1, 0, 0) and to the apex at height sqrt(3)/2.
    const double expected[3][3] = {{0, 0, 0}, {1, 0, 0}, {0.5, std::sqrt(3.0) / 2, 0}};
    const double *pts[3] = {p1, p2, p3};
    for (int i = 0; i < 3; i++) {
        double image[3];
        // Points are row vectors multiplied from the left, so the translation sits in row 3 of the
        // matrix.
        for (int k = 0; k < 3; k++)
            image[k] = pts[i][0] * m[0][k] + pts[i][1] * m[1][k] + pts[i][2] * m[2][k] + m[3][k];
        EXPECT_LT(Dist(image, expected[i]), 1e-12) << i;
    }
    // The normal (e1 x e2 = (-3, 0, 3)) is a direction: rows 0-2 only.
    const double n[3] = {-1 / std::sqrt(2.0), 0, 1 / std::sqrt(2.0)};
    double image[3];
    for (int k = 0; k < 3; k++)
        image[k] = n[0] * m[0][k] + n[1] * m[1][k] + n[2] * m[2][k];
    const double up[3] = {0, 0, 1};
    EXPECT_LT(Dist(image, up), 1e-12);
    // This is p1 + 2 * (p2 - p1), so the three points lie on one line and span no triangle.
    const double q3[3] = {3, 2, 5};
    EXPECT_FALSE(GMGenMatrix3Pts2EqltrlTri(p1, p2, q3, m));
}

TEST(Hulls, ConvexHullOfPoints)
{
    double square[5][2] = {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}};
    // The count goes in as the number of points and comes back as the number of hull corners,
    // stored at the front of the same array.
    int n = 5;
    ASSERT_TRUE(GMConvexHull(square, &n));
    ASSERT_EQ(n, 4);
    const double corners[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (int i = 0; i < 4; i++) {
        // Exact equality holds because the hull picks input points and computes no new ones. The
        // expected order is counterclockwise from (0, 0), without the inner point (1, 1).
        EXPECT_EQ(square[i][0], corners[i][0]) << i;
        EXPECT_EQ(square[i][1], corners[i][1]) << i;
    }
    // Random points: every point is on the inner side of every hull edge.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> all;
    double pts[300][2];
    for (auto &p : pts) {
        p[0] = u(rng);
        p[1] = u(rng);
    }
    double hull[300][2];
    // The hull is written over its input, so a copy is passed and pts keeps all 300 points for the
    // check below.
    std::copy(&pts[0][0], &pts[0][0] + 600, &hull[0][0]);
    n = 300;
    ASSERT_TRUE(GMConvexHull(hull, &n));
    ASSERT_GE(n, 3);
    for (int i = 0; i < n; i++) {
        // The modulo joins the last corner to the first, which closes the polygon. On a
        // counterclockwise hull each point lies to the left of every edge, so the cross product
        // below is not negative beyond rounding.
        const double *a = hull[i], *b = hull[(i + 1) % n];
        for (auto &p : pts)
            EXPECT_GE((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]), -1e-15);
    }
    n = 0;
    EXPECT_FALSE(GMConvexHull(hull, &n));
}

TEST(Hulls, SmallestCircleAndSphereHoldEveryPointAndTouchTheirSupport)
{
    // The first two points are the ends of a diameter, which gives centre (1, 0) and radius 1. The
    // others are 0.2 and 0.3 from that centre, so they have no influence.
    const double pts[4][2] = {{0, 0}, {2, 0}, {1, 0.2}, {1, -0.3}};
    double c[2], r = 0;
    ASSERT_TRUE(GMMinSpanCirc(pts, 4, c, &r));
    EXPECT_NEAR(c[0], 1.0, 1e-12);
    EXPECT_NEAR(c[1], 0.0, 1e-12);
    EXPECT_NEAR(r, 1.0, 1e-12);

    std::mt19937 rng(3);
    std::normal_distribution<double> g(0, 1);
    VornPointType cloud[500];
    for (auto &p : cloud)
        for (double &v : p)
            v = g(rng);
    VornPointType centre;
    ASSERT_TRUE(GMMinSpanSphere(cloud, 500, centre, &r));
    // Counts the points lying on the sphere to within 1e-9, each comparison adding 0 or 1.
    int onRim = 0;
    for (auto &p : cloud) {
        const double d = Dist(p, centre);
        EXPECT_LE(d, r + 1e-12);
        onRim += d > r - 1e-9;
    }
    EXPECT_GE(onRim, 2); // a smaller sphere would fit otherwise
    const VornPointType two[2] = {{0, 0, 0}, {0, 0, 4}};
    ASSERT_TRUE(GMMinSpanSphere(two, 2, centre, &r));
    // Two points are spanned by the sphere around their midpoint, with half their distance as
    // radius.
    EXPECT_NEAR(r, 2.0, 1e-12);
    EXPECT_NEAR(centre[2], 2.0, 1e-12);
    EXPECT_FALSE(GMMinSpanSphere(two, 0, centre, &r));
}

TEST(Hulls, NarrowestConeOfDirections)
{
    VornVecType axis;
    double angle = -1;
    // The angle runs from the axis to the rim, so two directions 90 degrees apart give 45 degrees.
    const VornVecType xy[2] = {{1, 0, 0}, {0, 1, 0}};
    ASSERT_TRUE(GMMinSpanCone(xy, 2, axis, &angle));
    EXPECT_NEAR(angle, M_PI / 4, 1e-12);
    EXPECT_NEAR(axis[0], 1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(axis[1], 1 / std::sqrt(2.0), 1e-12);
    // The input has length 5 while the axis must come back with length 1, so directions need not
    // be normalized.
    const VornVecType one[1] = {{0, 0, 5}};
    ASSERT_TRUE(GMMinSpanCone(one, 1, axis, &angle));
    EXPECT_NEAR(angle, 0.0, 1e-12);
    EXPECT_NEAR(axis[2], 1.0, 1e-15);
    // The three axes: the cap through them about (1,1,1).
    const VornVecType three[4] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {1, 1, 1}};
    ASSERT_TRUE(GMMinSpanCone(three, 4, axis, &angle));
    // Each coordinate axis makes the angle acos(1/sqrt(3)), about 54.7 degrees, with the diagonal.
    // The differing lengths must not pull the axis aside, and the fourth direction is the axis
    // itself.
    EXPECT_NEAR(angle, std::acos(1 / std::sqrt(3.0)), 1e-12);
    EXPECT_NEAR(axis[0], 1 / std::sqrt(3.0), 1e-12);
    // Random directions around +Z: the cone holds all and is no wider than
    // the averaged one.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-0.5, 0.5);
    VornVecType dirs[200];
    for (auto &d : dirs) {
        d[0] = u(rng);
        d[1] = u(rng);
        // With z fixed at 1 and x and y within 0.5, no direction leans more than about 35.3
        // degrees from +Z, so a cone narrower than a half-space exists.
        d[2] = 1;
    }
    ASSERT_TRUE(GMMinSpanCone(dirs, 200, axis, &angle));
    VornVecType avgAxis;
    double avgAngle = 0;
    ASSERT_TRUE(GMMinSpanConeAvg(dirs, 200, avgAxis, &avgAngle));
    // The averaged cone holds the same directions without seeking the narrowest axis, so it bounds
    // the minimal angle from above.
    EXPECT_LE(angle, avgAngle + 1e-12);
    for (auto &d : dirs) {
        // These directions are not of unit length, so the dot product is divided by len before
        // acos turns it into an angle.
        const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        EXPECT_LE(std::acos((d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2]) / len),
                  angle + 1e-9);
    }
    // Opposite directions fit no cone narrower than a half-space.
    const VornVecType opposite[2] = {{1, 0, 0}, {-1, 0, 0}};
    EXPECT_FALSE(GMMinSpanCone(opposite, 2, axis, &angle));
    EXPECT_FALSE(GMMinSpanConeAvg(opposite, 2, axis, &angle));
}

} // namespace elementary_geometry_test
