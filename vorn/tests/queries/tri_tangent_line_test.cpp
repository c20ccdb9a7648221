// Lines tangent to three spheres whose centres lie on the x axis: the
// distance of a line from the axis points is the square root of a
// quadratic in the axial position, fixed by the three spheres, so the lines
// are the rulings of one hyperboloid about the axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "cagd.h"
#include "misc.h"
#include "mvar_tri_tangents.h"

namespace
{

// A quarter turn about the x axis of the sphere's arc between latitudes
// -45 and 45 degrees (u around the axis from +y to +z, v along the arc):
// exact rational, no poles.
CagdSrfStruct *Band(double C, double R)
{
    const double s = std::sqrt(0.5);
    const double px[3] = {C - R * s, C, C + R * s}, rho[3] = {R * s, R / s, R * s},
                 pw[3] = {1, s, 1};
    const double ay[3] = {1, 1, 0}, az[3] = {0, 1, 1}, aw[3] = {1, s, 1};
    CagdSrfStruct *srf = BzrSrfNew(3, 3, CAGD_PT_P3_TYPE);
    for (int j = 0; j < 3; j++)     // along v (the arc)
        for (int i = 0; i < 3; i++) { // along u (the turn)
            const int k = i + 3 * j;
            const double w = pw[j] * aw[i];
            srf->Points[0][k] = w;
            srf->Points[1][k] = w * px[j];
            srf->Points[2][k] = w * rho[j] * ay[i];
            srf->Points[3][k] = w * rho[j] * az[i];
        }
    return srf;
}

TEST(TriTangentLine, RulingsOfTheHyperboloidTangentToThreeSpheres)
{
    // Centres 0, 4, 8 on the x axis, radii 1, 1.4, 2. A line at angle theta
    // to the axis, passing it at distance rho where the axial position is
    // s0, is sqrt(rho^2 + sin^2 theta (s - s0)^2) from the axis point s: the
    // quadratic through (s, r^2) = (0, 1), (4, 1.96), (8, 4) gives
    // sin^2 theta = a, s0 = -b / 2a, rho^2 = c - b^2 / 4a (rho > 0: the two
    // reguli of a hyperboloid, one turning each way).
    const double centre[3] = {0, 4, 8}, radius[3] = {1, 1.4, 2};
    const double a = (radius[2] * radius[2] - 2 * radius[1] * radius[1] + radius[0] * radius[0]) / 32,
                 b = (radius[1] * radius[1] - radius[0] * radius[0]) / 4 - 4 * a,
                 c = radius[0] * radius[0];
    const double s0 = -b / (2 * a), rho = std::sqrt(c - b * b / (4 * a));
    ASSERT_GT(rho, 0.9);
    CagdSrfStruct *s[3];
    for (int i = 0; i < 3; i++)
        s[i] = Band(centre[i], radius[i]);
    const auto start = std::chrono::steady_clock::now();
    CagdCrvStruct *crvs = MvarMVTriTangentLine(s[0], s[1], s[2], 0.05, 1e-3, 1e-10, 1);
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(secs, 20.0);
    ASSERT_NE(crvs, nullptr);
    int lines = 0, twist[2] = {0, 0};
    for (const CagdCrvStruct *g = crvs; g != nullptr; g = g->Pnext->Pnext->Pnext) {
        ASSERT_NE(g->Pnext, nullptr);
        ASSERT_NE(g->Pnext->Pnext, nullptr);
        const CagdCrvStruct *k3[3] = {g, g->Pnext, g->Pnext->Pnext};
        ASSERT_EQ(k3[1]->Length, k3[0]->Length);
        ASSERT_EQ(k3[2]->Length, k3[0]->Length);
        int turn = 0;
        for (int k = 0; k < k3[0]->Length; k++, lines++) {
            double p[3][3];
            for (int i = 0; i < 3; i++)
                for (int x = 0; x < 3; x++)
                    p[i][x] = k3[i]->Points[x + 1][k];
            double d[3], len = 0;
            for (int x = 0; x < 3; x++) {
                d[x] = p[2][x] - p[0][x];
                len += d[x] * d[x];
            }
            len = std::sqrt(len);
            for (double &x : d)
                x /= len;
            for (int i = 0; i < 3; i++) {
                // On its sphere, on the line, and the line tangent there.
                double q[3] = {p[i][0] - centre[i], p[i][1], p[i][2]};
                EXPECT_NEAR(std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]), radius[i], 1e-9);
                EXPECT_NEAR(q[0] * d[0] + q[1] * d[1] + q[2] * d[2], 0.0, 1e-8);
                const double e[3] = {p[i][0] - p[0][0], p[i][1] - p[0][1], p[i][2] - p[0][2]};
                const double off[3] = {e[1] * d[2] - e[2] * d[1], e[2] * d[0] - e[0] * d[2],
                                       e[0] * d[1] - e[1] * d[0]};
                EXPECT_NEAR(std::sqrt(off[0] * off[0] + off[1] * off[1] + off[2] * off[2]), 0.0, 1e-9);
            }
            // The hyperboloid's closed form: angle, gap and where it passes.
            EXPECT_NEAR(1 - d[0] * d[0], a, 1e-9);
            // The point of the line nearest the axis: minimise y^2 + z^2.
            const double lam = -(p[0][1] * d[1] + p[0][2] * d[2]) / (d[1] * d[1] + d[2] * d[2]);
            EXPECT_NEAR(std::hypot(p[0][1] + lam * d[1], p[0][2] + lam * d[2]), rho, 1e-8);
            EXPECT_NEAR(p[0][0] + lam * d[0], s0, 1e-7);
            // Which way it turns about the axis.
            const int sign = (p[0][1] * d[2] - p[0][2] * d[1]) > 0 ? 1 : -1;
            EXPECT_TRUE(turn == 0 || turn == sign);
            turn = sign;
        }
        twist[turn > 0 ? 1 : 0]++;
    }
    // Both reguli meet the three bands.
    EXPECT_GE(twist[0], 1);
    EXPECT_GE(twist[1], 1);
    EXPECT_GT(lines, 10);
    CagdCrvFreeList(crvs);

    // Along those lines the contacts come in the order 1, 2, 3: with the first
    // two surfaces exchanged the orientation keeps none.
    EXPECT_EQ(MvarMVTriTangentLine(s[1], s[0], s[2], 0.05, 1e-3, 1e-10, 1), nullptr);
    EXPECT_EQ(MvarMVTriTangentLine(s[0], nullptr, s[2], 0.05, 1e-3, 1e-10, 0), nullptr);
    for (CagdSrfStruct *x : s)
        CagdSrfFree(x);
}

} // namespace
