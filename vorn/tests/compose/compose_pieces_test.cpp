// Compositions with outer freeforms of several pieces: the result at t (or
// (u, v)) is the outer freeform evaluated at the inner one's value there.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "symb_compose_pieces.h"

namespace {

struct CrvOwner {
    CagdCrvStruct *C;
    ~CrvOwner() { CagdCrvFreeList(C); }
};
struct SrfOwner {
    CagdSrfStruct *S;
    ~SrfOwner() { CagdSrfFreeList(S); }
};

// A B-spline curve of Order through the points (x, y, z) with the knots KV.
CagdCrvStruct *Bsp(int Order, const std::vector<std::vector<double>> &Pts,
                   const std::vector<double> &KV)
{
    const int n = static_cast<int>(Pts.size());
    const int dims = static_cast<int>(Pts[0].size());
    CagdCrvStruct *c = BspCrvNew(n, Order, dims == 1 ? CAGD_PT_E1_TYPE : CAGD_PT_E3_TYPE);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < dims; ++j)
            c->Points[j + 1][i] = Pts[i][j];
    for (size_t k = 0; k < KV.size(); ++k)
        c->KnotVector[k] = KV[k];
    return c;
}

void ExpectCrvComposition(const CagdCrvStruct *Outer, const CagdCrvStruct *Inner,
                          const CagdCrvStruct *Result, double Tol, double Wrap = 0.0)
{
    double t0, t1, r0, r1;
    CagdCrvDomain(Inner, &t0, &t1);
    CagdCrvDomain(Result, &r0, &r1);
    EXPECT_NEAR(r0, t0, 1e-12);
    EXPECT_NEAR(r1, t1, 1e-12);
    double o0, o1;
    CagdCrvDomain(Outer, &o0, &o1);
    for (int i = 0; i <= 60; ++i) {
        const double t = t0 + (t1 - t0) * i / 60.0;
        double s[3], want[3], got[3];
        CagdCrvEvalToE3(Inner, t, s);
        double x = s[0];
        if (Wrap > 0)
            x = o0 + std::fmod(std::fmod(x - o0, Wrap) + Wrap, Wrap);
        CagdCrvEvalToE3(Outer, x, want);
        CagdCrvEvalToE3(Result, t, got);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[k], want[k], Tol) << "t=" << t;
    }
}

TEST(ComposePieces, CurveOfCurveAcrossKnots)
{
    // A cubic with two interior knots, and an inner parabola that goes out
    // across both and back (values 0.1 .. 2.5 .. 0.3 on [1, 3]).
    CrvOwner outer{Bsp(4, {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 3, 0}, {4, 0, 2}, {5, 1, 0}},
                       {0, 0, 0, 0, 1, 2, 3, 3, 3, 3})};
    CrvOwner inner{Bsp(3, {{0.1}, {4.9}, {0.3}}, {1, 1, 1, 3, 3, 3})};
    CrvOwner result{SymbComposePeriodicCrvCrv(outer.C, inner.C, 1e-5)};
    ASSERT_NE(result.C, nullptr);
    EXPECT_EQ(result.C->Pnext, nullptr);
    ExpectCrvComposition(outer.C, inner.C, result.C, 1e-12);
}

TEST(ComposePieces, InnerCurveOfSeveralSpans)
{
    // The inner curve a cubic B-spline of three spans, crossing the outer
    // curve's knot several times.
    CrvOwner outer{Bsp(3, {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 3, 0}}, {0, 0, 0, 1, 2, 2, 2})};
    CrvOwner inner{Bsp(4, {{0.2}, {1.9}, {0.1}, {1.8}, {0.4}, {1.5}},
                       {0, 0, 0, 0, 0.3, 0.5, 1, 1, 1, 1})};
    CrvOwner result{SymbComposePeriodicCrvCrv(outer.C, inner.C, 1e-5)};
    ASSERT_NE(result.C, nullptr);
    ExpectCrvComposition(outer.C, inner.C, result.C, 1e-12);
}

TEST(ComposePieces, ClosedRationalOuterWraps)
{
    // The unit circle (rational, several arcs) along a parameter running
    // around it almost twice: every point on the circle, at the wrapped
    // parameter.
    CrvOwner circle{BspCrvCreateUnitCircle()};
    double c0, c1;
    CagdCrvDomain(circle.C, &c0, &c1);
    const double period = c1 - c0;
    CrvOwner inner{Bsp(2, {{c0 + 0.1 * period}, {c0 + 1.9 * period}}, {0, 0, 1, 1})};
    CrvOwner result{SymbComposePeriodicCrvCrv(circle.C, inner.C, 1e-5)};
    ASSERT_NE(result.C, nullptr);
    ExpectCrvComposition(circle.C, inner.C, result.C, 1e-10, period);
    for (double t : {0.0, 0.37, 0.8, 1.0}) {
        double p[3];
        CagdCrvEvalToE3(result.C, t, p);
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-10);
    }
}

