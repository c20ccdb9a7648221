// Crossings of polynomial planar Bezier curves (their own quick box search)
// against closed forms and against the general solver, which the same
// curves lifted to space (z = 0) go through: crossings at the curves' ends
// and at simple parameters, a tangency, a near miss and curves of
// different orders.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "mv_test_support.h"

using vorn_test::Crv;
using vorn_test::MvPoints;
using vorn_test::MvPts;

namespace {

Crv Bezier(const std::vector<std::vector<double>> &Pts, bool Space)
{
    Crv c(BzrCrvNew(static_cast<int>(Pts.size()), Space ? CAGD_PT_E3_TYPE : CAGD_PT_E2_TYPE));
    for (size_t i = 0; i < Pts.size(); ++i) {
        c->Points[1][i] = Pts[i][0];
        c->Points[2][i] = Pts[i][1];
        if (Space)
            c->Points[3][i] = 0.0;
    }
    return c;
}

TEST(PlanarCrvCrvInter, CrossingsMatchClosedFormsAndTheGeneralSolver)
{
    // y = (2t - 1)^2 over x = t; a cubic graph through zeros at 0.2, 0.5, 0.8
    // (y = 10 (x - 0.2)(x - 0.5)(x - 0.8) = 10x^3 - 15x^2 + 6.6x - 0.8).
    const std::vector<std::vector<double>> parabola = {{0.0, 1.0}, {0.5, -1.0}, {1.0, 1.0}};
    const std::vector<std::vector<double>> lifted = {{0.0, 1.001}, {0.5, -0.999}, {1.0, 1.001}};
    const double a0 = -0.8, a1 = 6.6, a2 = -15.0, a3 = 10.0;
    const std::vector<std::vector<double>> cubic = {
        {0.0, a0}, {1.0 / 3.0, a0 + a1 / 3.0}, {2.0 / 3.0, a0 + 2.0 * a1 / 3.0 + a2 / 3.0}, {1.0, a0 + a1 + a2 + a3}};
    struct Case {
        const char *Name;
        std::vector<std::vector<double>> A, B;
        std::vector<std::vector<double>> Expected; // (t, s)
        double Precision;
    } cases[] = {
        {"lines meeting at their ends", {{0.0, 0.0}, {1.0, 1.0}}, {{1.0, 1.0}, {2.0, 0.0}}, {{1.0, 0.0}}, 1e-12},
        {"line across a parabola", parabola, {{0.0, 0.25}, {1.0, 0.25}}, {{0.25, 0.25}, {0.75, 0.75}}, 1e-12},
        {"cubic across a line at simple parameters", cubic, {{0.0, 0.0}, {1.0, 0.0}},
         {{0.2, 0.2}, {0.5, 0.5}, {0.8, 0.8}}, 1e-12},
        {"parabola touching a line", parabola, {{0.0, 0.0}, {1.0, 0.0}}, {{0.5, 0.5}}, 1e-4},
        {"parabola missing a line by 1e-3", lifted, {{0.0, 0.0}, {1.0, 0.0}}, {}, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Crv a = Bezier(c.A, false), b = Bezier(c.B, false);
        Crv a3 = Bezier(c.A, true), b3 = Bezier(c.B, true);
        MvPts planar(MvarCrvCrvInter(a.get(), b.get(), 1e-6, 1e-12, FALSE));
        MvPts general(MvarCrvCrvInter(a3.get(), b3.get(), 1e-6, 1e-12, FALSE));
        const auto sols = MvPoints(planar.get()), ref = MvPoints(general.get());
        ASSERT_EQ(sols.size(), c.Expected.size());
        ASSERT_EQ(ref.size(), c.Expected.size());
        for (size_t i = 0; i < sols.size(); ++i)
            for (int d = 0; d < 2; ++d) {
                EXPECT_NEAR(sols[i][d], c.Expected[i][d], c.Precision);
                EXPECT_NEAR(sols[i][d], ref[i][d], c.Precision);
            }
    }
}

} // namespace
