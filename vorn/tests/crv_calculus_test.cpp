// Derivative curves, tangents and normals against central differences;
// products and integrals against pointwise arithmetic.
#include <cmath>

#include <gtest/gtest.h>

#include "cagd.h"
#include "crv_test_support.h"

using vorn_test::Crv;
using vorn_test::EndCond;

namespace {

// Central difference of the Euclidean curve at t (step h).
void CentralDiff(const CagdCrvStruct *C, double t, double h, double Out[3])
{
    // The difference is taken on Euclidean points, after any weights are divided out, so it also
    // suits rational curves. Its error shrinks with h squared only while t - h and t + h lie in
    // the domain and on the same polynomial piece.
    double p[3], q[3];
    vorn_test::EvalE3(C, t + h, p);
    vorn_test::EvalE3(C, t - h, q);
    for (int i = 0; i < 3; ++i)
        Out[i] = (p[i] - q[i]) / (2.0 * h);
}

double Norm(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// True when a knot lies within Margin of t (the derivative may jump there).
bool NearKnot(const CagdCrvStruct *C, double t, double Margin)
{
    // Only a B-spline has knots to test, so other curve types leave before KnotVector is read.
    if (!CAGD_IS_BSPLINE_CRV(C))
        return false;
    for (int i = 0; i < CAGD_CRV_KV_LEN(C); ++i)
        if (std::fabs(C->KnotVector[i] - t) < Margin)
            return true;
    return false;
}

} // namespace

TEST(CrvCalculus, DerivativeCurvesAndTangentsMatchCentralDifferences)
{
    for (int order = 2; order <= 6; ++order)
        for (bool rational : {false, true})
            for (EndCond end : {EndCond::Open, EndCond::Float, EndCond::Periodic}) {
                SCOPED_TRACE(std::to_string(order) + (rational ? " rational " : " polynomial ") +
                             vorn_test::EndCondName(end));
                // Length order + 4 leaves interior knots at each order, and the seed changes with
                // the order.
                Crv crv = vorn_test::RandomBspCrv(order, order + 4, rational, end, 50u + order);
                ASSERT_TRUE(crv);
                Crv deriv(CagdCrvDerive(crv.get()));
                ASSERT_TRUE(deriv);
                // Differentiating lowers a polynomial's degree by one. The quotient rule instead
                // puts the squared weight, of degree 2 (order - 1), in the denominator: order 4
                // gives 3 for the polynomial curve and 7 for the rational one.
                EXPECT_EQ(deriv->Order, rational ? 2 * order - 1 : order - 1);
                double a, b;
                vorn_test::Domain(crv.get(), a, b);
                // The step follows the domain's length, so the samples scale with whatever knots
                // the random curve received.
                const double h = 1e-5 * (b - a);
                // Starting at 1 and stopping at 199 keeps t - h and t + h inside the domain, as h
                // is far smaller than the sample spacing.
                for (int i = 1; i < 200; ++i) {
                    const double t = a + (b - a) * i / 200.0;
                    // A margin of 2 h is wider than the stencil's reach of h, so no knot falls
                    // between the two samples.
                    if (NearKnot(crv.get(), t, 2.0 * h))
                        continue;
                    double fd[3], d[3], tangent[3];
                    CentralDiff(crv.get(), t, h, fd);
                    ASSERT_TRUE(vorn_test::EvalE3(deriv.get(), t, d));
                    ASSERT_TRUE(CagdCrvTangentToData(crv.get(), t, FALSE, tangent));
                    // The tolerance is relative for long derivatives and absolute for those
                    // shorter than 1.
                    const double scale = std::max(1.0, Norm(fd));
                    double diff[3] = {d[0] - fd[0], d[1] - fd[1], d[2] - fd[2]};
                    EXPECT_LT(Norm(diff), 1e-6 * scale) << t;
                    // No differencing error enters here, hence the tighter bound. FALSE asks for
                    // the tangent unnormalised, so its length must match as well as its direction.
                    EXPECT_LT(vorn_test::Dist(d, tangent), 1e-9 * scale) << t;
                }
            }
}

TEST(CrvCalculus, RationalDerivativeOfTheCircleIsPerpendicularToTheRadius)
{
    Crv circle(BspCrvCreateUnitCircle());
    Crv deriv(CagdCrvDerive(circle.get()));
    ASSERT_TRUE(circle && deriv);
    for (int i = 0; i < 100; ++i) {
        const double t = (i + 0.5) / 100.0;
        double p[3], d[3];
        ASSERT_TRUE(vorn_test::EvalE3(circle.get(), t, p));
        ASSERT_TRUE(vorn_test::EvalE3(deriv.get(), t, d));
        // The squared radius is constant, so its derivative 2 p . d must vanish.
        EXPECT_NEAR(p[0] * d[0] + p[1] * d[1], 0.0, 1e-12);
        EXPECT_GT(p[0] * d[1] - p[1] * d[0], 0.0); // counter-clockwise
    }
}

TEST(CrvCalculus, NormalsOfPlanarAndSpaceCurves)
{
    // Planar: the tangent turned by 90 degrees, here pointing to the centre.
    Crv circle(BspCrvCreateUnitCircle());
    double n[3], p[3];
    ASSERT_TRUE(CagdCrvNormalToData(circle.get(), 0.3, TRUE, n));
    ASSERT_TRUE(vorn_test::EvalE3(circle.get(), 0.3, p));
    // P3 is not a planar type: the principal normal points to the centre too.
    EXPECT_NEAR(n[0], -p[0], 1e-12);
    // On a unit circle about the origin the unit vector towards the centre is simply -p.
    EXPECT_NEAR(n[1], -p[1], 1e-12);

    // As many points as the order means one polynomial piece: knots 0 to 3 open the domain and
    // KnotVector[4] closes it.
    Crv space = vorn_test::RandomBspCrv(4, 4, false, EndCond::Open, 1);
    Crv flat(BzrCrvNew(3, CAGD_PT_E2_TYPE));
    ASSERT_TRUE(space && flat);
    flat->Points[1][0] = 0;
    flat->Points[2][0] = 0;
    flat->Points[1][1] = 1;
    flat->Points[2][1] = 1;
    flat->Points[1][2] = 2;
    flat->Points[2][2] = 0;
    // Parabola through (0,0),(1,0.5),(2,0): turning clockwise, normal = (-T.y, T.x).
    double tangent[3];
    // At 0.25 the derivative is 2 (0.75 (1, 1) + 0.25 (1, -1)) = (2, 1), so the unit tangent is
    // about (0.894, 0.447) and the normal (-0.447, 0.894). That is a left turn, away from the side
    // the parabola bends to.
    ASSERT_TRUE(CagdCrvNormalToData(flat.get(), 0.25, TRUE, n));
    ASSERT_TRUE(CagdCrvTangentToData(flat.get(), 0.25, TRUE, tangent));
    EXPECT_NEAR(n[0], -tangent[1], 1e-15);
    EXPECT_NEAR(n[1], tangent[0], 1e-15);
    EXPECT_NEAR(Norm(n), 1.0, 1e-15);
    // A space curve's principal normal is a unit vector perpendicular to the tangent.
    const double t = 0.4 * space->KnotVector[4];
    ASSERT_TRUE(CagdCrvNormalToData(space.get(), t, TRUE, n));
    ASSERT_TRUE(CagdCrvTangentToData(space.get(), t, TRUE, tangent));
    EXPECT_NEAR(n[0] * tangent[0] + n[1] * tangent[1] + n[2] * tangent[2], 0.0, 1e-12);
    EXPECT_NEAR(Norm(n), 1.0, 1e-12);
}

TEST(CrvCalculus, ProductIsThePointwiseProduct)
{
    for (bool rational : {false, true}) {
        SCOPED_TRACE(rational);
        Crv crv = vorn_test::RandomBspCrv(4, 9, rational, EndCond::Float, 77);
        // A scalar cubic over the same domain with its own knots.
        Crv scalar(BspCrvNew(6, 3, rational ? CAGD_PT_P1_TYPE : CAGD_PT_E1_TYPE));
        ASSERT_TRUE(crv && scalar);
        double a, b;
        vorn_test::Domain(crv.get(), a, b);
        // Six points of order 3 need nine knots; the map below stretches them from [0, 1] onto [a,
        // b], giving both factors the same domain.
        const double kv[] = {0, 0, 0, 0.2, 0.5, 0.9, 1, 1, 1};
        for (int i = 0; i < 9; ++i)
            scalar->KnotVector[i] = a + (b - a) * kv[i];
        for (int i = 0; i < 6; ++i) {
            const double w = rational ? 1.0 + 0.1 * i : 1.0;
            if (rational)
                scalar->Points[0][i] = w;
            // Coordinates are stored multiplied by their weight, so the control value after
            // division is sin(i) + 0.3 in both cases.
            scalar->Points[1][i] = w * (std::sin(i) + 0.3);
        }
        Crv product(CagdCrvMult(scalar.get(), crv.get()));
        ASSERT_TRUE(product);
        // Degrees add: 3 + 2 = 5, which is order 6.
        EXPECT_EQ(product->Order, 6);
        for (int i = 0; i <= 300; ++i) {
            const double t = a + (b - a) * i / 300.0;
            double s[3], c[3], pc[3];
            ASSERT_TRUE(vorn_test::EvalE3(scalar.get(), t, s));
            ASSERT_TRUE(vorn_test::EvalE3(crv.get(), t, c));
            ASSERT_TRUE(vorn_test::EvalE3(product.get(), t, pc));
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(pc[k], s[0] * c[k], 1e-12) << t;
        }
    }
}

TEST(CrvCalculus, IntegralDifferentiatesBackAndStartsAtZero)
{
    Crv bsp = vorn_test::RandomBspCrv(4, 8, false, EndCond::Float, 9);
    Crv bzr(BzrCrvNew(5, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(bsp && bzr);
    for (int i = 0; i < 5; ++i)
        for (int c = 1; c <= 3; ++c)
            bzr->Points[c][i] = std::cos(i * c);
    Crv power(CagdCnvrtBzr2PwrCrv(bzr.get()));
    // The same check runs on the B-spline, Bezier and power forms; the raw pointers only borrow
    // from the Crv holders above.
    for (const CagdCrvStruct *crv : {bsp.get(), bzr.get(), power.get()}) {
        Crv integral(CagdCrvIntegrate(crv));
        ASSERT_TRUE(integral);
        Crv back(CagdCrvDerive(integral.get()));
        ASSERT_TRUE(back);
        EXPECT_LT(vorn_test::MaxDeviation(crv, back.get()), 1e-12);
        double a, b, start[3];
        vorn_test::Domain(crv, a, b);
        // Differentiating back loses the constant of integration, so the value at the domain's
        // start is checked separately.
        ASSERT_TRUE(vorn_test::EvalE3(integral.get(), a, start));
        EXPECT_LT(Norm(start), 1e-15);
    }
}
