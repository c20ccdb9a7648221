// Zero radial curvature on a rational B-spline surface: the exact torus of
// radii 2 and 1. At every point found, the normal curvature along the view
// direction's tangential part, by Euler's formula from the principal
// curvatures and directions, vanishes.
#include <cmath>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "geom.h"
#include "mv_test_support.h"
#include "srf_test_support.h"
#include "symb.h"

using namespace vorn_test;

namespace
{

double Dot(const double *a, const double *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// k1 cos^2 + k2 sin^2 of the angle between View's tangential part and the
// first principal direction; 0 where View runs along the normal (there is
// no radial direction, and the locus passes through such points).
double RadialCurvature(const CagdSrfStruct *Srf, double u, double v, const double View[3])
{
    double k1, k2, d1[3], d2[3], n[3];
    SymbEvalSrfCurvature(Srf, u, v, FALSE, &k1, &k2, d1, d2);
    CagdSrfNormalToData(Srf, u, v, TRUE, n);
    double t[3];
    const double vn = Dot(View, n);
    for (int c = 0; c < 3; ++c)
        t[c] = View[c] - vn * n[c];
    const double c1 = Dot(t, d1), c2 = Dot(t, d2), len2 = c1 * c1 + c2 * c2;
    if (len2 < 1e-8 * Dot(View, View))
        return 0.0;
    return (k1 * c1 * c1 + k2 * c2 * c2) / len2;
}

TEST(MvarSrfRadialCurvature, RationalTorusLocusHasZeroNormalCurvature)
{
    const double centre[3] = {0, 0, 0};
    Crv circle(BspCrvCreateCircle(centre, 1.0));
    VornHmgnMatType upright, out, place;
    MatGenMatRotX1(M_PI / 2, upright);
    MatGenMatTrans(2, 0, 0, out);
    MatMultTwo4by4(place, upright, out);
    CagdCrvMatTransform(circle.get(), place);
    Srf torus(CagdSurfaceRev(circle.get()));
    ASSERT_TRUE(torus);
    ASSERT_TRUE(CAGD_IS_RATIONAL_PT(torus->PType));
    const double view[3] = {0.3, 0.2, 1.0};
    MvPts pts(MvarSrfRadialCurvature(torus.get(), view, 1e-2, 1e-10));
    const auto sols = MvPoints(pts.get());
    ASSERT_GT(sols.size(), 20u);
    for (const auto &s : sols)
        EXPECT_NEAR(RadialCurvature(torus.get(), s[0], s[1], view), 0.0, 1e-6) << s[0] << ", " << s[1];
}

} // namespace
