// The developable strip along a curve on a doubly curved surface: it holds
// the curve, touches the surface along it, and its Gaussian curvature
// vanishes where the surface's does not.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "mvar_develop.h"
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
V3 Sub(const V3 &A, const V3 &B) { return {A[0] - B[0], A[1] - B[1], A[2] - B[2]}; }
double Norm(const V3 &A) { return std::sqrt(Dot(A, A)); }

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

// The paraboloid z = x^2 + y^2 over [-1, 1]^2 and the space curve C(x) =
// (x, 0, -1 - x^2), x = 1.2 t - 0.6: the tangent plane at (a, b) holds C'
// when a = -x and C when b^2 = 1 - 2 x^2, so the contacts are
// (-x, +-sqrt(1 - 2 x^2), 1 - x^2), two branches over the whole curve.
TEST(Developable, SpaceCurveStripsRunFromTheCurveToTheirContacts)
{
    CagdSrfStruct *bowl = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    const double a[3] = {1, -1, 1}, x[3] = {-1, 0, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            bowl->Points[1][i + 3 * j] = x[i];
            bowl->Points[2][i + 3 * j] = x[j];
            bowl->Points[3][i + 3 * j] = a[i] + a[j];
        }
    CagdCrvStruct *crv = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    const double cx[3] = {-0.6, 0, 0.6}, cz[3] = {-1.36, -0.64, -1.36};
    for (int i = 0; i < 3; ++i) {
        crv->Points[1][i] = cx[i];
        crv->Points[2][i] = 0.0;
        crv->Points[3][i] = cz[i];
    }
    CagdSrfStruct *strips = MvarDevelopSrfFromCrvSrf(bowl, crv, nullptr, 0, 1e-3, 1e-10, 160);
    ASSERT_NE(strips, nullptr);
    ASSERT_NE(strips->Pnext, nullptr);
    EXPECT_EQ(strips->Pnext->Pnext, nullptr);
    double sides = 0.0;
    for (const CagdSrfStruct *d = strips; d != nullptr; d = d->Pnext) {
        const double side = Eval(d, 0.5, 1.0)[1] > 0 ? 1.0 : -1.0;
        sides += side;
        for (int i = 1; i < 40; ++i) {
            // Between the samples, too.
            const double t = (i + 0.37) / 41.0, xc = 1.2 * t - 0.6;
            const V3 c = Eval(d, t, 0.0), q = Eval(d, t, 1.0);
            EXPECT_NEAR(c[0], xc, 1e-12);
            EXPECT_NEAR(c[1], 0.0, 1e-12);
            EXPECT_NEAR(c[2], -1 - xc * xc, 1e-12);
            EXPECT_NEAR(q[0], -xc, 1e-6) << t;
            EXPECT_NEAR(q[1], side * std::sqrt(1 - 2 * xc * xc), 1e-6) << t;
            EXPECT_NEAR(q[2], 1 - xc * xc, 1e-6) << t;
            // Developable: the tangent plane is one along each ruling, so the
            // curve's tangent, the ruling and the contact curve's tangent are
            // coplanar. (The strip's edge of regression crosses it at t =
            // 1/2, s = 1/2, where C' = -Q', so its Gaussian curvature is
            // not bounded there.)
            const double h = 1e-6;
            const V3 dc = Sub(Eval(d, t + h, 0.0), Eval(d, t - h, 0.0)),
                     dq = Sub(Eval(d, t + h, 1.0), Eval(d, t - h, 1.0)), r = Sub(q, c);
            EXPECT_LT(std::fabs(Dot(Cross(dc, r), dq)) /
                          (Norm(dc) * Norm(r) * Norm(dq)), 1e-6) << t;
            if (std::fabs(t - 0.5) > 0.1) {
                EXPECT_NEAR(Gauss(d, t, 0.1), 0.0, 1e-6) << t;
            }
        }
    }
    EXPECT_EQ(sides, 0.0); // one strip on each side of the curve's plane
    CagdSrfFreeList(strips);
    // A guide near the y < 0 contacts keeps that branch alone.
    CagdCrvStruct *guide = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    guide->Points[1][0] = 0.2;
    guide->Points[2][0] = 0.2;
    guide->Points[1][1] = 0.8;
    guide->Points[2][1] = 0.2;
    CagdSrfStruct *one = MvarDevelopSrfFromCrvSrf(bowl, crv, guide, 0, 1e-3, 1e-10, 80);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Pnext, nullptr);
    EXPECT_LT(Eval(one, 0.5, 1.0)[1], -0.9);
    CagdSrfFree(one);
    // Too few samples to fit the contact curve.
    EXPECT_EQ(MvarDevelopSrfFromCrvSrf(bowl, crv, nullptr, 0, 1e-3, 1e-10, 3), nullptr);
    CagdCrvFree(guide);
    CagdCrvFree(crv);
    CagdSrfFree(bowl);
}

} // namespace
