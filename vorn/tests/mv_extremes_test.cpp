// Extreme points of multivariates and of implicit curves, checked against
// closed forms: the roots of a Bezier curve's derivative, the centre of a
// paraboloid, the axis points of an exact circle and the u / v turning points
// of an implicit circle.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "mv_test_support.h"
#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

bool Contains(const std::vector<std::vector<double>> &Sols, const std::vector<double> &Want, double Tol)
{
    return std::any_of(Sols.begin(), Sols.end(), [&](const std::vector<double> &s) {
        return s.size() == Want.size() && MaxAbsDiff(s, Want) <= Tol;
    });
}

// Roots in (0, 1) of the derivative of the cubic Bezier coordinate P0..P3.
std::vector<double> CubicCriticalParams(const double P[4])
{
    const double d0 = P[1] - P[0], d1 = P[2] - P[1], d2 = P[3] - P[2];
    const double a = d0 - 2.0 * d1 + d2, b = 2.0 * (d1 - d0), c = d0;
    std::vector<double> out;
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0)
        return out;
    for (double s : {-1.0, 1.0}) {
        const double t = (-b + s * std::sqrt(disc)) / (2.0 * a);
        if (t > 1e-9 && t < 1.0 - 1e-9)
            out.push_back(t);
    }
    return out;
}

TEST(MvExtremes, CubicCurveCoordinatesMatchTheirDerivativeRoots)
{
    // A planar S-shaped cubic in E3: z is flat and must not flood the result.
    const double x[4] = {0.0, 2.0, -1.0, 1.0}, y[4] = {0.0, 1.5, 1.5, -0.5};
    Crv crv(BzrCrvNew(4, CAGD_PT_E3_TYPE));
    for (int i = 0; i < 4; ++i) {
        crv->Points[1][i] = x[i];
        crv->Points[2][i] = y[i];
        crv->Points[3][i] = 0.0;
    }
    MV mv(MvarCnvrtCrvToMV(crv.get()));
    LibErrorRecorder errors;
    MvPts pts(MvarCalculateExtremePoints(mv.get()));
    const auto sols = MvPoints(pts.get());
    std::vector<double> want = CubicCriticalParams(x);
    const auto wy = CubicCriticalParams(y);
    want.insert(want.end(), wy.begin(), wy.end());
    ASSERT_EQ(want.size(), 3u); // two turns in x, one in y
    EXPECT_EQ(sols.size(), want.size());
    for (double t : want)
        EXPECT_TRUE(Contains(sols, {t}, 1e-8)) << t;
    EXPECT_TRUE(errors.Texts.empty());
}

TEST(MvExtremes, ParaboloidHasItsVertexAsOnlyExtreme)
{
    // (u - 0.3)^2 + (v - 0.6)^2 over [0, 1]^2, less the constant.
    const int orders[2] = {3, 3};
    MV mv = PolyOverBox(2, orders, {0.0, -0.6, 1.0, -1.2, 0.0, 0.0, 1.0, 0.0, 0.0}, 0.0, 1.0);
    MvPts pts(MvarCalculateExtremePoints(mv.get()));
    const auto sols = MvPoints(pts.get());
    ASSERT_EQ(sols.size(), 1u);
    EXPECT_NEAR(sols[0][0], 0.3, 1e-8);
    EXPECT_NEAR(sols[0][1], 0.6, 1e-8);
}

TEST(MvExtremes, RationalCircleTurnsAtTheAxisPoints)
{
    Crv circle = CircleCrv(0.0, 0.0, 1.0);
    MV mv(MvarCnvrtCrvToMV(circle.get()));
    MvPts pts(MvarCalculateExtremePoints(mv.get()));
    std::vector<std::vector<double>> hits;
    for (const auto &s : MvPoints(pts.get())) {
        double e3[3];
        ASSERT_TRUE(CagdCrvEvalToE3(circle.get(), s[0], e3));
        hits.push_back({e3[0], e3[1]});
    }
    // Every point found is one of the four axis points; the three away from
    // the seam are all found.
    for (const auto &h : hits)
        EXPECT_NEAR(std::fabs(h[0]) + std::fabs(h[1]), 1.0, 1e-8) << h[0] << ", " << h[1];
    for (const std::vector<double> &want : {std::vector<double>{-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}})
        EXPECT_TRUE(Contains(hits, want, 1e-8)) << want[0] << ", " << want[1];
}

