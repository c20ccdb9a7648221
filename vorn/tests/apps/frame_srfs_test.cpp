// Developable strips between two frames (zero Gaussian curvature, the frames
// met) and surfaces with an orthogonal net of iso-curves (right angles, the
// given curves held, a torus and a cylinder as closed forms).
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "cagd.h"
#include "geom.h"
#include "symb_frame_srfs.h"

namespace frame_srfs_test {

using V = std::array<double, 3>;

V Eval(const CagdSrfStruct *S, double u, double v)
{
    V p;
    CagdSrfEvalToE3(S, u, v, p.data());
    return p;
}
double Dot(const V &a, const V &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V Cross(const V &a, const V &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const V &a) { return std::sqrt(Dot(a, a)); }

// The partial derivatives of a surface, for curvature and angles.
struct Partials {
    CagdSrfStruct *Su, *Sv, *Suu, *Suv, *Svv;
    explicit Partials(const CagdSrfStruct *S)
    {
        Su = CagdSrfDerive(S, CAGD_CONST_U_DIR);
        Sv = CagdSrfDerive(S, CAGD_CONST_V_DIR);
        Suu = CagdSrfDerive(Su, CAGD_CONST_U_DIR);
        Suv = CagdSrfDerive(Su, CAGD_CONST_V_DIR);
        Svv = CagdSrfDerive(Sv, CAGD_CONST_V_DIR);
    }
    ~Partials()
    {
        for (CagdSrfStruct *s : {Su, Sv, Suu, Suv, Svv})
            CagdSrfFree(s);
    }
    double Gauss(double u, double v) const
    {
        const V a = Eval(Su, u, v), b = Eval(Sv, u, v), n = Cross(a, b);
        const double w = Norm(n);
        const V m = {n[0] / w, n[1] / w, n[2] / w};
        const double L = Dot(Eval(Suu, u, v), m), M = Dot(Eval(Suv, u, v), m), N = Dot(Eval(Svv, u, v), m);
        return (L * N - M * M) / (w * w);
    }
    double CosAngle(double u, double v) const
    {
        const V a = Eval(Su, u, v), b = Eval(Sv, u, v);
        return Dot(a, b) / (Norm(a) * Norm(b));
    }
};

struct Frames {
    V P1, T1, N1, P2, T2, N2;
};

TEST(DevelopableSrfBetweenFrames, IsDevelopableAndMeetsBothFrames)
{
    const Frames cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 1, 0.5}, {0, 1, 0.3}, {1, 0, 0.4}},
        {{0, 0, 0}, {1, 0.2, 0}, {0, 0.3, 1}, {1, 2, 1}, {-0.5, 1, 0}, {0, 0, 1}},
        {{1, 1, 1}, {0, 0, 1}, {1, 0, 0}, {1, 3, 2}, {0, 1, 1}, {1, 1, -1}},
    };
    double spread[3] = {0, 0, 0};
    for (int variant = 0; variant <= 3; variant += 3)
        for (const Frames &f : cases) {
            SCOPED_TRACE(variant * 10 + (&f - cases));
            CagdSrfStruct *s = variant == 0 ? SymbSrfDevelopableSrfBetweenFrames(f.P1.data(), f.T1.data(), f.N1.data(),
                                                                                   f.P2.data(), f.T2.data(), f.N2.data(),
                                                                                   0.5, 1.0)
                                            : SymbSrfDevelopableSrfBetweenFrames2(f.P1.data(), f.T1.data(), f.N1.data(),
                                                                                    f.P2.data(), f.T2.data(),
                                                                                    f.N2.data(), 0.5, 1.0, variant);
            ASSERT_NE(s, nullptr);
            Partials d(s);
            for (int i = 0; i <= 20; ++i)
                for (int j = 0; j <= 4; ++j)
                    EXPECT_NEAR(d.Gauss(i / 20.0, j / 4.0), 0.0, 1e-6);
            // Middle line ends, its tangents and the strip's normals there.
            const Frames *g = &f;
            for (int e = 0; e < 2; ++e) {
                const V p = e == 0 ? g->P1 : g->P2, t = e == 0 ? g->T1 : g->T2, n = e == 0 ? g->N1 : g->N2;
                const V q = Eval(s, e, 0.5);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(q[k], p[k], 1e-12);
                const V du = Eval(d.Su, e, 0.5), dv = Eval(d.Sv, e, 0.5);
                EXPECT_LT(Norm(Cross(du, t)) / (Norm(du) * Norm(t)), 1e-12);
                EXPECT_GT(Dot(du, t), 0.0);
                // The strip's normal is the given normal's part across t.
                EXPECT_LT(Norm(Cross(Cross(du, dv), Cross(t, Cross(n, t)))) /
                              (Norm(Cross(du, dv)) * Norm(Cross(t, Cross(n, t)))),
                          1e-9);
            }
            // The widest ruling is 0.5 across; the fitted scale evens the
            // rulings out (the spread of their widths shrinks).
            double widest = 0.0, narrowest = 1e9;
            for (int i = 0; i <= 100; ++i) {
                const V a = Eval(s, i / 100.0, 0.0), b = Eval(s, i / 100.0, 1.0);
                const double w = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
                widest = std::max(widest, w);
                narrowest = std::min(narrowest, w);
            }
            if (variant == 0) {
                EXPECT_NEAR(widest, 0.5, 1e-3);
                spread[&f - cases] = widest / narrowest;
            }
            else if (&f == cases)
                EXPECT_LT(widest / narrowest, spread[0]);
            else // where the fit does not stay positive, the constant scale
                EXPECT_LE(widest / narrowest, spread[&f - cases] * (1 + 1e-12));
            CagdSrfFree(s);
        }
}

