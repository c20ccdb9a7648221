// Partial derivatives, tangents and normals against central differences of
// the surface itself.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

class SrfDerive : public ::testing::TestWithParam<SrfCase>
{
};

// Central difference of the Euclidean surface along direction d.
void CentralDiff(const CagdSrfStruct *S, double u, double v, int d, double h, double Out[3])
{
    // A failed ASSERT returns from this helper only, not from the calling test, and leaves Out
    // unset. The caller must keep u and v at least h inside the domain.
    double p[3], q[3];
    ASSERT_TRUE(SrfE3(S, d == 0 ? u + h : u, d == 1 ? v + h : v, p));
    ASSERT_TRUE(SrfE3(S, d == 0 ? u - h : u, d == 1 ? v - h : v, q));
    for (int i = 0; i < 3; ++i)
        Out[i] = (p[i] - q[i]) / (2.0 * h);
}

// Midpoints of the non-empty knot intervals of a direction (away from the
// breaks, where a low-order surface's derivative may jump).
std::vector<double> SpanMidpoints(const double *KV, int Order, int EvalLength)
{
    // Order - 1 is the first span of the domain. With order 3, four points and knots 0 0 0 1 2 2
    // 2, s takes the values 2 and 3 and the result is 0.5 and 1.5. Repeated knots make spans of
    // zero length, which are skipped.
    std::vector<double> mids;
    for (int s = Order - 1; s < EvalLength; ++s)
        if (KV[s + 1] > KV[s])
            mids.push_back(0.5 * (KV[s] + KV[s + 1]));
    return mids;
}

TEST_P(SrfDerive, PartialsMatchCentralDifferences)
{
    Srf srf = GetParam().Make(5);
    ASSERT_TRUE(srf);
    Srf du(CagdSrfDerive(srf.get(), CAGD_CONST_U_DIR)),
        dv(CagdSrfDerive(srf.get(), CAGD_CONST_V_DIR));
    ASSERT_TRUE(du && dv);
    EXPECT_EQ(du->PType, srf->PType);
    // A periodic direction evaluates with Order - 1 further points wrapped round from the start,
    // so its domain ends that much later: order 3 with five stored points counts as seven.
    const std::vector<double> us = SpanMidpoints(
        srf->UKnotVector, srf->UOrder, srf->ULength + (srf->UPeriodic ? srf->UOrder - 1 : 0));
    const std::vector<double> vs = SpanMidpoints(
        srf->VKnotVector, srf->VOrder, srf->VLength + (srf->VPeriodic ? srf->VOrder - 1 : 0));
    // The truncation error of a central difference falls with h squared, about 1e-10 here, and
    // rounding adds roughly 1e-11, so both stay far below the 1e-6 tolerance.
    const double h = 1e-5;
    for (double u : us)
        for (double v : vs) {
            double fdU[3], fdV[3], exactU[3], exactV[3], tanU[3], tanV[3], normal[3];
            CentralDiff(srf.get(), u, v, 0, h, fdU);
            CentralDiff(srf.get(), u, v, 1, h, fdV);
            ASSERT_TRUE(SrfE3(du.get(), u, v, exactU));
            ASSERT_TRUE(SrfE3(dv.get(), u, v, exactV));
            // Iso-curve tangents: constant v runs along u.
            ASSERT_TRUE(CagdSrfTangentToData(srf.get(), u, v, CAGD_CONST_V_DIR, FALSE, tanU));
            ASSERT_TRUE(CagdSrfTangentToData(srf.get(), u, v, CAGD_CONST_U_DIR, FALSE, tanV));
            // FALSE keeps the length, here and for the tangents above, so the results can be
            // compared with the raw partials and their cross product.
            ASSERT_TRUE(CagdSrfNormalToData(srf.get(), u, v, FALSE, normal));
            const double zero[3] = {0.0, 0.0, 0.0};
            // The tolerance grows with the size of the derivative, while the added 1 keeps it
            // usable where the derivative is near zero.
            EXPECT_LT(Dist(exactU, fdU), 1e-6 * (1.0 + Dist(exactU, zero))) << u << " " << v;
            EXPECT_LT(Dist(exactV, fdV), 1e-6 * (1.0 + Dist(exactV, zero))) << u << " " << v;
            EXPECT_LT(Dist(tanU, exactU), 1e-10);
            EXPECT_LT(Dist(tanV, exactV), 1e-10);
            // The order is u partial times v partial. Exchanging the two would reverse the sign of
            // the expected normal.
            const double cross[3] = {exactU[1] * exactV[2] - exactU[2] * exactV[1],
                                     exactU[2] * exactV[0] - exactU[0] * exactV[2],
                                     exactU[0] * exactV[1] - exactU[1] * exactV[0]};
            EXPECT_LT(Dist(normal, cross), 1e-9);
        }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SrfDerive, ::testing::ValuesIn(AllSrfCases()), SrfCaseName);

