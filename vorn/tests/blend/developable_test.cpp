// The developable strip along a curve on a doubly curved surface: it holds
// the curve, touches the surface along it, and its Gaussian curvature
// vanishes where the surface's does not.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "symb_developable.h"

namespace {

using V3 = std::array<double, 3>;

// S(u, v) = (u, v, (u - 1/2)^2 + (v - 1/2)^2 / 2): Gaussian curvature 2 /
// (1 + |grad|^2)^2, nowhere zero.
CagdSrfStruct *Bowl()
{
    const double a[3] = {0.25, -0.25, 0.25}, x[3] = {0, 0.5, 1};
    CagdSrfStruct *s = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            s->Points[1][i + 3 * j] = x[i];
            s->Points[2][i + 3 * j] = x[j];
            s->Points[3][i + 3 * j] = a[i] + 0.5 * a[j];
        }
    return s;
}

V3 Eval(const CagdSrfStruct *S, double u, double v)
{
    const double *p = CagdSrfEval(S, u, v);
    return {p[0], p[1], p[2]};
}

V3 Cross(const V3 &A, const V3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}
double Dot(const V3 &A, const V3 &B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

// Gaussian curvature by central differences; the step across is wide, as
// both surfaces tested are quadratic in v (the strip linear), where such a
// difference is exact and roundoff stays small against the strip's narrow
// width.
double Gauss(const CagdSrfStruct *S, double u, double v)
{
    const double h = 1e-4, k = 0.05;
    const V3 p = Eval(S, u, v);
    const V3 pu = Eval(S, u + h, v), mu = Eval(S, u - h, v);
    const V3 pv = Eval(S, u, v + k), mv = Eval(S, u, v - k);
    const V3 pp = Eval(S, u + h, v + k), pm = Eval(S, u + h, v - k);
    const V3 mp = Eval(S, u - h, v + k), mm = Eval(S, u - h, v - k);
    V3 du, dv, duu, dvv, duv;
    for (int c = 0; c < 3; ++c) {
        du[c] = (pu[c] - mu[c]) / (2 * h);
        dv[c] = (pv[c] - mv[c]) / (2 * k);
        duu[c] = (pu[c] - 2 * p[c] + mu[c]) / (h * h);
        dvv[c] = (pv[c] - 2 * p[c] + mv[c]) / (k * k);
        duv[c] = (pp[c] - pm[c] - mp[c] + mm[c]) / (4 * h * k);
    }
    V3 n = Cross(du, dv);
    const double l = std::sqrt(Dot(n, n));
    for (double &c : n)
        c /= l;
    const double E = Dot(du, du), F = Dot(du, dv), G = Dot(dv, dv);
    const double L = Dot(duu, n), M = Dot(duv, n), N = Dot(dvv, n);
    return (L * N - M * M) / (E * G - F * F);
}

V3 Normal(const CagdSrfStruct *S, double u, double v)
{
    V3 n;
    CagdSrfNormalToData(S, u, v, TRUE, n.data());
    return n;
}

TEST(Developable, StripHoldsTheCurveTouchesTheSurfaceAndIsFlat)
{
    CagdSrfStruct *bowl = Bowl();
    EXPECT_NEAR(Gauss(bowl, 0.5, 0.5), 2.0, 1e-5); // z_uu z_vv at the bottom
    // A straight line and a parabola in the parameter space.
    CagdCrvStruct *line = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    const double lp[2][2] = {{0.1, 0.2}, {0.9, 0.7}};
    CagdCrvStruct *arc = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const double ap[3][2] = {{0.15, 0.3}, {0.5, 0.9}, {0.85, 0.3}};
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2; ++k)
            line->Points[k + 1][i] = lp[i][k];
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k)
            arc->Points[k + 1][i] = ap[i][k];
    for (const CagdCrvStruct *uv : {line, arc}) {
        CagdSrfStruct *d = SymbSrfDevelopableCrvOnSrf(bowl, uv, 0.1);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            const double *q = CagdCrvEval(uv, t);
            const double cu = q[0], cv = q[1];
            const V3 want = Eval(bowl, cu, cv), got = Eval(d, t, 0.0);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[k], want[k], 1e-6) << t;
            // Tangent to the bowl along the curve: parallel normals.
            const V3 c = Cross(Normal(d, t, 0.0), Normal(bowl, cu, cv));
            EXPECT_LT(std::sqrt(Dot(c, c)), 1e-4) << t;
            if (i > 0 && i < 40) {
                for (const double s : {-0.8, 0.0, 0.8}) {
                    EXPECT_NEAR(Gauss(d, t, s), 0.0, 1e-6) << t << " " << s;
                }
            }
        }
        CagdSrfFree(d);
    }
    EXPECT_EQ(SymbSrfDevelopableCrvOnSrf(bowl, line, 0.0), nullptr);
    EXPECT_EQ(SymbSrfDevelopableCrvOnSrf(nullptr, line, 1.0), nullptr);
    CagdCrvFree(line);
    CagdCrvFree(arc);
    CagdSrfFree(bowl);
}

} // namespace
