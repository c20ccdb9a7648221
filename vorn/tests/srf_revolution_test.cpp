// Surfaces of revolution, extrusions and ruled surfaces against their
// closed forms (sphere, torus, rotation about an axis, straight rulings).
#include <cmath>

#include <gtest/gtest.h>

#include "cagd.h"
#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

// The curve moved from the XY plane to the XZ plane (y and z exchanged).
void SwapYZ(CagdCrvStruct *Crv)
{
    // Points[1] to Points[3] hold x, y and z. In a rational curve all three carry the same weight,
    // so exchanging two of them needs no division. The curve is changed in place.
    for (int i = 0; i < Crv->Length; ++i)
        std::swap(Crv->Points[2][i], Crv->Points[3][i]);
}

Crv Segment(const double A[3], const double B[3])
{
    // Two points of order 2 make a straight segment. The coordinates start at Points[1], as index
    // 0 is kept for weights.
    Crv line(BspCrvNew(2, 2, CAGD_PT_E3_TYPE));
    for (int c = 0; c < 3; ++c) {
        line->Points[c + 1][0] = A[c];
        line->Points[c + 1][1] = B[c];
    }
    return line;
}

double Norm(const double V[3])
{
    return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
}

TEST(SrfRevolution, HalfCircleGivesTheExactSphereWithOutwardNormals)
{
    const double origin[3] = {0, 0, 0}, radius = 2.0;
    // The arc runs from -90 to 90 degrees, so it stays at x >= 0 and touches the axis only at its
    // two ends.
    Crv profile(CagdCrvCreateArc(origin, radius, -90.0, 90.0));
    ASSERT_TRUE(profile);
    // The revolution turns about the z axis. A profile left in the XY plane would sweep a flat
    // disc instead of a sphere.
    SwapYZ(profile.get());
    Srf sphere(CagdSurfaceRev(profile.get()));
    ASSERT_TRUE(sphere);
    // Polynomials cannot represent a circle exactly, so an exact sphere has to be rational.
    EXPECT_EQ(sphere->PType, CAGD_PT_P3_TYPE);
    double u0, u1, v0, v1;
    SrfDomainOf(sphere.get(), u0, u1, v0, v1);
    const int n = 50;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Dividing by n - 1 includes both ends of each range. The first and last v are the
            // poles, where a whole row of the surface shrinks to one point and the u derivative
            // vanishes; a normal is still required there.
            const double u = u0 + (u1 - u0) * i / (n - 1), v = v0 + (v1 - v0) * j / (n - 1);
            double p[3], normal[3];
            ASSERT_TRUE(SrfE3(sphere.get(), u, v, p));
            EXPECT_NEAR(Norm(p), radius, 1e-12) << u << " " << v;
            ASSERT_TRUE(CagdSrfNormalToData(sphere.get(), u, v, TRUE, normal)) << u << " " << v;
            // On a sphere about the origin the outward unit normal is the point divided by the
            // radius. Its limit is much looser than the one for the position.
            double radial[3];
            for (int c = 0; c < 3; ++c)
                radial[c] = p[c] / radius;
            EXPECT_LT(Dist(normal, radial), 1e-6) << u << " " << v;
        }
}

TEST(SrfRevolution, OffsetCircleGivesTheTorus)
{
    // The circle of radius 1 around x = 3 never reaches the axis, so the distance from the axis
    // stays between 2 and 4 and the division by ring below cannot be by zero.
    const double center[3] = {3.0, 0.0, 0.0}, minor = 1.0, major = 3.0;
    Crv profile(BspCrvCreateCircle(center, minor));
    ASSERT_TRUE(profile);
    SwapYZ(profile.get());
    Srf torus(CagdSurfaceRev(profile.get()));
    ASSERT_TRUE(torus);
    for (int j = 0; j <= 30; ++j)
        for (int i = 0; i <= 30; ++i) {
            const double u = i / 30.0, v = j / 30.0;
            double p[3], normal[3];
            ASSERT_TRUE(SrfE3(torus.get(), u, v, p));
            const double ring = std::hypot(p[0], p[1]);
            // Implicit equation of the torus: the distance from the core circle is the minor
            // radius. The outermost point has ring = 4 and z = 0, which gives (4 - 3)^2 + 0 = 1.
            EXPECT_NEAR(std::pow(ring - major, 2) + p[2] * p[2], minor * minor, 1e-12);
            // Outward: away from the nearest point of the core circle.
            ASSERT_TRUE(CagdSrfNormalToData(torus.get(), u, v, TRUE, normal));
            // The point's direction in the XY plane, scaled to the major radius, gives the nearest
            // core point. The difference divided by the minor radius is then a unit vector.
            const double core[3] = {p[0] / ring * major, p[1] / ring * major, 0.0};
            double away[3];
            for (int c = 0; c < 3; ++c)
                away[c] = (p[c] - core[c]) / minor;
            EXPECT_LT(Dist(normal, away), 1e-9);
        }
}

