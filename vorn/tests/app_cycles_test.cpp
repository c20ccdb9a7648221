// Cycles of maps given by curves and surfaces, bitangents of curves and
// surfaces.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "mv_test_support.h"

using vorn_test::Crv;
using vorn_test::MV;
using vorn_test::MvPoints;
using vorn_test::MvPolys;
using vorn_test::MvPts;

namespace {

// The scalar Bezier curve of f(t) = A + B t + C t^2 over [0, 1].
Crv Quadratic(double A, double B, double C)
{
    Crv c(BzrCrvNew(3, CAGD_PT_E1_TYPE));
    c->Points[1][0] = A;
    c->Points[1][1] = A + B / 2.0;
    c->Points[1][2] = A + B + C;
    return c;
}

TEST(CtrlCycles, TheLogisticMapsTwoCycle)
{
    // f(t) = 3.2 t (1 - t): its 2-cycle is the pair of roots of
    // r^2 t^2 - r (r + 1) t + (r + 1) = 0; the fixed points 0 and 1 - 1/r
    // are cycles of period one and do not count.
    const double r = 3.2;
    Crv f = Quadratic(0.0, r, -r);
    MvPts pts(MvarCtrlComputeCrvNCycle(f.get(), 2, 1e-6, 1e-12));
    const auto sols = MvPoints(pts.get());
    ASSERT_EQ(sols.size(), 1u);
    const double disc = std::sqrt(r * r * (r + 1) * (r + 1) - 4 * r * r * (r + 1));
    const double lo = (r * (r + 1) - disc) / (2 * r * r), hi = (r * (r + 1) + disc) / (2 * r * r);
    EXPECT_NEAR(sols[0][0], lo, 1e-10);
    EXPECT_NEAR(sols[0][1], hi, 1e-10);
    // Three-cycles appear only beyond r = 1 + sqrt(8).
    MvPts none(MvarCtrlComputeCrvNCycle(f.get(), 3, 1e-6, 1e-12));
    EXPECT_EQ(none, nullptr);
    Crv g = Quadratic(0.0, 3.9, -3.9);
    MvPts three(MvarCtrlComputeCrvNCycle(g.get(), 3, 1e-6, 1e-12));
    const auto cycles = MvPoints(three.get());
    ASSERT_FALSE(cycles.empty());
    for (const auto &c : cycles) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(3.9 * c[i] * (1 - c[i]), c[(i + 1) % 3], 1e-9);
        EXPECT_LT(c[0], c[1]); // reported from its smallest member
        EXPECT_LT(c[0], c[2]);
    }
    EXPECT_EQ(MvarCtrlComputeCrvNCycle(f.get(), 1, 1e-6, 1e-12), nullptr);
}

TEST(CtrlCycles, ASurfaceMapsTwoCycleIsTheProductOfItsCoordinates)
{
    // (u, v) -> (1 - u / 2, 3.2 v (1 - v)): u settles at 2/3, v runs through
    // the logistic map's 2-cycle.
    CagdSrfStruct *s = BzrSrfNew(2, 3, CAGD_PT_E2_TYPE);
    const double y[3] = {0.0, 1.6, 0.0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i) {
            s->Points[1][i + 2 * j] = i == 0 ? 1.0 : 0.5;
            s->Points[2][i + 2 * j] = y[j];
        }
    MvPts pts(MvarCtrlComputeSrfNCycle(s, 2, 1e-6, 1e-12));
    CagdSrfFree(s);
    const auto sols = MvPoints(pts.get());
    ASSERT_EQ(sols.size(), 1u);
    ASSERT_EQ(sols[0].size(), 4u);
    const double r = 3.2, disc = std::sqrt(r * r * (r + 1) * (r + 1) - 4 * r * r * (r + 1));
    const double expect[4] = {2.0 / 3.0, (r * (r + 1) - disc) / (2 * r * r), 2.0 / 3.0,
                              (r * (r + 1) + disc) / (2 * r * r)};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(sols[0][i], expect[i], 1e-10);
}

