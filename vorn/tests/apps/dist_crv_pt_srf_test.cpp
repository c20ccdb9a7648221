// Curves of a surface at a distance from a point: on a plane they are the
// circle of the sphere's section, on a curved patch every point keeps the
// distance, and a step bounds the spacing of the points.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "mvar_dist_crv.h"

namespace {

// A bicubic Bezier patch over [-2, 2]^2 with x = 4u - 2, y = 4v - 2 and the
// heights Z(i, j) at its control points.
CagdSrfStruct *Patch(double (*Z)(int, int))
{
    CagdSrfStruct *s = BzrSrfNew(4, 4, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            s->Points[1][j * 4 + i] = -2 + 4.0 * i / 3;
            s->Points[2][j * 4 + i] = -2 + 4.0 * j / 3;
            s->Points[3][j * 4 + i] = Z(i, j);
        }
    return s;
}

std::vector<std::vector<double>> Points(const CagdCrvStruct *C, int Dim)
{
    std::vector<std::vector<double>> out;
    for (int i = 0; i < C->Length; ++i) {
        out.emplace_back();
        for (int k = 1; k <= Dim; ++k)
            out.back().push_back(C->Points[k][i]);
    }
    return out;
}

TEST(DistCrvOfPtFromSrf, APlaneGivesTheSectionCircle)
{
    CagdSrfStruct *plane = Patch([](int, int) { return 0.0; });
    const double p[3] = {0.3, -0.2, 1.0};
    // Distance sqrt(2) from a point 1 above the plane: the unit circle about
    // (0.3, -0.2).
    for (const double step : {0.0, 0.05}) {
        CagdCrvStruct *crvs = MvarDistCrvOfPtFromSrf(p, plane, std::sqrt(2.0), 0.01, 1e-9, step, 0);
        ASSERT_NE(crvs, nullptr);
        double turned = 0.0;
        int n = 0;
        for (const CagdCrvStruct *c = crvs; c != nullptr; c = c->Pnext) {
            const auto pts = Points(c, 3);
            for (size_t i = 0; i < pts.size(); ++i, ++n) {
                EXPECT_NEAR(std::hypot(pts[i][0] - 0.3, pts[i][1] + 0.2), 1.0, 1e-9);
                EXPECT_NEAR(pts[i][2], 0.0, 1e-12);
                if (i == 0)
                    continue;
                const double gap = std::hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]);
                if (step > 0) {
                    EXPECT_LE(gap, step + 1e-6);
                }
                turned += 2 * std::asin(std::min(gap / 2, 1.0));
            }
        }
        EXPECT_GT(n, 20);
        // The pieces go once round the circle (gaps between pieces aside).
        EXPECT_NEAR(turned, 2 * M_PI, 0.1) << step;
        CagdCrvFreeList(crvs);
    }
    CagdSrfFree(plane);
}

TEST(DistCrvOfPtFromSrf, ACurvedPatchKeepsTheDistanceInBothSpaces)
{
    CagdSrfStruct *s = Patch([](int i, int j) { return 0.3 * std::sin(i * 1.7 + j * 0.9); });
    const double p[3] = {0.1, 0.2, 0.5}, d = 1.3;
    CagdCrvStruct *e3 = MvarDistCrvOfPtFromSrf(p, s, d, 0.01, 1e-8, 0.0, 0);
    CagdCrvStruct *uv = MvarDistCrvOfPtFromSrf(p, s, d, 0.01, 1e-8, 0.0, 1);
    ASSERT_NE(e3, nullptr);
    ASSERT_NE(uv, nullptr);
    for (const CagdCrvStruct *c = e3; c != nullptr; c = c->Pnext)
        for (const auto &q : Points(c, 3))
            EXPECT_NEAR(std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]), d, 1e-8);
    for (const CagdCrvStruct *c = uv; c != nullptr; c = c->Pnext) {
        EXPECT_EQ(c->PType, CAGD_PT_E2_TYPE);
        for (const auto &w : Points(c, 2)) {
            double q[3];
            CagdSrfEvalToE3(s, w[0], w[1], q);
            EXPECT_NEAR(std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]), d, 1e-8);
        }
    }
    CagdCrvFreeList(e3);
    CagdCrvFreeList(uv);
    // Farther than any point of the patch: none; bad input: none.
    EXPECT_EQ(MvarDistCrvOfPtFromSrf(p, s, 50.0, 0.01, 1e-8, 0.0, 0), nullptr);
    EXPECT_EQ(MvarDistCrvOfPtFromSrf(p, s, -1.0, 0.01, 1e-8, 0.0, 0), nullptr);
    EXPECT_EQ(MvarDistCrvOfPtFromSrf(p, nullptr, 1.0, 0.01, 1e-8, 0.0, 0), nullptr);
    CagdSrfFree(s);
}

} // namespace
