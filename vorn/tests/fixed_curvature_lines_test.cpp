// Lines of a fixed principal curvature. On the paraboloid z = (x^2 + y^2) / 2
// at distance r from the axis the principal curvatures are 1 / sqrt(1 + r^2)
// (along the parallel circle) and 1 / (1 + r^2)^(3/2) (along the meridian),
// negative in the kernel's sign (the surface bends toward Su x Sv): each is
// -0.8 on one circle, r = 0.75 and r = sqrt(1.25^(2/3) - 1).
#include <cmath>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "user.h"

using namespace vorn_test;

namespace
{

// The paraboloid over [-1, 1]^2 as a biquadratic Bezier patch: u^2 over
// [-1, 1] has Bezier coefficients 1, -1, 1.
CagdSrfStruct *Paraboloid()
{
    CagdSrfStruct *srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    const double lin[3] = {-1, 0, 1}, sqr[3] = {1, -1, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int k = j * 3 + i;
            srf->Points[1][k] = lin[i];
            srf->Points[2][k] = lin[j];
            srf->Points[3][k] = 0.5 * (sqr[i] + sqr[j]);
        }
    return srf;
}

TEST(UserSrfFixedCurvatureLines, ParaboloidCirclesOfCurvatureFourFifths)
{
    Srf paraboloid(Paraboloid());
    VPObjectStruct *lines = UserSrfFixedCurvatureLines(paraboloid.get(), -0.8, 0.01, 1e-3, 1e-9, TRUE);
    ASSERT_NE(lines, nullptr);
    const double parallel = 0.75, meridian = std::sqrt(std::pow(1.25, 2.0 / 3.0) - 1.0);
    int onParallel = 0, onMeridian = 0;
    for (const VPPolygonStruct *pl = lines->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext == pl->PVertex ? nullptr : v->Pnext) {
            const double r = std::hypot(v->Coord[0], v->Coord[1]);
            EXPECT_NEAR(v->Coord[2], 0.5 * r * r, 1e-9); // on the surface
            const bool a = std::fabs(r - parallel) < 1e-5, b = std::fabs(r - meridian) < 1e-5;
            EXPECT_TRUE(a || b) << r;
            onParallel += a, onMeridian += b;
        }
    EXPECT_GT(onParallel, 20);
    EXPECT_GT(onMeridian, 20);
    VPFreeObject(lines);
    // The paraboloid bends one way only: no principal curvature is +0.8.
    VPObjectStruct *none = UserSrfFixedCurvatureLines(paraboloid.get(), 0.8, 0.01, 1e-3, 1e-9, TRUE);
    EXPECT_TRUE(none == nullptr || none->U.Pl == nullptr);
    VPFreeObject(none);
    LibErrorRecorder errors;
    EXPECT_EQ(UserSrfFixedCurvatureLines(nullptr, 0.8, 0.01, 1e-3, 1e-9, TRUE), nullptr);
    EXPECT_EQ(UserSrfFixedCurvatureLines(paraboloid.get(), 0.8, 0.01, 0.0, 1e-9, TRUE), nullptr);
    EXPECT_EQ(errors.Texts.size(), 2u);
}

} // namespace
