// Parabolic lines of a surface checked against the closed form of a cubic
// cylinder whose Gaussian curvature changes sign along one isoline.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "user.h"
#include "vp.h"

using namespace vorn_test;

namespace
{

// (u, v, u^3 - 1.2 u^2 + v^2) over [0, 1]^2: h_uu h_vv - h_uv^2 = 2 (6 u - 2.4),
// so its only parabolic line is u = 0.4.
TEST(UserParabolicLines, CubicCylinderBendsFlatAlongOneIsoline)
{
    Srf srf = CubicCylinderSrf();
    // The same surface in homogeneous form, every weight 2.
    Srf rational(CagdCoerceSrfTo(srf.get(), CAGD_PT_P3_TYPE, FALSE));
    for (int c = 0; c <= 3; ++c)
        for (int i = 0; i < 12; ++i)
            rational->Points[c][i] *= 2.0;
    for (const CagdSrfStruct *s : {srf.get(), rational.get()})
        for (VornBType euclidean : {FALSE, TRUE}) {
            VPObjectStruct *lines = UserSrfParabolicLines(s, 0.01, 1e-3, 1e-10, euclidean, FALSE);
            ASSERT_NE(lines, nullptr);
            ASSERT_TRUE(VP_IS_POLY_OBJ(lines) && VP_IS_POLYLINE_OBJ(lines));
            double vMin = 1.0, vMax = 0.0;
            int count = 0;
            for (const VPPolygonStruct *pl = lines->U.Pl; pl != nullptr; pl = pl->Pnext)
                for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext, ++count) {
                    const double *c = v->Coord;
                    EXPECT_NEAR(c[0], 0.4, 1e-8);
                    const double z = euclidean ? 0.064 - 0.192 + c[1] * c[1] : 0.0;
                    EXPECT_NEAR(c[2], z, 1e-8);
                    vMin = std::min(vMin, c[1]);
                    vMax = std::max(vMax, c[1]);
                }
            EXPECT_GT(count, 2);
            EXPECT_NEAR(vMin, 0.0, 1e-6);
            EXPECT_NEAR(vMax, 1.0, 1e-6);
            VPFreeObject(lines);
        }
    LibErrorRecorder errors;
    EXPECT_EQ(UserSrfParabolicLines(nullptr, 0.01, 1e-3, 1e-10, FALSE, FALSE), nullptr);
    EXPECT_EQ(errors.Texts.size(), 1u);
}

} // namespace