TEST(DevelopableSrfBetweenFrames, CoplanarFramesGiveAFlatBand)
{
    const V p1 = {0, 0, 0}, t1 = {1, 0, 0}, n = {0, 0, 2}, p2 = {2, 1, 0}, t2 = {0, 1, 0};
    CagdSrfStruct *s = SymbSrfDevelopableSrfBetweenFrames(p1.data(), t1.data(), n.data(), p2.data(), t2.data(),
                                                         n.data(), 0.4, 1.0);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 2; ++j)
            EXPECT_NEAR(Eval(s, i / 10.0, j / 2.0)[2], 0.0, 1e-12);
    CagdSrfFree(s);
    // A normal along its tangent, a zero width: refused.
    EXPECT_EQ(SymbSrfDevelopableSrfBetweenFrames(p1.data(), t1.data(), t1.data(), p2.data(), t2.data(), n.data(),
                                                 0.4, 1.0),
              nullptr);
    EXPECT_EQ(SymbSrfDevelopableSrfBetweenFrames(p1.data(), t1.data(), n.data(), p2.data(), t2.data(), n.data(), 0.0,
                                                 1.0),
              nullptr);
}

// A circle of radius R in the plane through Centre spanned by X and Y.
CagdCrvStruct *Circle(const V &Centre, const V &X, const V &Y, double R)
{
    const double o[3] = {0, 0, 0};
    CagdCrvStruct *c = BspCrvCreateCircle(o, R);
    const V z = Cross(X, Y);
    VornHmgnMatType m = {{X[0], X[1], X[2], 0}, {Y[0], Y[1], Y[2], 0}, {z[0], z[1], z[2], 0},
                         {Centre[0], Centre[1], Centre[2], 1}};
    CagdCrvMatTransform(c, m);
    return c;
}