TEST(SrfDeriveBezier, RationalBezierDerivativeStaysOnePatch)
{
    Srf srf = RandomBzrSrf(3, 4, true, 17);
    ASSERT_TRUE(srf);
    Srf dv(CagdSrfDerive(srf.get(), CAGD_CONST_V_DIR));
    ASSERT_TRUE(dv);
    EXPECT_EQ(dv->GType, CAGD_SBEZIER_TYPE);
    // The quotient rule gives (P'w - Pw') / w^2, and the squared weight sets the degree. In u
    // degree 2 doubles to 4, order 5; in v degree 3 doubles to 6, order 7.
    EXPECT_EQ(dv->UOrder, 5);
    EXPECT_EQ(dv->VOrder, 7);
    // The values of v stay off the ends because the difference steps 1e-6 to both sides; u is not
    // stepped and may sit on the boundary.
    for (double u : {0.0, 0.35, 1.0})
        for (double v : {0.2, 0.8}) {
            double fd[3], exact[3], p[3], q[3];
            ASSERT_TRUE(SrfE3(srf.get(), u, v + 1e-6, p));
            ASSERT_TRUE(SrfE3(srf.get(), u, v - 1e-6, q));
            for (int i = 0; i < 3; ++i)
                fd[i] = (p[i] - q[i]) / 2e-6;
            ASSERT_TRUE(SrfE3(dv.get(), u, v, exact));
            EXPECT_LT(Dist(fd, exact), 1e-6);
        }
    // The polynomial derivative of a Bezier surface is one order lower.
    Srf poly = RandomBzrSrf(4, 2, false, 18);
    Srf du(CagdSrfDerive(poly.get(), CAGD_CONST_U_DIR));
    ASSERT_TRUE(du);
    EXPECT_EQ(du->GType, CAGD_SBEZIER_TYPE);
    // Without a weight only the u direction loses a degree: order 4 becomes 3, and v keeps its
    // order of 2.
    EXPECT_EQ(du->UOrder, 3);
    EXPECT_EQ(du->VOrder, 2);
}

TEST(SrfNormal, FlipsWithReversalAndIsUnitWhenAsked)
{
    Srf srf = RandomBspSrf(3, 3, 5, 5, true, EndCond::Open, 31);
    ASSERT_TRUE(srf);
    Srf rev(CagdSrfReverse(srf.get())), swapped(CagdSrfReverse2(srf.get()));
    ASSERT_TRUE(rev && swapped);
    double u0, u1, v0, v1;
    SrfDomainOf(srf.get(), u0, u1, v0, v1);
    const double u = u0 + 0.3 * (u1 - u0), v = v0 + 0.6 * (v1 - v0);
    double n[3], nRev[3], nSwap[3];
    ASSERT_TRUE(CagdSrfNormalToData(srf.get(), u, v, TRUE, n));
    // The reversed surface reaches the same point at the mirrored u, so 0.3 of the way across
    // becomes 0.7. Reversal negates the u partial, and the swap below exchanges the factors of the
    // cross product; either one flips the normal.
    ASSERT_TRUE(CagdSrfNormalToData(rev.get(), u0 + u1 - u, v, TRUE, nRev));
    ASSERT_TRUE(CagdSrfNormalToData(swapped.get(), v, u, TRUE, nSwap));
    EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 1e-14);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(nRev[i], -n[i], 1e-12);
        EXPECT_NEAR(nSwap[i], -n[i], 1e-12);
    }
}

TEST(SrfNormal, DegeneratePoleTakesTheNormalNearby)
{
    // A cone of apex (0, 0, 1) over the unit circle: the apex row is one point.
    Crv line(BspCrvNew(2, 2, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(line);
    const double pts[2][3] = {{1, 0, 0}, {0, 0, 1}};
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 3; ++c)
            line->Points[c + 1][i] = pts[i][c];
    // Along v the surface follows the line, so v = 0 is the unit circle and v = 1 the apex. There
    // the u partial vanishes and the cross product has no direction.
    Srf cone(CagdSurfaceRev(line.get()));
    ASSERT_TRUE(cone);
    for (double u : {0.0, 0.125, 0.6}) {
        double atApex[3], below[3], p[3];
        ASSERT_TRUE(CagdSrfNormalToData(cone.get(), u, 1.0, TRUE, atApex));
        ASSERT_TRUE(CagdSrfNormalToData(cone.get(), u, 0.999, TRUE, below));
        // The angle is measured at half height because x and y are both 0 at the apex. It is taken
        // from the point and not from u, since a rational circle does not advance evenly in angle.
        ASSERT_TRUE(SrfE3(cone.get(), u, 0.5, p));
        // The cone's outward normal is (cos, sin, 1) / sqrt(2) around the axis.
        const double angle = std::atan2(p[1], p[0]);
        // The side runs along (-cos, -sin, 1), whose product with (cos, sin, 1) is -1 + 1 = 0.
        const double want[3] = {std::cos(angle) / std::sqrt(2.0), std::sin(angle) / std::sqrt(2.0),
                                1.0 / std::sqrt(2.0)};
        EXPECT_LT(Dist(below, want), 1e-9) << u;
        EXPECT_LT(Dist(atApex, want), 1e-6) << u;
    }
}

} // namespace
