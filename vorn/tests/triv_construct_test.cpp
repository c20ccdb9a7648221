// Trivariates from surfaces, points and revolutions, checked by evaluation.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "triv.h"

using namespace vorn_test;

namespace
{

// Reads the buffer by point type: polynomial coordinates start at buf[0], while a rational point
// has its weight there and needs the division to become Euclidean. A failed evaluation returns
// false and leaves Out unwritten.
bool TVE3(const TrivTVStruct *TV, double u, double v, double w, double Out[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    if (!TrivTVEvalToData(TV, u, v, w, buf))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    for (int c = 0; c < 3; ++c)
        Out[c] = rational ? buf[c + 1] / buf[0] : buf[c];
    return true;
}

TEST(TrivFromSrfs, LayersAndInterpolation)
{
    Srf s0 = RandomBspSrf(3, 3, 4, 5, false, EndCond::Open, 1);
    Srf s1 = RandomBspSrf(3, 2, 5, 4, true, EndCond::Open, 2);
    Srf s2 = RandomBspSrf(2, 3, 4, 4, false, EndCond::Open, 3);
    double u0, u1, v0, v1;
    CagdSrfDomain(s0.get(), &u0, &u1, &v0, &v1);
    // The three surfaces must share s0's domain, so that one (u, v) below addresses the same place
    // on each of them.
    CagdSrfSetDomain(s1.get(), u0, u1, v0, v1);
    CagdSrfSetDomain(s2.get(), u0, u1, v0, v1);
    s0->Pnext = s1.get();
    s1->Pnext = s2.get();
    double *params = nullptr;
    TV layers(TrivTVFromSrfs(s0.get(), 2, CAGD_END_COND_OPEN, &params));
    TV interp(
        TrivTVInterpolateSrfs(s0.get(), 3, CAGD_END_COND_OPEN, CAGD_CHORD_LEN_PARAM, nullptr));
    // The uneven middle value moves the second surface to w = 0.3, so a result that ignored these
    // parameters and used even spacing (0.5) would fail below.
    const double given[3] = {0.0, 0.3, 1.0};
    TV atGiven(TrivTVInterpolateSrfs(s0.get(), 3, CAGD_END_COND_OPEN, CAGD_UNIFORM_PARAM, given));
    // The links were lent for the constructions, while each surface stays owned by its own handle.
    // They are cut before the ASSERT_TRUE, since a failure there returns from the test.
    s0->Pnext = s1->Pnext = nullptr;
    ASSERT_TRUE(layers && interp && atGiven && params);
    EXPECT_EQ(layers->WLength, 3);
    // Three layers spread evenly over [0, 1] put the middle one at 0.5. The array was handed back
    // by TrivTVFromSrfs and is released here.
    EXPECT_DOUBLE_EQ(params[1], 0.5);
    VornFree(params);
    // Order 2 along w: the layers are the surfaces at w = 0, 0.5, 1.
    const CagdSrfStruct *srfs[3] = {s0.get(), s1.get(), s2.get()};
    for (int k = 0; k < 3; ++k)
        for (double fu : {0.1, 0.7})
            for (double fv : {0.2, 0.9}) {
                const double u = u0 + fu * (u1 - u0), v = v0 + fv * (v1 - v0);
                double p[3], q[3], r[3];
                ASSERT_TRUE(CagdSrfEvalToE3(srfs[k], u, v, p));
                ASSERT_TRUE(TVE3(layers.get(), u, v, 0.5 * k, q));
                ASSERT_TRUE(TVE3(atGiven.get(), u, v, given[k], r));
                EXPECT_LT(Dist(p, q), 1e-12);
                EXPECT_LT(Dist(p, r), 1e-10);
            }
    // Interpolation hits the first and last surface at the ends of w.
    double p[3], q[3];
    // The chord length parameter of the middle surface is not known to the test, so interp is
    // compared at an end of w, where the parameter is certain: s2 at w = 1.
    CagdSrfEvalToE3(s2.get(), u0, v1, p);
    TVE3(interp.get(), u0, v1, 1.0, q);
    EXPECT_LT(Dist(p, q), 1e-10);
}

TEST(TrivInterpPts, GridThroughItsPointsAndScatteredData)
{
    // The random trivariate serves as a 4 x 3 x 5 grid of data points; its own shape is not
    // evaluated.
    const int orders[3] = {2, 2, 2}, lens[3] = {4, 3, 5};
    TV grid = RandomBspTV(orders, lens, false, EndCond::Open, 6);
    TV tv(TrivTVInterpPts(grid.get(), 3, 3, 4, 0, 0, 0));
    ASSERT_TRUE(tv);
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i) {
                double q[3];
                // Grid point (i, j, k) is expected at evenly spaced parameters: (3, 1, 2) is met
                // at (1, 0.5, 0.5).
                ASSERT_TRUE(TVE3(tv.get(), i / 3.0, j / 2.0, k / 4.0, q));
                const int idx = TRIV_MESH_UVW(grid.get(), i, j, k);
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(q[c], grid->Points[c + 1][idx], 1e-10);
            }
    CagdCtlPtStruct *pts = nullptr;
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> u01(0, 1);
    for (int i = 0; i < 300; ++i) {
        CagdCtlPtStruct *p = CagdCtlPtNew(CAGD_PT_E4_TYPE);
        for (int c = 1; c <= 3; ++c)
            p->Coords[c] = u01(rng);
        // Coordinates 1 to 3 are the parameter position and the fourth is the value there. The
        // function u + 2vw is trilinear, so an order 2 fit can reproduce it exactly instead of
        // merely approximating it.
        p->Coords[4] = p->Coords[1] + 2 * p->Coords[2] * p->Coords[3];
        p->Pnext = pts;
        pts = p;
    }
    const double kv[4] = {0, 0, 1, 1};
    TV scat(TrivTVInterpScatPts(pts, 2, 2, 2, 2, 2, 2, kv, kv, kv));
    CagdCtlPtFreeList(pts);
    ASSERT_TRUE(scat);
    double val[CAGD_MAX_PT_SIZE];
    ASSERT_TRUE(TrivTVEvalToData(scat.get(), 0.3, 0.5, 0.9, val));
    // The fitted value is the sole coordinate of a polynomial result, hence val[0]; here it is 0.3
    // + 0.9 = 1.2.
    EXPECT_NEAR(val[0], 0.3 + 2 * 0.5 * 0.9, 1e-10);
}

TEST(TrivOfRev, SurfaceTurnedAboutZKeepsItsDistanceToTheAxis)
{
    // A bilinear patch in the XZ half plane x in [1, 2].
    Srf patch(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    // The patch stays at x >= 1, clear of the axis. The checks below read its x as the radius,
    // which requires y = 0 across the patch.
    const double xs[4] = {1, 2, 1, 2}, zs[4] = {0, 0, 1, 1.5};
    for (int i = 0; i < 4; ++i) {
        patch->Points[1][i] = xs[i];
        patch->Points[3][i] = zs[i];
    }
    TV exact(TrivTVOfRev(patch.get()));
    TV poly(TrivTVOfRevPolynomialApprox(patch.get()));
    TV part(TrivTVOfRev2(patch.get(), FALSE, 0.0, 90.0));
    ASSERT_TRUE(exact && poly && part);
    for (double u : {0.0, 0.4, 1.0})
        for (double v : {0.0, 0.6})
            for (double w : {0.0, 0.3, 0.77, 1.0}) {
                double base[3], p[3], q[3], r[3];
                CagdSrfEvalToE3(patch.get(), u, v, base);
                ASSERT_TRUE(TVE3(exact.get(), u, v, w, p));
                ASSERT_TRUE(TVE3(poly.get(), u, v, w, q));
                ASSERT_TRUE(TVE3(part.get(), u, v, w, r));
                EXPECT_NEAR(std::hypot(p[0], p[1]), base[0], 1e-12);
                EXPECT_NEAR(p[2], base[2], 1e-12);
                // The polynomial form can only approximate a circle, so its radius gets a
                // tolerance relative to the distance from the axis, unlike the two others.
                EXPECT_NEAR(std::hypot(q[0], q[1]), base[0], 3e-4 * base[0]);
                EXPECT_NEAR(std::hypot(r[0], r[1]), base[0], 1e-12);
                // A turn from 0 to 90 degrees stays in the quadrant x, y >= 0; the small negative
                // bound allows for rounding at its two ends.
                EXPECT_GE(r[0], -1e-12);
                EXPECT_GE(r[1], -1e-12);
            }
    Srf other = RandomBspSrf(3, 3, 4, 4, false, EndCond::Open, 5);
    Srf first = RandomBspSrf(2, 3, 3, 4, false, EndCond::Open, 6);
    double u0, u1, v0, v1;
    CagdSrfDomain(first.get(), &u0, &u1, &v0, &v1);
    CagdSrfSetDomain(other.get(), u0, u1, v0, v1);
    TV ruled(TrivRuledTV(first.get(), other.get(), 2, 2));
    ASSERT_TRUE(ruled);
    const double u = 0.5 * (u0 + u1), v = 0.3 * v0 + 0.7 * v1;
    double a[3], b[3], m[3];
    CagdSrfEvalToE3(first.get(), u, v, a);
    CagdSrfEvalToE3(other.get(), u, v, b);
    // Order 2 with two layers blends linearly, so w = 0.25 is three quarters of first and one
    // quarter of other.
    TVE3(ruled.get(), u, v, 0.25, m);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(m[c], 0.75 * a[c] + 0.25 * b[c], 1e-12);
}

} // namespace