TEST(OrthoNetSrf, IsoCurvesCrossAtRightAnglesOnATorusAndAFreeSweep)
{
    // A circle of radius 2 about z and one of radius 0.5 about (2.5, 0, 0) in
    // its normal plane at its start (2, 0, 0): the torus about the circle of
    // radius 2.5.
    CagdCrvStruct *big = Circle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2.0);
    CagdCrvStruct *small = Circle({2.5, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.5);
    double u0, u1, v0, v1;
    CagdSrfStruct *torus = SymbOrthoNetSrf(big, small, 0, 0);
    ASSERT_NE(torus, nullptr);
    CagdCrvDomain(big, &u0, &u1);
    CagdCrvDomain(small, &v0, &v1);
    Partials d(torus);
    // u off the fitted samples too (97 is prime to the 256 pieces).
    for (int i = 0; i <= 97; ++i)
        for (int j = 0; j <= 16; ++j) {
            const double u = u0 + (u1 - u0) * i / 97, v = v0 + (v1 - v0) * j / 16;
            const V p = Eval(torus, u, v);
            EXPECT_NEAR(std::hypot(std::hypot(p[0], p[1]) - 2.5, p[2]), 0.5, 1e-7); // the fit's accuracy
            EXPECT_NEAR(d.CosAngle(u, v), 0.0, 1e-6);
        }
    CagdSrfFree(torus);

    // A twisted cubic and a cubic profile in its normal plane at the start.
    CagdCrvStruct *a = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    const double ax[4][3] = {{0, 0, 0}, {1, 0, 0.3}, {2, 1, 1}, {2, 2, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            a->Points[k + 1][i] = ax[i][k];
    const V t = {1 / std::sqrt(1.09), 0, 0.3 / std::sqrt(1.09)}, n = {0, 1, 0}, b = Cross(t, n);
    CagdCrvStruct *prof = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    const double xy[4][2] = {{0, 0}, {0.1, 0.2}, {0.3, 0.1}, {0.2, 0.4}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            prof->Points[k + 1][i] = xy[i][0] * n[k] + xy[i][1] * b[k];
    CagdSrfStruct *net = SymbOrthoNetSrf(a, prof, 0, 0);
    ASSERT_NE(net, nullptr);
    Partials e(net);
    for (int i = 0; i <= 97; ++i)
        for (int j = 0; j <= 12; ++j)
            EXPECT_NEAR(e.CosAngle(i / 97.0, j / 12.0), 0.0, 1e-6);
    // It holds both curves: the profile at u = 0 and the cubic at v = 0,
    // where the profile passes through the cubic's start (a cubic is
    // followed exactly by the fit).
    for (int i = 0; i <= 20; ++i) {
        double q[3];
        CagdCrvEvalToE3(prof, i / 20.0, q);
        V s = Eval(net, 0.0, i / 20.0);
        EXPECT_NEAR(std::hypot(s[0] - q[0], s[1] - q[1], s[2] - q[2]), 0.0, 1e-12);
        CagdCrvEvalToE3(a, i / 20.0, q);
        s = Eval(net, i / 20.0, 0.0);
        EXPECT_NEAR(std::hypot(s[0] - q[0], s[1] - q[1], s[2] - q[2]), 0.0, 1e-12);
    }
    CagdSrfFree(net);

    // A profile out of the normal plane: refused, or projected into it.
    prof->Points[1][3] += 0.2;
    EXPECT_EQ(SymbOrthoNetSrf(a, prof, 0, 0), nullptr);
    CagdSrfStruct *projected = SymbOrthoNetSrf(a, prof, 16, 1);
    ASSERT_NE(projected, nullptr);
    Partials f(projected);
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 12; ++j)
            EXPECT_NEAR(f.CosAngle(i / 16.0, j / 12.0), 0.0, 1e-9);
    CagdSrfFree(projected);
    // A profile that misses the start: refused.
    CagdCrvStruct *away = Circle({2.5, 0, 0.1}, {1, 0, 0}, {0, 0, 1}, 0.3);
    EXPECT_EQ(SymbOrthoNetSrf(big, away, 0, 1), nullptr);
    for (CagdCrvStruct *c : {big, small, a, prof, away})
        CagdCrvFree(c);
}

} // namespace