TEST(MvExtremes, ImplicitCircleTurnsWhereItsTangentIsAxisParallel)
{
    // (u - 0.5)^2 + (v - 0.4)^2 - 0.09 as a power surface over [0, 1]^2.
    Srf pwr(PwrSrfNew(3, 3, CAGD_PT_E1_TYPE));
    std::fill(pwr->Points[1], pwr->Points[1] + 9, 0.0);
    pwr->Points[1][0] = 0.25 + 0.16 - 0.09;
    pwr->Points[1][1] = -1.0;
    pwr->Points[1][2] = 1.0;
    pwr->Points[1][3] = -0.8;
    pwr->Points[1][6] = 1.0;
    Srf srf(CagdCnvrtPwr2BzrSrf(pwr.get()));
    struct Case {
        int Dir;
        std::vector<std::vector<double>> Want;
    };
    const std::vector<Case> cases = {
        {CAGD_CONST_U_DIR, {{0.2, 0.4}, {0.8, 0.4}}},
        {CAGD_CONST_V_DIR, {{0.5, 0.1}, {0.5, 0.7}}},
    };
    for (const Case &c : cases) {
        MvPts pts(MvarImplicitCrvExtreme(srf.get(), c.Dir, 1e-3, 1e-10));
        const auto sols = MvPoints(pts.get());
        EXPECT_EQ(sols.size(), 2u) << c.Dir;
        for (const auto &w : c.Want)
            EXPECT_TRUE(Contains(sols, w, 1e-8)) << c.Dir << ": " << w[0] << ", " << w[1];
    }
    LibErrorRecorder errors;
    EXPECT_EQ(MvarImplicitCrvExtreme(srf.get(), 7, 1e-3, 1e-10), nullptr);
    EXPECT_EQ(errors.Texts.size(), 1u);
}

} // namespace

namespace
{

// The saddle (u, v, u^2 + u v - v^2 / 2) and its radial curvature along V,
// from its derivatives written out by hand: the normal curvature along V's
// tangential part, up to positive factors.
double SaddleRadial(double u, double v, const double V[3])
{
    const double hu = 2.0 * u + v, hv = u - v, huu = 2.0, huv = 1.0, hvv = -1.0;
    const double su[3] = {1.0, 0.0, hu}, sv[3] = {0.0, 1.0, hv};
    const auto dot = [](const double *A, const double *B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; };
    const double e = dot(su, su), f = dot(su, sv), g = dot(sv, sv);
    const double vu = dot(V, su), vv = dot(V, sv);
    const double det = e * g - f * f;
    const double a = (g * vu - f * vv) / det, b = (e * vv - f * vu) / det;
    // Second form with the unit normal (-hu, -hv, 1) / |.|: only z bends.
    const double w = std::sqrt(1.0 + hu * hu + hv * hv);
    const double ii = (huu * a * a + 2.0 * huv * a * b + hvv * b * b) / w;
    const double i1 = e * a * a + 2.0 * f * a * b + g * b * b;
    return ii / i1;
}

TEST(MvExtremes, RadialCurvatureLocusOfASaddle)
{
    Srf pwr(PwrSrfNew(3, 3, CAGD_PT_E3_TYPE));
    for (int c = 1; c <= 3; ++c)
        std::fill(pwr->Points[c], pwr->Points[c] + 9, 0.0);
    pwr->Points[1][1] = 1.0;  // x = u
    pwr->Points[2][3] = 1.0;  // y = v
    pwr->Points[3][2] = 1.0;  // u^2
    pwr->Points[3][4] = 1.0;  // u v
    pwr->Points[3][6] = -0.5; // -v^2 / 2
    Srf srf(CagdCnvrtPwr2BzrSrf(pwr.get()));
    const double view[3] = {0.3, 1.0, 0.4};
    MvPts pts(MvarSrfRadialCurvature(srf.get(), view, 1e-3, 1e-10));
    const auto sols = MvPoints(pts.get());
    ASSERT_FALSE(sols.empty());
    for (const auto &s : sols)
        EXPECT_NEAR(SaddleRadial(s[0], s[1], view), 0.0, 1e-6) << s[0] << ", " << s[1];
    // Every sign change along a few rows is near a point of the locus.
    for (double v : {0.2, 0.5, 0.8}) {
        double prev = SaddleRadial(0.0, v, view);
        for (int i = 1; i <= 400; ++i) {
            const double u = i / 400.0, cur = SaddleRadial(u, v, view);
            if ((prev < 0.0) != (cur < 0.0)) {
                const bool near = std::any_of(sols.begin(), sols.end(), [&](const std::vector<double> &s) {
                    return std::hypot(s[0] - u, s[1] - v) < 0.03;
                });
                EXPECT_TRUE(near) << u << ", " << v;
            }
            prev = cur;
        }
    }
    LibErrorRecorder errors;
    EXPECT_EQ(MvarSrfRadialCurvature(nullptr, view, 1e-3, 1e-10), nullptr);
    EXPECT_EQ(errors.Texts.size(), 1u);
}

} // namespace
