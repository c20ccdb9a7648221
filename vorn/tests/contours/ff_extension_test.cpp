// Domains extended by continuing the end polynomials: the extended freeform
// equals the old one on the old domain and the polynomial beyond it.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "cagd.h"
#include "ff_extension.h"
#include "mvar.h"

namespace {

// A cubic B-spline with one interior knot at 0.5 over [0, 1] whose two
// pieces are the polynomials below (control points from them by blossoming
// by hand): the first piece is p(t) = (t^3, 1 + t - t^2), the second
// q(t) = p(t) + (t - 0.5)^3 (x only).
double Px(double t) { return t * t * t; }
double Py(double t) { return 1 + t - t * t; }
double Qx(double t) { return Px(t) + (t - 0.5) * (t - 0.5) * (t - 0.5); }

CagdCrvStruct *TwoPieceCubic()
{
    // Knots 0 0 0 0 0.5 1 1 1 1; control points are blossoms:
    // P0 = b(0,0,0), P1 = b(0,0,.5), P2 = b(0,.5,1), P3 = b(.5,1,1),
    // P4 = b(1,1,1). x: t^3 -> b = t1 t2 t3, plus (t - .5)^3 on [.5, 1]
    // whose blossom (t1 - .5)(t2 - .5)(t3 - .5) vanishes for P0..P3
    // (each has a .5 or lies in the first piece's support... P2 and P3
    // hold the knot .5: zero) and is 1/8 for P4. y: 1 + t - t^2 -> b = 1 +
    // (t1 + t2 + t3) / 3 - (t1 t2 + t1 t3 + t2 t3) / 3.
    CagdCrvStruct *c = BspCrvNew(5, 4, CAGD_PT_E2_TYPE);
    const double kv[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    std::copy(kv, kv + 9, c->KnotVector);
    const double args[5][3] = {{0, 0, 0}, {0, 0, .5}, {0, .5, 1}, {.5, 1, 1}, {1, 1, 1}};
    for (int i = 0; i < 5; i++) {
        const double a = args[i][0], b = args[i][1], d = args[i][2];
        c->Points[1][i] = a * b * d + (i == 4 ? 0.125 : 0.0);
        c->Points[2][i] = 1 + (a + b + d) / 3 - (a * b + a * d + b * d) / 3;
    }
    return c;
}

TEST(FFExtension, CurveContinuesItsEndPolynomialsOnlyWhereAsked)
{
    CagdCrvStruct *c = TwoPieceCubic();
    // The fixture is the curve it claims to be.
    for (double t : {0.1, 0.4, 0.6, 0.9}) {
        double p[3];
        CagdCrvEvalToE3(c, t, p);
        EXPECT_NEAR(p[0], t < 0.5 ? Px(t) : Qx(t), 1e-14);
        EXPECT_NEAR(p[1], Py(t), 1e-14);
    }
    struct Case {
        bool Lo, Hi;
        double Min, Max;
    };
    for (const Case &k : {Case{false, true, 0, 1.25}, Case{true, false, -0.25, 1},
                          Case{true, true, -0.25, 1.25}}) {
        CagdCrvStruct *e = BspCrvExtension(c, k.Lo, k.Hi, 0.25, 0);
        ASSERT_NE(e, nullptr);
        double t0, t1;
        CagdCrvDomain(e, &t0, &t1);
        EXPECT_DOUBLE_EQ(t0, k.Min);
        EXPECT_DOUBLE_EQ(t1, k.Max);
        for (int i = 0; i <= 60; i++) {
            const double t = k.Min + (k.Max - k.Min) * i / 60;
            double p[3];
            CagdCrvEvalToE3(e, t, p);
            EXPECT_NEAR(p[0], t < 0.5 ? Px(t) : Qx(t), 1e-10) << t;
            EXPECT_NEAR(p[1], Py(t), 1e-10) << t;
        }
        CagdCrvFree(e);
    }
    // No end asked for: the same curve.
    CagdCrvStruct *same = BspCrvExtension(c, FALSE, FALSE, 0.25, 0);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->Length, c->Length);
    CagdCrvFree(same);
    CagdCrvFree(c);
}

TEST(FFExtension, BezierSurfaceBothDirections)
{
    // S(u, v) = (u, v, u^2 v - v^2) as a biquadratic Bezier patch; control
    // points b(u1, u2; v1, v2) of u^2 v - v^2: u1 u2 (v1 + v2) / 2 - v1 v2.
    CagdSrfStruct *s = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            const double us[2] = {i >= 1 ? 1.0 : 0.0, i >= 2 ? 1.0 : 0.0};
            const double vs[2] = {j >= 1 ? 1.0 : 0.0, j >= 2 ? 1.0 : 0.0};
            const int k = j * 3 + i;
            s->Points[1][k] = (us[0] + us[1]) / 2;
            s->Points[2][k] = (vs[0] + vs[1]) / 2;
            s->Points[3][k] = us[0] * us[1] * (vs[0] + vs[1]) / 2 - vs[0] * vs[1];
        }
    CagdSrfStruct *e = BspSrfExtension(s, TRUE, FALSE, FALSE, TRUE, 0.5, 0.3, 0);
    ASSERT_NE(e, nullptr);
    double u0, u1, v0, v1;
    CagdSrfDomain(e, &u0, &u1, &v0, &v1);
    EXPECT_DOUBLE_EQ(u0, -0.5);
    EXPECT_DOUBLE_EQ(u1, 1);
    EXPECT_DOUBLE_EQ(v0, 0);
    EXPECT_DOUBLE_EQ(v1, 1.3);
    for (double u : {-0.5, -0.2, 0.3, 1.0})
        for (double v : {0.0, 0.6, 1.15, 1.3}) {
            double p[3];
            CagdSrfEvalToE3(e, u, v, p);
            EXPECT_NEAR(p[0], u, 1e-12);
            EXPECT_NEAR(p[1], v, 1e-12);
            EXPECT_NEAR(p[2], u * u * v - v * v, 1e-12);
        }
    CagdSrfFree(e);
    CagdSrfFree(s);
}

TEST(FFExtension, FloatingEndIsRefused)
{
    CagdCrvStruct *c = BspCrvNew(5, 3, CAGD_PT_E1_TYPE);
    for (int i = 0; i < 8; i++)
        c->KnotVector[i] = i;
    for (int i = 0; i < 5; i++)
        c->Points[1][i] = i;
    EXPECT_EQ(BspCrvExtension(c, TRUE, FALSE, 0.5, 0), nullptr);
    CagdCrvFree(c);
}

} // namespace
