// Umbilical points of surfaces: the apex of a paraboloid of revolution, none
// on a saddle.
#include <gtest/gtest.h>

#include "mvar.h"
#include "srf_test_support.h"
#include "user.h"

using namespace vorn_test;

namespace
{

// z = a x^2 + b y^2 over [-1, 1]^2 as a biquadratic Bezier patch over
// [0, 1]^2 (x = 2u - 1, y = 2v - 1): the Bernstein coefficients of (2u - 1)^2
// are 1, -1, 1.
Srf Quadric(double A, double B)
{
    Srf s(BzrSrfNew(3, 3, CAGD_PT_E3_TYPE));
    const double sq[3] = {1, -1, 1}, lin[3] = {-1, 0, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            s->Points[1][j * 3 + i] = lin[i];
            s->Points[2][j * 3 + i] = lin[j];
            s->Points[3][j * 3 + i] = A * sq[i] + B * sq[j];
        }
    return s;
}

TEST(UserSrfUmbilicalPts, ParaboloidApexOnlyAndNoneOnASaddle)
{
    Srf bowl = Quadric(1.0, 1.0);
    MvarPtStruct *pts = UserSrfUmbilicalPts(bowl.get(), 0.05, 1e-6);
    ASSERT_NE(pts, nullptr);
    EXPECT_EQ(pts->Pnext, nullptr);
    EXPECT_EQ(pts->Dim, 2);
    EXPECT_NEAR(pts->Pt[0], 0.5, 1e-6);
    EXPECT_NEAR(pts->Pt[1], 0.5, 1e-6);
    MvarPtFreeList(pts);

    Srf saddle = Quadric(1.0, -1.0);
    EXPECT_EQ(UserSrfUmbilicalPts(saddle.get(), 0.05, 1e-6), nullptr);
}

} // namespace
