// Sweeps: a circle along a line is a cylinder, along a circle a torus
// (within the requested tolerance for the fitted sweep, better after axis
// refinement for the quick one), scale and frame options, swept trivariates.
#include <cmath>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "triv.h"

using namespace vorn_test;

namespace
{

// Checks sweep surfaces and trivariates against shapes with known equations: cylinder, cone
// frustum, torus, blended tube and box. The helpers build the circular sections and straight axes;
// the sweep calls borrow raw pointers from their handles, and the results are wrapped in handles
// in turn. Each result is evaluated at sample parameters and compared with the equation. Straight
// axes are held to rounding error, circular ones to a tolerance or to a comparison between two
// sweeps.
Crv Circle(double R)
{
    const double c[3] = {0, 0, 0};
    return Crv(BspCrvCreateCircle(c, R));
}

// An order-2 curve with two control points is the straight segment from A to B; coordinates start
// at Points[1], since slot 0 is kept for the weight.
Crv Line(const double A[3], const double B[3])
{
    Crv l(BspCrvNew(2, 2, CAGD_PT_E3_TYPE));
    for (int k = 0; k < 3; ++k) {
        l->Points[k + 1][0] = A[k];
        l->Points[k + 1][1] = B[k];
    }
    return l;
}

// Largest deviation of the sweep of a circle of radius r about the axis
// circle of radius R in the XY plane from the torus.
double TorusDeviation(const CagdSrfStruct *S, double R, double r)
{
    double u0, u1, v0, v1, worst = 0.0;
    CagdSrfDomain(S, &u0, &u1, &v0, &v1);
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j) {
            double p[3];
            CagdSrfEvalToE3(S, u0 + (u1 - u0) * i / 40, v0 + (v1 - v0) * j / 40, p);
            // Signed distance from the axis circle, measured outward from the z axis; together
            // with z it gives the distance to the tube's centre. With R = 2 and r = 0.3, the point
            // (2.3, 0, 0) gives ring 0.3 and a deviation of 0.
            const double ring = std::hypot(p[0], p[1]) - R;
            worst = std::max(worst, std::fabs(std::hypot(ring, p[2]) - r));
        }
    return worst;
}

TEST(CagdSweepSrf, CircleAlongALineIsACylinderWithScaleAndFrames)
{
    const double a[3] = {0, 0, 0}, b[3] = {0, 0, 3};
    Crv section = Circle(0.5), axis = Line(a, b);
    // Without a scale curve the factor 2.0 applies all along the axis, so the section radius 0.5
    // becomes 1.0.
    Srf cyl(CagdSweepSrf(section.get(), axis.get(), nullptr, 2.0, nullptr, 1, nullptr));
    ASSERT_TRUE(cyl);
    for (double u : {0.0, 0.1, 0.55})
        for (double v : {0.0, 0.5, 1.0}) {
            double p[3];
            CagdSrfEvalToE3(cyl.get(), u, v, p);
            EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12);
            EXPECT_NEAR(p[2], 3 * v, 1e-12);
        }
    // A linear scale curve from 1 to 3 gives a cone frustum; the section's x
    // axis follows the up vector (0, 1, 0).
    Crv scale(BspCrvNew(2, 2, CAGD_PT_E1_TYPE));
    scale->Points[1][0] = 1.0;
    scale->Points[1][1] = 3.0;
    const double up[3] = {0, 1, 0};
    Srf cone(CagdSweepSrf(section.get(), axis.get(), scale.get(), 1.0, up, 1, nullptr));
    ASSERT_TRUE(cone);
    double p[3];
    CagdSrfEvalToE3(cone.get(), 0.0, 1.0, p); // the section's start (0.5, 0) at the top
    EXPECT_NEAR(p[0], 0.0, 1e-12);
    EXPECT_NEAR(p[1], 1.5, 1e-12);
    EXPECT_NEAR(p[2], 3.0, 1e-12);
    // Halfway up, the scale curve gives 2, so the radius is 0.5 * 2 = 1.0.
    CagdSrfEvalToE3(cone.get(), 0.25, 0.5, p);
    EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12);
}