TEST(ComposePieces, OpenOuterRefusesParametersBeyondItsDomain)
{
    CrvOwner outer{Bsp(2, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 0, 1, 2, 2})};
    CrvOwner inner{Bsp(2, {{0.5}, {2.5}}, {0, 0, 1, 1})};
    EXPECT_EQ(SymbComposePeriodicCrvCrv(outer.C, inner.C, 1e-5), nullptr);
    EXPECT_EQ(SymbComposePeriodicCrvCrv(nullptr, inner.C, 1e-5), nullptr);
}

// A bicubic surface: Bezier when UKV is empty, else a B-spline with the
// given knots in both directions; its points are (i, j, sin(i + 2j)).
CagdSrfStruct *Bicubic(int Len, const std::vector<double> &KV)
{
    CagdSrfStruct *s = KV.empty() ? BzrSrfNew(Len, Len, CAGD_PT_E3_TYPE)
                                  : BspSrfNew(Len, Len, 4, 4, CAGD_PT_E3_TYPE);
    for (int j = 0; j < Len; ++j)
        for (int i = 0; i < Len; ++i) {
            s->Points[1][j * Len + i] = i;
            s->Points[2][j * Len + i] = j + 0.3 * i * i;
            s->Points[3][j * Len + i] = std::sin(i + 2.0 * j);
        }
    for (size_t k = 0; k < KV.size(); ++k)
        s->UKnotVector[k] = s->VKnotVector[k] = KV[k];
    return s;
}

// The biquadratic map whose (u, v) control points are Corner + the grid
// (i, j) * Step, bent a little by Bend at the middle point.
CagdSrfStruct *Map(double U0, double V0, double Step, double Bend)
{
    CagdSrfStruct *m = BzrSrfNew(3, 3, CAGD_PT_E2_TYPE);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            m->Points[1][j * 3 + i] = U0 + i * Step + (i == 1 && j == 1 ? Bend : 0.0);
            m->Points[2][j * 3 + i] = V0 + j * Step - (i == 1 && j == 1 ? Bend : 0.0);
        }
    return m;
}

void ExpectSrfComposition(const CagdSrfStruct *Outer, const CagdSrfStruct *Inner,
                          const CagdSrfStruct *Result)
{
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            const double u = i / 8.0, v = j / 8.0;
            double uv[3], want[3], got[3];
            CagdSrfEvalToE3(Inner, u, v, uv);
            CagdSrfEvalToE3(Outer, uv[0], uv[1], want);
            CagdSrfEvalToE3(Result, u, v, got);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[k], want[k], 1e-12) << u << " " << v;
        }
}

TEST(ComposePieces, SurfaceOfSurface)
{
    // On a Bezier patch, and on one patch of a B-spline of four patches
    // (domain [0, 2]^2, the map inside [1, 2]^2); a map across a knot line
    // is refused.
    SrfOwner bezier{Bicubic(4, {})};
    SrfOwner inner{Map(0.1, 0.2, 0.35, 0.05)};
    SrfOwner result{SymbComposeSrfSrf(bezier.S, inner.S)};
    ASSERT_NE(result.S, nullptr);
    ExpectSrfComposition(bezier.S, inner.S, result.S);

    SrfOwner bsp{Bicubic(5, {0, 0, 0, 0, 1, 2, 2, 2, 2})};
    SrfOwner inPatch{Map(1.1, 1.05, 0.4, 0.03)};
    SrfOwner onPatch{SymbComposeSrfSrf(bsp.S, inPatch.S)};
    ASSERT_NE(onPatch.S, nullptr);
    ExpectSrfComposition(bsp.S, inPatch.S, onPatch.S);

    // An inner B-spline surface of two spans in u.
    SrfOwner spans{BspSrfNew(3, 2, 2, 2, CAGD_PT_E2_TYPE)};
    const double us[3] = {1.1, 1.6, 1.3}, vs[2] = {1.2, 1.9};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            spans.S->Points[1][j * 3 + i] = us[i] + 0.1 * j;
            spans.S->Points[2][j * 3 + i] = vs[j] - 0.05 * i;
        }
    const double ukv[5] = {0, 0, 0.4, 1, 1}, vkv[4] = {0, 0, 1, 1};
    std::copy(ukv, ukv + 5, spans.S->UKnotVector);
    std::copy(vkv, vkv + 4, spans.S->VKnotVector);
    SrfOwner onSpans{SymbComposeSrfSrf(bsp.S, spans.S)};
    ASSERT_NE(onSpans.S, nullptr);
    ExpectSrfComposition(bsp.S, spans.S, onSpans.S);

    SrfOwner across{Map(0.5, 1.1, 0.4, 0.0)};
    EXPECT_EQ(SymbComposeSrfSrf(bsp.S, across.S), nullptr);
}

} // namespace
