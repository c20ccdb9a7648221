// Moves of one control point that keep the sign of a curve's curvature.
#include <cmath>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "geom.h"
#include "user.h"

using namespace vorn_test;

namespace
{

// The arch (0, 0), (1, 1), (2, 0): with its middle point moved by (x, y) the
// curvature numerator of a quadratic is 4 (P1 - P0) x (P2 - P1) = -8 (1 + y)
// for every t, so the curvature keeps its sign exactly when y > -1.
TEST(UserCrvCrvtrByOneCtlPt, QuadraticArchKeepsItsBendAboveTheChordLess1)
{
    Crv arch(BzrCrvNew(3, CAGD_PT_E2_TYPE));
    const double xs[3] = {0, 1, 2}, ys[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        arch->Points[1][i] = xs[i];
        arch->Points[2][i] = ys[i];
    }
    struct Case {
        int Operation;
        double Lo[2], Hi[2];
    };
    const Case cases[] = {{1, {-2, -1}, {2, 2}}, {2, {-1, 0}, {3, 3}}};
    for (const Case &c : cases) {
        VPObjectStruct *region = UserCrvCrvtrByOneCtlPt(arch.get(), 1, -2, 2, 1e-2, 1e-12, c.Operation);
        ASSERT_NE(region, nullptr) << c.Operation;
        GMBBBboxStruct box;
        GMBBComputeBboxObject(region, &box, FALSE);
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(box.Min[k], c.Lo[k], 1e-9) << c.Operation;
            EXPECT_NEAR(box.Max[k], c.Hi[k], 1e-9) << c.Operation;
        }
        VPFreeObject(region);
    }
    // The same arch made rational (every weight 2) behaves the same; a
    // range entirely below y = -1 leaves nothing.
    Crv rational(CagdCoerceCrvTo(arch.get(), CAGD_PT_P2_TYPE, FALSE));
    for (int c = 0; c <= 2; ++c)
        for (int i = 0; i < 3; ++i)
            rational->Points[c][i] *= 2.0;
    VPObjectStruct *same = UserCrvCrvtrByOneCtlPt(rational.get(), 1, -2, 2, 1e-2, 1e-12, 1);
    ASSERT_NE(same, nullptr);
    GMBBBboxStruct box;
    GMBBComputeBboxObject(same, &box, FALSE);
    EXPECT_NEAR(box.Min[1], -1.0, 1e-9);
    VPFreeObject(same);
    EXPECT_EQ(UserCrvCrvtrByOneCtlPt(arch.get(), 1, -5, -3, 1e-2, 1e-12, 1), nullptr);
    LibErrorRecorder errors;
    EXPECT_EQ(UserCrvCrvtrByOneCtlPt(arch.get(), 3, -2, 2, 1e-2, 1e-12, 1), nullptr);
    EXPECT_EQ(UserCrvCrvtrByOneCtlPt(arch.get(), 1, 2, -2, 1e-2, 1e-12, 1), nullptr);
    EXPECT_EQ(UserCrvCrvtrByOneCtlPt(arch.get(), 1, -2, 2, 1e-2, 1e-12, 7), nullptr);
    EXPECT_EQ(errors.Texts.size(), 3u);
}

} // namespace