TEST(CagdSweepSrf, CircleAlongACircleApproachesTheTorus)
{
    Crv section = Circle(0.3), axis = Circle(2.0);
    Srf quick(CagdSweepSrf(section.get(), axis.get(), nullptr, 1.0, nullptr, 1, nullptr));
    Crv refined(CagdSweepAxisRefine(axis.get(), nullptr, 16));
    ASSERT_TRUE(refined);
    EXPECT_EQ(refined->Length, axis->Length + 16);
    Srf better(CagdSweepSrf(section.get(), refined.get(), nullptr, 1.0, nullptr, 1, nullptr));
    ASSERT_TRUE(quick && better);
    const double coarse = TorusDeviation(quick.get(), 2.0, 0.3);
    const double fine = TorusDeviation(better.get(), 2.0, 0.3);
    EXPECT_LT(fine, coarse);
    // The error field's box bounds the squared deviation it samples.
    Srf field(CagdSweepSrfError(better.get(), section.get(), refined.get(), nullptr, 1.0));
    ASSERT_TRUE(field);
    CagdBBoxStruct box;
    ASSERT_TRUE(CagdSrfBBox(field.get(), &box));
    EXPECT_GT(box.Max[0], 0.0);
    // The box bounds a squared distance, hence the root; either end may have the larger magnitude,
    // so both are looked at.
    EXPECT_LT(std::sqrt(std::max(std::fabs(box.Min[0]), std::fabs(box.Max[0]))), 2 * coarse);

    for (double tol : {1e-3, 1e-5}) {
        Srf fitted(CagdSweepSrfC1(section.get(), axis.get(), nullptr, 1.0, nullptr, 1, 1, tol));
        ASSERT_TRUE(fitted);
        // The axis runs along v; order 2 would be piecewise linear there and could not bend
        // smoothly.
        EXPECT_GE(fitted->VOrder, 3);
        EXPECT_LT(TorusDeviation(fitted.get(), 2.0, 0.3), 1.5 * tol);
    }
    // The recorder has to exist before the two refused calls, a zero tolerance and a missing axis,
    // each of which must yield null and one error.
    LibErrorRecorder errors;
    EXPECT_EQ(CagdSweepSrfC1(section.get(), axis.get(), nullptr, 1.0, nullptr, 1, 1, 0.0), nullptr);
    EXPECT_EQ(CagdSweepSrf(section.get(), nullptr, nullptr, 1.0, nullptr, 1, nullptr), nullptr);
    EXPECT_EQ(errors.Errors.size(), 2u);
}

TEST(CagdSweepSrf, TwoSectionsBlendAlongTheAxis)
{
    const double a[3] = {0, 0, 0}, b[3] = {0, 0, 1};
    Crv small = Circle(1.0), big = Circle(2.0), axis = Line(a, b);
    // The link lends big to the list without giving up its ownership. It is undone before the
    // assertion, which can leave the test early, so that cleaning up small cannot reach big.
    small->Pnext = big.get();
    Srf s(CagdSweepSrf(small.get(), axis.get(), nullptr, 1.0, nullptr, 1, nullptr));
    small->Pnext = nullptr;
    ASSERT_TRUE(s);
    for (double v : {0.0, 0.5, 1.0}) {
        double p[3];
        CagdSrfEvalToE3(s.get(), 0.3, v, p);
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0 + v, 1e-12);
    }
}

TEST(TrivSweepTV, SquarePatchAlongALineAndAnArc)
{
    Srf square(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    const double xs[4] = {-0.2, 0.2, -0.2, 0.2}, ys[4] = {-0.2, -0.2, 0.2, 0.2};
    for (int i = 0; i < 4; ++i) {
        square->Points[1][i] = xs[i];
        square->Points[2][i] = ys[i];
    }
    const double a[3] = {0, 0, 0}, b[3] = {0, 0, 2};
    Crv axis = Line(a, b);
    TV box(TrivSweepTV(square.get(), axis.get(), nullptr, 1.0, nullptr, 1));
    ASSERT_TRUE(box);
    double buf[CAGD_MAX_PT_SIZE];
    // The corner u = v = 1 is (0.2, 0.2), and halfway along the axis from z = 0 to 2 lies z = 1.
    ASSERT_TRUE(TrivTVEvalToData(box.get(), 1.0, 1.0, 0.5, buf));
    EXPECT_NEAR(buf[0], 0.2, 1e-12);
    EXPECT_NEAR(buf[1], 0.2, 1e-12);
    EXPECT_NEAR(buf[2], 1.0, 1e-12);
    Crv ring = Circle(2.0);
    TV bent(TrivSweepTVC1(square.get(), ring.get(), nullptr, 1.0, nullptr, 1, 1, 1e-4));
    ASSERT_TRUE(bent);
    double d[6];
    TrivTVDomain(bent.get(), d, d + 1, d + 2, d + 3, d + 4, d + 5);
    for (double w : {0.0, 0.37, 0.81}) {
        // The section's centre line stays on the axis circle.
        ASSERT_TRUE(TrivTVEvalToData(bent.get(), 0.5, 0.5, d[4] + w * (d[5] - d[4]), buf));
        // Twice the fitting tolerance of 1e-4 is allowed.
        EXPECT_NEAR(std::hypot(buf[0], buf[1]), 2.0, 2e-4);
        EXPECT_NEAR(buf[2], 0.0, 2e-4);
    }
    Srf field(TrivSweepTVError(bent.get(), square.get(), ring.get(), nullptr, 1.0));
    ASSERT_TRUE(field);
    CagdBBoxStruct box2;
    CagdSrfBBox(field.get(), &box2);
    EXPECT_LT(box2.Max[0], 1e-6);
}

} // namespace