// Distance from the line through the origin along the unit Axis, and the
// coordinate along it.
void AxisCoords(const double P[3], const double Axis[3], double &Radial, double &Axial)
{
    // The dot product is the coordinate along the axis only if Axis has length 1. For P = (1, 2,
    // 3) and the z axis, Axial is 3 and the rest (1, 2, 0) gives Radial = sqrt(5).
    Axial = P[0] * Axis[0] + P[1] * Axis[1] + P[2] * Axis[2];
    double r[3];
    for (int c = 0; c < 3; ++c)
        r[c] = P[c] - Axial * Axis[c];
    Radial = Norm(r);
}

TEST(SrfRevolution, AboutAnAxisEveryCirclePointKeepsItsRadiusAndHeight)
{
    const double a[3] = {1.0, -0.5, 0.2}, b[3] = {0.3, 0.7, 2.0};
    Crv line = Segment(a, b);
    const double axis[3] = {1.0, 1.0, 1.0};
    Srf srf(CagdSurfaceRevAxis(line.get(), axis));
    ASSERT_TRUE(srf);
    // The library is given the axis (1, 1, 1) without normalising it, while AxisCoords needs a
    // unit vector.
    const double unit[3] = {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)};
    for (double v : {0.0, 0.4, 1.0}) {
        double c[3];
        ASSERT_TRUE(EvalE3(line.get(), v, c));
        double r0, h0;
        AxisCoords(c, unit, r0, h0);
        double start[3];
        // At u = 0 the surface must start on the profile itself. Radius and height alone would not
        // notice a start at some other angle.
        ASSERT_TRUE(SrfE3(srf.get(), 0.0, v, start));
        EXPECT_LT(Dist(start, c), 1e-12);
        for (double u : {0.1, 0.33, 0.5, 0.9}) {
            double p[3], r, h;
            ASSERT_TRUE(SrfE3(srf.get(), u, v, p));
            AxisCoords(p, unit, r, h);
            EXPECT_NEAR(r, r0, 1e-12);
            EXPECT_NEAR(h, h0, 1e-12);
        }
    }
}

TEST(SrfRevolution, PartialAndPolynomialRevolutions)
{
    // The segment lies in the XZ plane at angle 0. At v it has radius 1 + v and height v, which
    // gives the expected values below, and the sweep angle is simply the angle of the surface
    // point.
    const double a[3] = {1.0, 0.0, 0.0}, b[3] = {2.0, 0.0, 1.0};
    Crv line = Segment(a, b);
    for (VornBType polynomial : {FALSE, TRUE}) {
        SCOPED_TRACE(polynomial);
        Srf part(CagdSurfaceRev2(line.get(), polynomial, 30.0, 120.0));
        ASSERT_TRUE(part);
        EXPECT_EQ(CAGD_IS_RATIONAL_PT(part->PType) != 0, polynomial == FALSE);
        // The polynomial form only approximates the circle, so its radius may be off by a relative
        // 3e-4; the rational form must be exact up to rounding.
        const double tol = polynomial ? 3e-4 : 1e-12;
        for (double v : {0.0, 0.5, 1.0}) {
            const double radius = 1.0 + v, z = v;
            double first[3], last[3];
            ASSERT_TRUE(SrfE3(part.get(), 0.0, v, first));
            ASSERT_TRUE(SrfE3(part.get(), 1.0, v, last));
            // 30 degrees is pi / 6 and 120 degrees is 2 pi / 3. Both ends of the sweep are held to
            // the tight limit even for the polynomial form.
            EXPECT_NEAR(std::atan2(first[1], first[0]), M_PI / 6, 1e-12);
            EXPECT_NEAR(std::atan2(last[1], last[0]), 2 * M_PI / 3, 1e-12);
            for (double u : {0.0, 0.2, 0.45, 0.8, 1.0}) {
                double p[3];
                ASSERT_TRUE(SrfE3(part.get(), u, v, p));
                EXPECT_NEAR(std::hypot(p[0], p[1]), radius, tol * radius);
                EXPECT_NEAR(p[2], z, 1e-12);
            }
        }
    }
    // The full turn is checked at v = 1, where the profile has radius 2, so the allowed error is 2
    // * 3e-4.
    Srf full(CagdSurfaceRevPolynomialApprox(line.get()));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->PType, CAGD_PT_E3_TYPE);
    for (int i = 0; i <= 40; ++i) {
        double p[3];
        ASSERT_TRUE(SrfE3(full.get(), i / 40.0, 1.0, p));
        EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0, 2.0 * 3e-4);
    }
}