// The planar curve (x, y(x)) over x in [X0, X1], y a quadratic.
MV Parabola(double X0, double X1, double C0, double C1, double C2)
{
    CagdCrvStruct *c = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const double h = X1 - X0;
    // y(X0 + h s) as a quadratic in s, then its Bernstein coefficients.
    const double a0 = C0 + C1 * X0 + C2 * X0 * X0, a1 = (C1 + 2 * C2 * X0) * h, a2 = C2 * h * h;
    const double b[3] = {a0, a0 + a1 / 2.0, a0 + a1 + a2};
    for (int i = 0; i < 3; ++i) {
        c->Points[1][i] = X0 + h * i / 2.0;
        c->Points[2][i] = b[i];
    }
    MV mv(MvarCnvrtCrvToMV(c));
    CagdCrvFree(c);
    return mv;
}

TEST(BiTangents, TwoParabolasFacingEachOtherShareOneLineInTheirDomains)
{
    // y = x^2 and y = 1 - (x - 3)^2: tangent lines of slope m = 3 +- sqrt(7)
    // touch at x = m / 2 and x = 3 - m / 2; only the smaller slope inside.
    MV a = Parabola(-1.0, 1.0, 0.0, 0.0, 1.0), b = Parabola(2.0, 4.0, -8.0, 6.0, -1.0);
    MvPolys polys(MvarMVBiTangents(a.get(), b.get(), 1e-6, 1e-12));
    ASSERT_NE(polys, nullptr);
    ASSERT_EQ(polys->Pnext, nullptr);
    const double m = 3.0 - std::sqrt(7.0);
    ASSERT_NE(polys->Pl, nullptr);
    EXPECT_NEAR(polys->Pl->Pt[0], (m / 2.0 + 1.0) / 2.0, 1e-10);
    EXPECT_NEAR(polys->Pl->Pt[1], (3.0 - m / 2.0 - 2.0) / 2.0, 1e-10);
    // A crossing is no bitangent: a line crossing the parabola.
    MV line = Parabola(-1.0, 1.0, 0.5, 0.0, 0.0);
    EXPECT_EQ(MvarMVBiTangents(a.get(), line.get(), 1e-6, 1e-12), nullptr);
}

// z = S ((x - Cx)^2 + y^2) + Z0 over x in [X0, X0 + 2], y in [-1, 1].
MV Bowl(double X0, double S, double Z0, double Cx)
{
    CagdSrfStruct *s = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Bernstein coefficients of s^2 over [a, a + 2]: a^2, a (a + 2), (a + 2)^2.
            const double x = X0 + i, y = -1.0 + j, a = X0 - Cx;
            const double xx[3] = {a * a, a * (a + 2.0), (a + 2.0) * (a + 2.0)}, yy[3] = {1.0, -1.0, 1.0};
            s->Points[1][i + 3 * j] = x;
            s->Points[2][i + 3 * j] = y;
            s->Points[3][i + 3 * j] = S * (xx[i] + yy[j]) + Z0;
        }
    MV mv(MvarCnvrtSrfToMV(s));
    CagdSrfFree(s);
    return mv;
}

TEST(BiTangents, PointPairsOfTwoSurfacesShareTheirTangentPlane)
{
    // z = x^2 + y^2 and z = 2 - (x - 3)^2 - y^2: equal slopes at (x, y) and
    // (3 - x, -y), one plane where x^2 + y^2 - 3 x + 1 = 0.
    MV a = Bowl(-1.0, 1.0, 0.0, 0.0), b = Bowl(2.0, -1.0, 2.0, 3.0);
    MvPolys polys(MvarMVBiTangents(a.get(), b.get(), 1e-2, 1e-10));
    int points = 0;
    double ymin = 1.0, ymax = -1.0;
    for (const MvarPolylineStruct *pl = polys.get(); pl != nullptr; pl = pl->Pnext)
        for (const MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext) {
            ASSERT_EQ(p->Dim, 4);
            const double *x = p->Pt;
            const double xa = -1.0 + 2.0 * x[0], ya = -1.0 + 2.0 * x[1], xb = 2.0 + 2.0 * x[2], yb = -1.0 + 2.0 * x[3];
            EXPECT_NEAR(xb, 3.0 - xa, 1e-8);
            EXPECT_NEAR(yb, -ya, 1e-8);
            EXPECT_NEAR(xa * xa + ya * ya - 3.0 * xa + 1.0, 0.0, 1e-8);
            ymin = std::min(ymin, ya);
            ymax = std::max(ymax, ya);
            ++points;
        }
    EXPECT_GT(points, 10);
    // The whole arc, from one side of the domain to the other.
    EXPECT_LT(ymin, -0.99);
    EXPECT_GT(ymax, 0.99);
}

} // namespace
