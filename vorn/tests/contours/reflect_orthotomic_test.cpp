// Reflection and highlight lines of a plane (straight lines, by the law of
// reflection worked by hand) and orthotomics of circles and lines.
#include <cmath>

#include <gtest/gtest.h>

#include "cagd.h"
#include "symb_orthotomic.h"
#include "symb_reflect_lines.h"

namespace {

double ScalarAt(const CagdSrfStruct *S, double U, double V)
{
    double p[3];
    CagdSrfEvalToE3(S, U, V, p);
    return p[0];
}

// The plane z = 0 over [-2, 2]^2 as a bilinear patch, (u, v) -> (4u - 2, 4v - 2, 0).
CagdSrfStruct *Plane()
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double xy[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    for (int k = 0; k < 4; k++) {
        s->Points[1][k] = xy[k][0];
        s->Points[2][k] = xy[k][1];
        s->Points[3][k] = 0;
    }
    return s;
}

TEST(ReflectLines, PlaneGivesStraightLinesWhereTheLawOfReflectionSays)
{
    // A ray along V = (0, a, 1) hitting z = 0 at (x, y, 0) leaves along
    // (0, -a, 1) (reflected about the normal; the field is indifferent to
    // V's orientation) and meets the line P + t (1, 0, 0), P = (0, py, pz),
    // where y - a pz = py: the reflection line y = py + a pz. The field
    // vanishes exactly there and changes sign across it.
    CagdSrfStruct *s = Plane();
    const double D[3] = {1, 0, 0};
    for (double a : {0.0, 0.5, -1.0}) {
        const double V[3] = {0, a, 1}, P[3] = {0, 0.3, 1.2};
        CagdSrfStruct *f = SymbRflctLnGen(s, V, P, D);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->PType, CAGD_PT_E1_TYPE);
        const double y = P[1] + a * P[2], v = (y + 2) / 4;
        for (double u : {0.0, 0.3, 0.8}) {
            const double scale = std::fabs(ScalarAt(f, u, v + 0.1)) + 1e-300;
            EXPECT_LT(std::fabs(ScalarAt(f, u, v)), 1e-12 * scale) << a;
            EXPECT_LT(ScalarAt(f, u, v - 0.05) * ScalarAt(f, u, v + 0.05), 0) << a;
        }
        CagdSrfFree(f);
    }
    // Highlight lines: the normal line through (x, y, 0) along z meets the
    // line P + t D where y = py.
    const double P[3] = {0, -0.7, 3};
    CagdSrfStruct *h = SymbHighlightLnGen(s, P, D);
    ASSERT_NE(h, nullptr);
    const double v = (-0.7 + 2) / 4;
    for (double u : {0.1, 0.9}) {
        EXPECT_NEAR(ScalarAt(h, u, v), 0, 1e-12);
        EXPECT_LT(ScalarAt(h, u, v - 0.1) * ScalarAt(h, u, v + 0.1), 0);
    }
    CagdSrfFree(h);
    CagdSrfFree(s);
}

TEST(ReflectLines, CirclesOnAPlaneSeenFromAbove)
{
    // Seen along z the reflected ray is (0, 0, 1); the line from (x, y, 0)
    // to C = (0, 0, 1) is (-x, -y, 1), at the angle a with cos^2 a =
    // 1 / (1 + r^2). The field vanishes on r = tan a and keeps one sign
    // inside, the other outside.
    CagdSrfStruct *s = Plane();
    const double v[3] = {0, 0, 1}, c[3] = {0, 0, 1};
    for (double a : {45.0, 30.0, 60.0}) {
        CagdSrfStruct *f = SymbRflctCircGen(s, v, c, a);
        ASSERT_NE(f, nullptr);
        const double r = std::tan(a * M_PI / 180);
        for (double th : {0.1, 1.0, 2.5, 4.0}) {
            const double x = r * std::cos(th), y = r * std::sin(th);
            const double u = (x + 2) / 4, w = (y + 2) / 4;
            EXPECT_NEAR(ScalarAt(f, u, w), 0, 1e-9) << a << " " << th;
            const double in = ScalarAt(f, 0.5 + 0.8 * (u - 0.5), 0.5 + 0.8 * (w - 0.5)),
                         out = ScalarAt(f, 0.5 + 1.1 * (u - 0.5), 0.5 + 1.1 * (w - 0.5));
            EXPECT_LT(in * out, 0) << a << " " << th;
        }
        CagdSrfFree(f);
    }
    SymbRflctCircFree(s);
    CagdSrfFree(s);
}

TEST(Orthotomic, CircleAboutItsCentreAndLineAboutAPoint)
{
    // About its centre every tangent is at distance r: the K-orthotomic is
    // the circle of radius K r (exact, rational).
    const double c[3] = {1, -2, 0};
    CagdCrvStruct *circ = BspCrvCreateCircle(c, 1.5);
    ASSERT_NE(circ, nullptr);
    for (double k : {2.0, 1.0}) {
        CagdCrvStruct *o = SymbCrvOrthotomic(circ, c, k);
        ASSERT_NE(o, nullptr);
        double t0, t1;
        CagdCrvDomain(o, &t0, &t1);
        for (int i = 0; i <= 40; i++) {
            double p[3];
            CagdCrvEvalToE3(o, t0 + (t1 - t0) * i / 40, p);
            EXPECT_NEAR(std::hypot(p[0] - c[0], p[1] - c[1]), k * 1.5, 1e-10);
        }
        CagdCrvFree(o);
    }
    CagdCrvFree(circ);
    // A line's 2-orthotomic about a point is the point's mirror image.
    CagdCrvStruct *line = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    line->Points[1][0] = -1, line->Points[2][0] = 0;
    line->Points[1][1] = 3, line->Points[2][1] = 2;
    const double p[3] = {0, 2, 0};
    CagdCrvStruct *o = SymbCrvOrthotomic(line, p, 2);
    ASSERT_NE(o, nullptr);
    // Mirror of (0, 2) in the line through (-1, 0) along (2, 1): foot at
    // (-1, 0) + ((1, 2) . (2, 1) / 5) (2, 1) = (0.6, 0.8), image (1.2, -0.4).
    for (double t : {0.0, 0.4, 1.0}) {
        double q[3];
        CagdCrvEvalToE3(o, t, q);
        EXPECT_NEAR(q[0], 1.2, 1e-12);
        EXPECT_NEAR(q[1], -0.4, 1e-12);
    }
    CagdCrvFree(o);
    CagdCrvFree(line);
}

TEST(Orthotomic, SphereAboutItsCentre)
{
    const double c[3] = {0.5, 0, -1};
    CagdSrfStruct *s = CagdPrimSphereSrf(c, 2.0, TRUE);
    ASSERT_NE(s, nullptr);
    CagdSrfStruct *o = SymbSrfOrthotomic(s, c, 2);
    ASSERT_NE(o, nullptr);
    double u0, u1, v0, v1;
    CagdSrfDomain(o, &u0, &u1, &v0, &v1);
    for (int i = 1; i < 10; i++)
        for (int j = 1; j < 10; j++) {
            double p[3];
            CagdSrfEvalToE3(o, u0 + (u1 - u0) * i / 10, v0 + (v1 - v0) * j / 10, p);
            EXPECT_NEAR(std::sqrt((p[0] - c[0]) * (p[0] - c[0]) + p[1] * p[1] +
                                  (p[2] - c[2]) * (p[2] - c[2])),
                        4.0, 1e-9);
        }
    CagdSrfFree(o);
    CagdSrfFree(s);
}

} // namespace