TEST(SrfRuled, ExtrusionTranslatesTheCurve)
{
    Crv crv = RandomBspCrv(4, 6, true, EndCond::Float, 41);
    ASSERT_TRUE(crv);
    CagdVecStruct vec = {nullptr, nullptr, {0.5, -1.0, 2.0}};
    Srf srf(CagdExtrudeSrf(crv.get(), &vec));
    ASSERT_TRUE(srf);
    EXPECT_EQ(srf->VOrder, 2);
    double t0, t1;
    Domain(crv.get(), t0, t1);
    for (double f : {0.0, 0.3, 1.0})
        for (double v : {0.0, 0.25, 1.0}) {
            const double t = t0 + f * (t1 - t0);
            double c[3], p[3];
            ASSERT_TRUE(EvalE3(crv.get(), t, c));
            ASSERT_TRUE(SrfE3(srf.get(), t, v, p));
            // At height v the curve is shifted by v times the whole vector: v = 0.25 adds (0.125,
            // -0.25, 0.5).
            for (int i = 0; i < 3; ++i)
                c[i] += v * vec.Vec[i];
            EXPECT_LT(Dist(c, p), 1e-12);
        }
}

TEST(SrfRuled, StraightLinesBetweenTwoCurvesOfDifferentKinds)
{
    // A cubic Bezier on [0, 1] and a quadratic B-spline on [2, 5].
    Crv bzr(BzrCrvNew(4, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(bzr);
    const double pts[4][3] = {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 0, 0}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            bzr->Points[c + 1][i] = pts[i][c];
    Crv bsp = RandomBspCrv(3, 5, false, EndCond::Open, 43);
    // The two curves have different domains, so ruling has to match them up. The surface follows
    // the first curve's [0, 1], and u = 0.5 corresponds to 3.5 on the second.
    ASSERT_TRUE(bsp && CagdCrvSetDomain(bsp.get(), 2.0, 5.0));

    Srf ruled(CagdRuledSrf(bzr.get(), bsp.get(), 3, 5));
    ASSERT_TRUE(ruled);
    EXPECT_EQ(ruled->VOrder, 3);
    EXPECT_EQ(ruled->VLength, 5);
    // The two curves have orders 4 and 3; the surface needs the higher one to hold both.
    EXPECT_EQ(ruled->UOrder, 4);
    for (double u : {0.0, 0.2, 0.5, 0.9, 1.0})
        for (double v : {0.0, 0.3, 0.6, 1.0}) {
            double a[3], b[3], p[3], want[3];
            ASSERT_TRUE(EvalE3(bzr.get(), u, a));
            ASSERT_TRUE(EvalE3(bsp.get(), 2.0 + 3.0 * u, b));
            ASSERT_TRUE(SrfE3(ruled.get(), u, v, p));
            // The ruling stays linear in v even with order 3 and five points, because raising the
            // order or adding points must not change the speed along the line.
            for (int c = 0; c < 3; ++c)
                want[c] = (1 - v) * a[c] + v * b[c];
            EXPECT_LT(Dist(p, want), 1e-12) << u << " " << v;
        }

    // Two Bezier curves and a linear ruling stay one Bezier patch.
    Crv other(BzrCrvNew(2, CAGD_PT_P3_TYPE));
    ASSERT_TRUE(other);
    for (int i = 0; i < 2; ++i) {
        // The weights are 1 and 2, and the coordinates are stored multiplied by them. The second
        // point is (2, 3, 4) and is stored as (4, 6, 8).
        other->Points[0][i] = 1.0 + i;
        for (int c = 1; c <= 3; ++c)
            other->Points[c][i] = other->Points[0][i] * (c + i);
    }
    Srf patch(CagdRuledSrf(bzr.get(), other.get(), 2, 2));
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->GType, CAGD_SBEZIER_TYPE);
    EXPECT_EQ(patch->PType, CAGD_PT_P3_TYPE);
    for (double u : {0.0, 0.6, 1.0}) {
        double a[3], b[3], mid[3];
        ASSERT_TRUE(EvalE3(bzr.get(), u, a));
        ASSERT_TRUE(EvalE3(other.get(), u, b));
        ASSERT_TRUE(SrfE3(patch.get(), u, 0.5, mid));
        // A rational ruling is still the segment between the curves.
        double ab[3], am[3];
        // With unequal weights v = 0.5 need not be the midpoint, so the test only asks for a point
        // on the segment. A zero cross product puts it on the line through a and b.
        for (int c = 0; c < 3; ++c) {
            ab[c] = b[c] - a[c];
            am[c] = mid[c] - a[c];
        }
        const double cross[3] = {ab[1] * am[2] - ab[2] * am[1], ab[2] * am[0] - ab[0] * am[2],
                                 ab[0] * am[1] - ab[1] * am[0]};
        EXPECT_LT(Norm(cross), 1e-12);
        // The projection as a fraction of the segment's length: 0 is a and 1 is b, so a value
        // strictly between them lies inside the segment.
        const double along =
            (ab[0] * am[0] + ab[1] * am[1] + ab[2] * am[2]) / (Norm(ab) * Norm(ab));
        EXPECT_GT(along, 0.0);
        EXPECT_LT(along, 1.0);
    }
}

} // namespace
