// Bisectors of curves with points and with each other, medial axes,
// Voronoi cells and tangent circles, each checked against the closed form of
// its configuration: a parabola, an ellipse or a hyperbola by their focal
// properties, the segment between the ellipse's centres of curvature, the
// in- and excircles of a triangle from the barycentric formula.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "mvar_crv_bisect.h"
#include "symb.h"

namespace {

struct Pt2 {
    double x, y;
};
double Dist(Pt2 a, Pt2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

CagdCrvStruct *Segment(Pt2 a, Pt2 b)
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    c->Points[1][0] = a.x;
    c->Points[2][0] = a.y;
    c->Points[1][1] = b.x;
    c->Points[2][1] = b.y;
    return c;
}

// A circle (rational), stretched by Sx along x about its centre.
CagdCrvStruct *Circle(Pt2 c, double r, double Sx = 1.0)
{
    const double centre[3] = {c.x, c.y, 0.0};
    CagdCrvStruct *crv = BspCrvCreateCircle(centre, r);
    if (Sx != 1.0)
        for (int i = 0; i < crv->Length; ++i)
            crv->Points[1][i] = c.x * crv->Points[0][i] + Sx * (crv->Points[1][i] - c.x * crv->Points[0][i]);
    return crv;
}

// Every point of every curve of the chain, evaluated at N + 1 parameters.
std::vector<Pt2> Samples(const CagdCrvStruct *Crvs, int N = 40)
{
    std::vector<Pt2> out;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        double t0, t1, p[3];
        CagdCrvDomain(c, &t0, &t1);
        for (int i = 0; i <= N; ++i) {
            CagdCrvEvalToE3(c, t0 + (t1 - t0) * i / N, p);
            out.push_back({p[0], p[1]});
        }
    }
    return out;
}

// The control points of linear curves: the traced points themselves.
std::vector<Pt2> Vertices(const CagdCrvStruct *Crvs)
{
    std::vector<Pt2> out;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext)
        for (int i = 0; i < c->Length; ++i)
            out.push_back({c->Points[1][i], c->Points[2][i]});
    return out;
}

TEST(CrvPtBisector, LineAndPointGiveTheParabola)
{
    CagdCrvStruct *line = Segment({-3.0, 0.0}, {3.0, 0.0});
    const double q[3] = {0.0, 1.0, 0.0};
    CagdCrvStruct *b = SymbCrvPtBisectorCrv2D(line, q, 0.5);
    ASSERT_NE(b, nullptr);
    const std::vector<Pt2> pts = Samples(b);
    for (const Pt2 &p : pts) {
        EXPECT_NEAR(p.y, (p.x * p.x + 1.0) / 2.0, 1e-12);
        EXPECT_NEAR(Dist(p, {0.0, 1.0}), std::fabs(p.y), 1e-12);
    }
    // The bisector spans the feet: x runs over the segment.
    EXPECT_NEAR(pts.front().x, -3.0, 1e-12);
    EXPECT_NEAR(pts.back().x, 3.0, 1e-12);
    CagdCrvFree(b);
    CagdCrvFree(line);
}

TEST(CrvPtBisector, CircleAndInnerPointGiveTheFocalEllipse)
{
    // Inside the unit circle, as far from (0.5, 0) as from the circle:
    // |P| + |P - Q| = 1.
    CagdCrvStruct *circle = Circle({0.0, 0.0}, 1.0);
    const double q[3] = {0.5, 0.0, 0.0};
    CagdCrvStruct *b = SymbCrvPtBisectorCrv2D(circle, q, 0.5);
    ASSERT_NE(b, nullptr);
    for (const Pt2 &p : Samples(b))
        EXPECT_NEAR(Dist(p, {0.0, 0.0}) + Dist(p, {0.5, 0.0}), 1.0, 1e-12);
    // Alpha 0 keeps the foot: the sector is the circle itself.
    CagdCrvStruct *zero = SymbCrvPtBisectorCrv2D(circle, q, 0.0);
    ASSERT_NE(zero, nullptr);
    for (const Pt2 &p : Samples(zero))
        EXPECT_NEAR(Dist(p, {0.0, 0.0}), 1.0, 1e-12);
    CagdCrvFree(zero);
    CagdCrvFree(b);
    CagdCrvFree(circle);
}

TEST(SrfPtBisector, PlaneAndPointGiveTheParaboloid)
{
    CagdSrfStruct *plane = CagdPrimPlaneSrf(-2.0, -2.0, 2.0, 2.0, 0.0);
    const double q[3] = {0.5, 0.0, 2.0};
    CagdSrfStruct *b = SymbSrfPtBisectorSrf3D(plane, q);
    ASSERT_NE(b, nullptr);
    double u0, u1, v0, v1;
    CagdSrfDomain(b, &u0, &u1, &v0, &v1);
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j) {
            double p[3];
            CagdSrfEvalToE3(b, u0 + (u1 - u0) * i / 6, v0 + (v1 - v0) * j / 6, p);
            const double dq = std::sqrt((p[0] - 0.5) * (p[0] - 0.5) + p[1] * p[1] + (p[2] - 2) * (p[2] - 2));
            EXPECT_NEAR(dq, p[2], 1e-12);
        }
    CagdSrfFree(b);
    CagdSrfFree(plane);
}

// Samples of a surface over its domain (E3 points), N + 1 per direction.
std::vector<std::vector<double>> SrfSamples(const CagdSrfStruct *Srf, int N = 8)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    std::vector<std::vector<double>> out;
    for (int i = 0; i <= N; ++i)
        for (int j = 0; j <= N; ++j) {
            const double u = u0 + (u1 - u0) * i / N, v = v0 + (v1 - v0) * j / N;
            double p[3];
            CagdSrfEvalToE3(Srf, u, v, p);
            out.push_back({u, v, p[0], p[1], p[2]});
        }
    return out;
}

CagdCrvStruct *Segment3(const double *A, const double *B)
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 3; ++k) {
        c->Points[k + 1][0] = A[k];
        c->Points[k + 1][1] = B[k];
    }
    return c;
}

TEST(CrvCrvBisector3D, SkewLinesGiveTheHyperbolicParaboloid)
{
    // The lines (t, 0, 0) and (0, s, 1): points as far from both are
    // z = (x^2 - y^2 + 1) / 2, each over its feet x = t, y = s.
    const double a0[3] = {-2, 0, 0}, a1[3] = {2, 0, 0}, b0[3] = {0, -2, 1}, b1[3] = {0, 2, 1};
    CagdCrvStruct *a = Segment3(a0, a1), *b = Segment3(b0, b1);
    CagdSrfStruct *bis = SymbCrvCrvBisectorSrf3D(a, b, 0.5);
    ASSERT_NE(bis, nullptr);
    for (const std::vector<double> &s : SrfSamples(bis)) {
        const double x = s[2], y = s[3], z = s[4];
        EXPECT_NEAR(x, -2.0 + 4.0 * s[0], 1e-12);
        EXPECT_NEAR(y, -2.0 + 4.0 * s[1], 1e-12);
        EXPECT_NEAR(z, (x * x - y * y + 1.0) / 2.0, 1e-12);
        // Distances to the infinite lines.
        EXPECT_NEAR(std::hypot(y, z), std::hypot(x, z - 1.0), 1e-12);
    }
    // Alpha 0: the plane through the first foot (x, 0, 0) orthogonal to
    // (-x, y, 1): (0, y, z) . (-x, y, 1) = 0, so z = -y^2.
    CagdSrfStruct *zero = SymbCrvCrvBisectorSrf3D(a, b, 0.0);
    ASSERT_NE(zero, nullptr);
    for (const std::vector<double> &s : SrfSamples(zero))
        EXPECT_NEAR(s[4], -s[3] * s[3], 1e-12);
    CagdSrfFree(zero);
    CagdSrfFree(bis);
    CagdCrvFree(a);
    CagdCrvFree(b);
}

TEST(CrvPtBisector3D, RulingsAreEquidistantAndOnTheNormalPlane)
{
    // A rational space curve (a tilted circle) and a point off its plane:
    // every point is on the normal plane at its foot and as far from the
    // point as from the foot.
    CagdCrvStruct *circle = Circle({0.0, 0.0}, 1.0);
    for (int i = 0; i < circle->Length; ++i)
        circle->Points[3][i] = 0.3 * circle->Points[1][i];
    const double q[3] = {0.2, 0.1, 1.5};
    CagdSrfStruct *bis = SymbCrvPtBisectorSrf3D(circle, q, 0.5);
    ASSERT_NE(bis, nullptr);
    double spread = 0.0;
    for (const std::vector<double> &s : SrfSamples(bis)) {
        double c[3], tan[3];
        CagdCrvEvalToE3(circle, s[0], c);
        CagdCrvTangentToData(circle, s[0], TRUE, tan);
        const double d[3] = {s[2] - c[0], s[3] - c[1], s[4] - c[2]};
        const double e[3] = {s[2] - q[0], s[3] - q[1], s[4] - q[2]};
        EXPECT_NEAR(d[0] * tan[0] + d[1] * tan[1] + d[2] * tan[2], 0.0, 1e-9);
        const double dc = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        EXPECT_NEAR(dc, std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]), 1e-9 * std::max(1.0, dc));
        spread = std::max(spread, dc);
    }
    // The rulings reach out, not one curve.
    EXPECT_GT(spread, 1.0);
    CagdSrfFree(bis);
    CagdCrvFree(circle);
}

TEST(CrvCrvBisector, PerpendicularSegmentsGiveTheDiagonal)
{
    CagdCrvStruct *a = Segment({1.0, 0.0}, {3.0, 0.0});
    CagdCrvStruct *b = Segment({0.0, 1.0}, {0.0, 3.0});
    CagdCrvStruct *bis = SymbCrvCrvBisectors2D(a, b, 0.0, 0.0, 0.0);
    ASSERT_NE(bis, nullptr);
    const std::vector<Pt2> pts = Vertices(bis);
    double lo = 1e9, hi = -1e9;
    for (const Pt2 &p : pts) {
        EXPECT_NEAR(p.x, p.y, 1e-9);
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    EXPECT_NEAR(lo, 1.0, 1e-9);
    EXPECT_NEAR(hi, 3.0, 1e-9);
    CagdCrvFreeList(bis);
    CagdCrvFree(a);
    CagdCrvFree(b);
}

TEST(CrvCrvBisector, NestedCirclesGiveConics)
{
    // Every bisector point's feet lie on normal lines through the centres:
    // |P - c1| +- r1 = +-(|P - c2| +- r2) for one choice of signs. The
    // inner region's branch is the ellipse with foci c1, c2 and axis sum
    // r1 + r2.
    const Pt2 c1{0.0, 0.0}, c2{0.3, 0.1};
    const double r1 = 1.0, r2 = 0.25;
    CagdCrvStruct *a = Circle(c1, r1), *b = Circle(c2, r2);
    CagdCrvStruct *bis = SymbCrvCrvBisectors2D(a, b, 0.0, 0.0, 0.0);
    ASSERT_NE(bis, nullptr);
    int onEllipse = 0;
    const std::vector<Pt2> pts = Vertices(bis);
    for (const Pt2 &p : pts) {
        const double d1 = Dist(p, c1), d2 = Dist(p, c2);
        double best = 1e9;
        for (double s1 : {-1.0, 1.0})
            for (double s2 : {-1.0, 1.0})
                best = std::min({best, std::fabs(std::fabs(d1 + s1 * r1) - std::fabs(d2 + s2 * r2))});
        EXPECT_LT(best, 1e-8);
        if (std::fabs(d1 + d2 - r1 - r2) < 1e-8)
            ++onEllipse;
    }
    EXPECT_GT(onEllipse, 50);
    CagdCrvFreeList(bis);
    CagdCrvFree(a);
    CagdCrvFree(b);
}

TEST(CrvCrvBisectorSrf2D, PerpendicularSegmentsInClosedForm)
{
    // Feet (x, 0) and (0, y), x = 1 + 2t, y = 1 + 2s. On the vertical through
    // (x, 0) the point as far from (0, y) has height (x^2 + y^2) / (2y); it
    // misses the horizontal through (0, y) by z = 2 (height - y) =
    // (x^2 - y^2) / y. The parameter form is z Det, Det = (2, 0) x 2 (-x, y)
    // = 4y: F = 4 (x^2 - y^2).
    CagdCrvStruct *a = Segment({1.0, 0.0}, {3.0, 0.0});
    CagdCrvStruct *b = Segment({0.0, 1.0}, {0.0, 3.0});
    CagdSrfStruct *srf = SymbCrvCrvBisectorSrf2D(a, b), *par = SymbCrvCrvBisectorParams2D(a, b);
    ASSERT_NE(srf, nullptr);
    ASSERT_NE(par, nullptr);
    EXPECT_TRUE(CAGD_IS_RATIONAL_PT(srf->PType));
    EXPECT_EQ(par->PType, CAGD_PT_E3_TYPE);
    const std::vector<std::vector<double>> s2 = SrfSamples(srf), s3 = SrfSamples(par);
    ASSERT_EQ(s2.size(), s3.size());
    for (size_t i = 0; i < s2.size(); ++i) {
        const double x = 1.0 + 2.0 * s2[i][0], y = 1.0 + 2.0 * s2[i][1];
        EXPECT_NEAR(s2[i][2], x, 1e-12);
        EXPECT_NEAR(s2[i][3], (x * x + y * y) / (2.0 * y), 1e-12);
        EXPECT_NEAR(s2[i][4], (x * x - y * y) / y, 1e-12);
        EXPECT_NEAR(s3[i][2], s3[i][0], 1e-12);
        EXPECT_NEAR(s3[i][3], s3[i][1], 1e-12);
        EXPECT_NEAR(s3[i][4], 4.0 * (x * x - y * y), 1e-11);
    }
    CagdSrfFree(srf);
    CagdSrfFree(par);
    CagdCrvFree(a);
    CagdCrvFree(b);
}

TEST(CrvCrvBisectorSrf2D, ZerosOverTheParametersAreTheBisector)
{
    // For rational curves: the zeros of the parameter form along s, at
    // several t, are where the point form is on the bisector (z = 0), and
    // that point is as far from both primitives up to the sides:
    // | |P - c1| +- r1 | = | |P - c2| +- r2 |, a line being a circle of
    // distance |y|. A segment on y = 0 and the circle of centre (0, 2),
    // radius 1, have the parabola y = (x^2 + 3) / 6 (nearest feet) among
    // their bisectors; two circles have conics.
    struct Case {
        const char *Name;
        bool Line;
        Pt2 C1;
        double R1;
        Pt2 C2;
        double R2;
    };
    const Case cases[] = {{"line and circle", true, {0.0, 0.0}, 0.0, {0.0, 2.0}, 1.0},
                          {"concentric circles", false, {0.0, 0.0}, 1.0, {0.0, 0.0}, 3.0},
                          {"apart circles", false, {-3.0, 0.0}, 1.0, {3.0, 0.5}, 2.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        CagdCrvStruct *a = c.Line ? Segment({-3.0, 0.0}, {3.0, 0.0}) : Circle(c.C1, c.R1);
        CagdCrvStruct *b = Circle(c.C2, c.R2);
        CagdSrfStruct *srf = SymbCrvCrvBisectorSrf2D(a, b), *par = SymbCrvCrvBisectorParams2D(a, b);
        ASSERT_NE(srf, nullptr);
        ASSERT_NE(par, nullptr);
        double u0, u1, v0, v1;
        CagdSrfDomain(par, &u0, &u1, &v0, &v1);
        auto f = [&](double u, double v) {
            double p[3];
            CagdSrfEvalToE3(par, u, v, p);
            return p[2];
        };
        auto dist = [&](Pt2 p, bool Line, Pt2 cc, double r, double sign) {
            return Line ? std::fabs(p.y) : std::fabs(Dist(p, cc) + sign * r);
        };
        int roots = 0, onParabola = 0;
        for (int i = 0; i <= 8; ++i) {
            const double u = u0 + (u1 - u0) * (i + 0.5) / 9.0;
            const int n = 400;
            for (int j = 0; j < n; ++j) {
                double lo = v0 + (v1 - v0) * j / n, hi = v0 + (v1 - v0) * (j + 1) / n;
                double flo = f(u, lo), fhi = f(u, hi);
                if (flo == 0.0 || flo * fhi > 0.0)
                    continue;
                for (int k = 0; k < 60; ++k) {
                    const double mid = 0.5 * (lo + hi), fm = f(u, mid);
                    (fm * flo > 0.0 ? lo : hi) = mid;
                    if (fm * flo > 0.0)
                        flo = fm;
                }
                double p[3];
                CagdSrfEvalToE3(srf, u, 0.5 * (lo + hi), p);
                const Pt2 q{p[0], p[1]};
                if (!std::isfinite(q.x) || Dist(q, c.C2) > 100.0)
                    continue;
                ++roots;
                EXPECT_NEAR(p[2], 0.0, 1e-7 * std::max(1.0, Dist(q, c.C2)));
                double best = 1e9;
                for (double s1 : {-1.0, 1.0})
                    for (double s2 : {-1.0, 1.0})
                        best = std::min(best, std::fabs(dist(q, c.Line, c.C1, c.R1, s1) - dist(q, false, c.C2, c.R2, s2)));
                EXPECT_LT(best, 1e-7 * std::max(1.0, Dist(q, c.C2)));
                if (c.Line && std::fabs(q.y - (q.x * q.x + 3.0) / 6.0) < 1e-8)
                    ++onParabola;
                if (!c.Line && c.C1.x == c.C2.x && c.C1.y == c.C2.y) {
                    // Concentric: the radial feet give the circles of radius
                    // 2 (same side) and 1 (opposite sides).
                    const double r = Dist(q, c.C1);
                    EXPECT_TRUE(std::fabs(r - 2.0) < 1e-8 || std::fabs(r - 1.0) < 1e-8) << r;
                }
            }
        }
        EXPECT_GE(roots, 9);
        if (c.Line) {
            EXPECT_EQ(onParabola, 9);
        }
        CagdSrfFree(srf);
        CagdSrfFree(par);
        CagdCrvFree(a);
        CagdCrvFree(b);
    }
}

TEST(CrvCrvBisector3D, CurvesInOnePlaneAreRefused)
{
    // Their normal planes all hold the plane's normal direction: no point.
    const double a0[3] = {1, 0, 0}, a1[3] = {3, 0, 0}, b0[3] = {0, 1, 0}, b1[3] = {0, 3, 0};
    CagdCrvStruct *a = Segment3(a0, a1), *b = Segment3(b0, b1);
    EXPECT_EQ(SymbCrvCrvBisectorSrf3D(a, b, 0.5), nullptr);
    CagdCrvFree(a);
    CagdCrvFree(b);
}

TEST(MedialAxis, EllipseGivesTheSegmentBetweenTheCentresOfCurvature)
{
    // x^2 / 4 + y^2 = 1: the axis is y = 0 for |x| <= (a^2 - b^2) / a.
    CagdCrvStruct *ellipse = Circle({0.0, 0.0}, 1.0, 2.0);
    CagdCrvStruct *mat = MvarCrv2DMAT(ellipse, 0.0, 0.0);
    ASSERT_NE(mat, nullptr);
    double lo = 1e9, hi = -1e9;
    for (const Pt2 &p : Vertices(mat)) {
        EXPECT_NEAR(p.y, 0.0, 1e-8);
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    EXPECT_NEAR(lo, -1.5, 1e-8);
    EXPECT_NEAR(hi, 1.5, 1e-8);
    CagdCrvFreeList(mat);
    // An open curve has no inside.
    CagdCrvStruct *open = Segment({0.0, 0.0}, {1.0, 0.0});
    EXPECT_EQ(MvarCrv2DMAT(open, 0.0, 0.0), nullptr);
    CagdCrvFree(open);
    CagdCrvFree(ellipse);
}

TEST(MedialAxis, ClosedCubicSplineGivesATreeOfMaximalDiscs)
{
    // A closed cubic B-spline with no symmetry: every axis point's largest
    // empty disc (nearest distance, by dense sampling here) touches the
    // curve at two separated points, or, at a branch's end, at one point
    // where it is the osculating disc; other ends meet.
    const double ctl[7][2] = {{0, 0}, {3, 0}, {4, 1}, {3, 2.5}, {1.5, 2}, {0, 3}, {-1, 1.5}};
    CagdCrvStruct *crv = BspCrvNew(10, 4, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 10; ++i) {
        crv->Points[1][i] = ctl[i % 7][0];
        crv->Points[2][i] = ctl[i % 7][1];
    }
    for (int i = 0; i < 14; ++i)
        crv->KnotVector[i] = i;
    CagdCrvStruct *mat = MvarCrv2DMAT(crv, 0.0, 0.0);
    ASSERT_NE(mat, nullptr);
    double t0, t1;
    CagdCrvDomain(crv, &t0, &t1);
    const int n = 40000;
    std::vector<Pt2> pts(n);
    for (int i = 0; i < n; ++i) {
        double p[3];
        CagdCrvEvalToE3(crv, t0 + (t1 - t0) * i / n, p);
        pts[i] = {p[0], p[1]};
    }
    int runs = 0, checked = 0;
    for (const CagdCrvStruct *c = mat; c != nullptr; c = c->Pnext, ++runs) {
        // A tree: no run closes on itself.
        EXPECT_GT(Dist({c->Points[1][0], c->Points[2][0]},
                       {c->Points[1][c->Length - 1], c->Points[2][c->Length - 1]}),
                  1e-6);
        for (int k = 0; k < c->Length; ++k, ++checked) {
            const Pt2 p{c->Points[1][k], c->Points[2][k]};
            std::vector<double> d(n);
            for (int i = 0; i < n; ++i)
                d[i] = Dist(p, pts[i]);
            const double dmin = *std::min_element(d.begin(), d.end());
            std::vector<int> feet;
            for (int i = 0; i < n; ++i)
                if (d[i] <= d[(i + n - 1) % n] && d[i] <= d[(i + 1) % n] && d[i] - dmin < 1e-6)
                    feet.push_back(i);
            ASSERT_FALSE(feet.empty());
            const int span = feet.back() - feet.front();
            if (feet.size() >= 2 && std::min(span, n - span) > n / 400) {
                // A branch does not stop inside the axis: an end whose disc
                // touches twice meets another run's end (a junction, or
                // where the axis passes from one pair of arcs to another).
                if (k == 0 || k == c->Length - 1) {
                    double gap = 1e9;
                    for (const CagdCrvStruct *o = mat; o != nullptr; o = o->Pnext)
                        for (int e : {0, o->Length - 1})
                            if (o != c || e != k)
                                gap = std::min(gap, Dist(p, {o->Points[1][e], o->Points[2][e]}));
                    EXPECT_LT(gap, 1e-7) << p.x << " " << p.y;
                }
                continue;
            }
            double kappa = 0.0;
            SymbEvalCrvCurvature(crv, t0 + (t1 - t0) * feet.front() / n, &kappa, nullptr, nullptr);
            EXPECT_NEAR(dmin * kappa, 1.0, 0.05) << p.x << " " << p.y;
        }
    }
    EXPECT_GE(runs, 3);
    EXPECT_GT(checked, 300);
    CagdCrvFreeList(mat);
    CagdCrvFree(crv);
}

TEST(SelfBisector, EllipseGivesBothAxesUpToTheCentresOfCurvature)
{
    // x^2 / 4 + y^2 = 1: circles touching it twice are centred on the
    // axes, between the centres of curvature of the vertices: |x| <= 1.5 on
    // y = 0 (radius of curvature 1/2 at (+-2, 0)), |y| <= 3 on x = 0 (radius
    // 4 at (0, +-1)).
    CagdCrvStruct *ellipse = Circle({0.0, 0.0}, 1.0, 2.0);
    CagdCrvStruct *bis = SymbCrvSelfBisector2D(ellipse, 0.0, 0.0);
    ASSERT_NE(bis, nullptr);
    double xlo = 1e9, xhi = -1e9, ylo = 1e9, yhi = -1e9;
    for (const Pt2 &p : Vertices(bis)) {
        EXPECT_LT(std::min(std::fabs(p.x), std::fabs(p.y)), 1e-8);
        if (std::fabs(p.y) < 1e-8) {
            xlo = std::min(xlo, p.x);
            xhi = std::max(xhi, p.x);
        }
        else {
            ylo = std::min(ylo, p.y);
            yhi = std::max(yhi, p.y);
        }
    }
    EXPECT_NEAR(xlo, -1.5, 1e-8);
    EXPECT_NEAR(xhi, 1.5, 1e-8);
    EXPECT_NEAR(ylo, -3.0, 1e-8);
    EXPECT_NEAR(yhi, 3.0, 1e-8);
    CagdCrvFreeList(bis);
    CagdCrvFree(ellipse);
}

TEST(SelfBisector, OpenParabolaGivesItsAxisAboveTheCentreOfCurvature)
{
    // y = x^2 over [-1, 1]: circles touching it at (+-x, x^2) are centred at
    // (0, x^2 + 1/2), from the vertex's centre of curvature (0, 1/2) up to
    // (0, 3/2).
    CagdCrvStruct *parabola = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const double ctl[3][2] = {{-1, 1}, {0, -1}, {1, 1}};
    for (int i = 0; i < 3; ++i) {
        parabola->Points[1][i] = ctl[i][0];
        parabola->Points[2][i] = ctl[i][1];
    }
    CagdCrvStruct *bis = SymbCrvSelfBisector2D(parabola, 0.0, 0.0);
    ASSERT_NE(bis, nullptr);
    double lo = 1e9, hi = -1e9;
    for (const Pt2 &p : Vertices(bis)) {
        EXPECT_NEAR(p.x, 0.0, 1e-9);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    EXPECT_NEAR(lo, 0.5, 1e-9);
    EXPECT_NEAR(hi, 1.5, 1e-9);
    CagdCrvFreeList(bis);
    CagdCrvFree(parabola);
}

TEST(MedialAxis, CircleGivesItsCentre)
{
    CagdCrvStruct *circle = Circle({1.0, 2.0}, 0.5);
    CagdCrvStruct *mat = MvarCrv2DMAT(circle, 0.0, 0.0);
    ASSERT_NE(mat, nullptr);
    for (const Pt2 &p : Vertices(mat)) {
        EXPECT_NEAR(p.x, 1.0, 1e-10);
        EXPECT_NEAR(p.y, 2.0, 1e-10);
    }
    CagdCrvFreeList(mat);
    CagdCrvFree(circle);
}

TEST(VoronoiCell, CircleAmongTwoOthersIsBoundedByHyperbolae)
{
    const Pt2 c[3] = {{0.0, 0.0}, {4.0, 0.0}, {0.5, 4.0}};
    const double r[3] = {1.0, 1.5, 0.5};
    CagdCrvStruct *a = Circle(c[0], r[0]), *b = Circle(c[1], r[1]), *d = Circle(c[2], r[2]);
    a->Pnext = b;
    b->Pnext = d;
    CagdCrvStruct *cell = MvarComputeVoronoiCell(a);
    ASSERT_NE(cell, nullptr);
    // On the boundary the first circle is the nearest and some other one as
    // near; both neighbours contribute.
    bool touches[3] = {false, false, false};
    for (const Pt2 &p : Vertices(cell)) {
        double dist[3];
        for (int i = 0; i < 3; ++i)
            dist[i] = Dist(p, c[i]) - r[i];
        EXPECT_GE(dist[1], dist[0] - 1e-8);
        EXPECT_GE(dist[2], dist[0] - 1e-8);
        for (int i = 1; i < 3; ++i)
            touches[i] = touches[i] || std::fabs(dist[i] - dist[0]) < 1e-8;
        EXPECT_LT(std::min(std::fabs(dist[1] - dist[0]), std::fabs(dist[2] - dist[0])), 1e-8);
    }
    EXPECT_TRUE(touches[1]);
    EXPECT_TRUE(touches[2]);
    CagdCrvFreeList(cell);
    a->Pnext = nullptr;
    b->Pnext = nullptr;
    CagdCrvFree(a);
    CagdCrvFree(b);
    CagdCrvFree(d);
    // One curve has no cell to share.
    CagdCrvStruct *one = Circle(c[0], 1.0);
    EXPECT_EQ(MvarComputeVoronoiCell(one), nullptr);
    CagdCrvFree(one);
}

TEST(VoronoiCell, SegmentAmongTwoOthersCountsTheirEnds)
{
    // Segments: the distance to a segment is that to its nearest point,
    // an end or the perpendicular foot; on the cell's boundary the first
    // segment is the nearest and another one as near, ends included.
    const Pt2 s[3][2] = {{{-1, 0}, {1, 0}}, {{-1, 2}, {1, 2.5}}, {{2, -1}, {2.5, 1}}};
    auto segDist = [](Pt2 p, Pt2 a, Pt2 b) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return Dist(p, {a.x + t * dx, a.y + t * dy});
    };
    CagdCrvStruct *a = Segment(s[0][0], s[0][1]), *b = Segment(s[1][0], s[1][1]), *c = Segment(s[2][0], s[2][1]);
    a->Pnext = b;
    b->Pnext = c;
    CagdCrvStruct *cell = MvarComputeVoronoiCell(a);
    ASSERT_NE(cell, nullptr);
    bool touches[3] = {false, false, false};
    int count = 0;
    for (const Pt2 &p : Vertices(cell)) {
        double d[3];
        for (int i = 0; i < 3; ++i)
            d[i] = segDist(p, s[i][0], s[i][1]);
        // Traced points hold to about 1e-8 of the size (4 here).
        EXPECT_GE(d[1], d[0] - 1e-6);
        EXPECT_GE(d[2], d[0] - 1e-6);
        EXPECT_LT(std::min(std::fabs(d[1] - d[0]), std::fabs(d[2] - d[0])), 1e-6);
        for (int i = 1; i < 3; ++i)
            touches[i] = touches[i] || std::fabs(d[i] - d[0]) < 1e-6;
        ++count;
    }
    EXPECT_GT(count, 1000);
    EXPECT_TRUE(touches[1]);
    EXPECT_TRUE(touches[2]);
    CagdCrvFreeList(cell);
    a->Pnext = nullptr;
    b->Pnext = nullptr;
    CagdCrvFree(a);
    CagdCrvFree(b);
    CagdCrvFree(c);
}

TEST(TangentCircles, ThreeLinesGiveTheInAndExcircles)
{
    // The lines of the triangle (0, 0), (4, 0), (0, 3), long enough to hold
    // every foot. In- and excentres from the barycentric formula with side
    // lengths a = |BC| = 5, b = |CA| = 3, c = |AB| = 4.
    const Pt2 A{0.0, 0.0}, B{4.0, 0.0}, C{0.0, 3.0};
    auto longLine = [](Pt2 p, Pt2 q) {
        const double dx = q.x - p.x, dy = q.y - p.y;
        return Segment({p.x - 4 * dx, p.y - 4 * dy}, {q.x + 4 * dx, q.y + 4 * dy});
    };
    CagdCrvStruct *lines[3] = {longLine(A, B), longLine(B, C), longLine(C, A)};
    MvarMVStruct *mvs[3];
    for (int i = 0; i < 3; ++i)
        mvs[i] = MvarCnvrtCrvToMV(lines[i]);
    MvarPtStruct *pts = MvarTanHyperSpheresofNManifolds(mvs, 3, 0.0, 0.0, TRUE);
    const double a = 5.0, b = 3.0, c = 4.0;
    const double w[4][3] = {{a, b, c}, {-a, b, c}, {a, -b, c}, {a, b, -c}};
    std::vector<bool> matched(4, false);
    int count = 0;
    for (const MvarPtStruct *p = pts; p != nullptr; p = p->Pnext, ++count) {
        ASSERT_EQ(p->Dim, 3);
        for (int k = 0; k < 4; ++k) {
            const double s = w[k][0] + w[k][1] + w[k][2];
            const Pt2 e{(w[k][0] * A.x + w[k][1] * B.x + w[k][2] * C.x) / s,
                        (w[k][0] * A.y + w[k][1] * B.y + w[k][2] * C.y) / s};
            if (Dist(e, {p->Pt[0], p->Pt[1]}) < 1e-9) {
                matched[k] = true;
                // Radius: the distance to the line AB (y = 0).
                EXPECT_NEAR(p->Pt[2], std::fabs(e.y), 1e-9);
            }
        }
    }
    EXPECT_EQ(count, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(matched[k]) << "circle " << k;
    MvarPtFreeList(pts);
    // Two lines do not fix a circle.
    EXPECT_EQ(MvarTanHyperSpheresofNManifolds(mvs, 2, 0.0, 0.0, TRUE), nullptr);
    for (int i = 0; i < 3; ++i) {
        MvarMVFree(mvs[i]);
        CagdCrvFree(lines[i]);
    }
}

} // namespace

namespace {

// A small circle of the unit sphere: angular radius Rho about the z axis,
// turned onto the x axis when OnX.
CagdCrvStruct *SphereCircle(double Rho, bool OnX)
{
    const double centre[3] = {0.0, 0.0, std::cos(Rho)};
    CagdCrvStruct *c = BspCrvCreateCircle(centre, std::sin(Rho));
    if (OnX)
        for (int i = 0; i < c->Length; ++i) {
            const double x = c->Points[1][i];
            c->Points[1][i] = c->Points[3][i];
            c->Points[3][i] = -x;
        }
    return c;
}

double Arc(const double *P, const double *A)
{
    return std::acos(std::clamp(P[0] * A[0] + P[1] * A[1] + P[2] * A[2], -1.0, 1.0));
}

TEST(SphereBisector, TwoSmallCirclesAreEquidistantOnTheSphere)
{
    // Equal circles about z and x: the arc distances to the feet,
    // |arc(P, axis) - rho| or arc(P, axis) + rho, are equal; the great
    // circle z = x is one branch.
    const double rho = 0.4, az[3] = {0, 0, 1}, ax[3] = {1, 0, 0};
    CagdCrvStruct *c1 = SphereCircle(rho, false), *c2 = SphereCircle(rho, true);
    CagdCrvStruct *bis = SymbCrvCrvBisectOnSphere2(c1, c2, 0.0, 0.0, 0.0);
    ASSERT_NE(bis, nullptr);
    int onGreat = 0, count = 0;
    for (const CagdCrvStruct *c = bis; c != nullptr; c = c->Pnext)
        for (int i = 0; i < c->Length; ++i, ++count) {
            const double p[3] = {c->Points[1][i], c->Points[2][i], c->Points[3][i]};
            EXPECT_NEAR(p[0] * p[0] + p[1] * p[1] + p[2] * p[2], 1.0, 1e-12);
            // A foot is the near or the far point of its meridian.
            const double tz = Arc(p, az), tx = Arc(p, ax);
            double best = 1e9;
            for (double dz : {std::fabs(tz - rho), tz + rho})
                for (double dx : {std::fabs(tx - rho), tx + rho})
                    best = std::min(best, std::fabs(dz - dx));
            EXPECT_LT(best, 1e-9);
            if (std::fabs(p[2] - p[0]) < 1e-9)
                ++onGreat;
        }
    EXPECT_GT(onGreat, 20);
    // The scalar surface: its sign is that of det [C1', C1 - C2, C2'],
    // from difference quotients here.
    CagdSrfStruct *det = SymbCrvCrvBisectOnSphere3(c1, c2);
    ASSERT_NE(det, nullptr);
    double t0, t1, s0, s1;
    CagdCrvDomain(c1, &t0, &t1);
    CagdCrvDomain(c2, &s0, &s1);
    int checked = 0;
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 10; ++j) {
            const double t = t0 + (t1 - t0) * i / 10, s = s0 + (s1 - s0) * j / 10, h = 1e-6;
            double a[3], b[3], ap[3], am[3], bp[3], bm[3];
            CagdCrvEvalToE3(c1, t, a);
            CagdCrvEvalToE3(c2, s, b);
            CagdCrvEvalToE3(c1, t + h, ap);
            CagdCrvEvalToE3(c1, t - h, am);
            CagdCrvEvalToE3(c2, s + h, bp);
            CagdCrvEvalToE3(c2, s - h, bm);
            double d1[3], ch[3], d2[3];
            for (int k = 0; k < 3; ++k) {
                d1[k] = (ap[k] - am[k]) / (2 * h);
                d2[k] = (bp[k] - bm[k]) / (2 * h);
                ch[k] = a[k] - b[k];
            }
            const double ref = d1[0] * (ch[1] * d2[2] - ch[2] * d2[1]) - d1[1] * (ch[0] * d2[2] - ch[2] * d2[0]) +
                               d1[2] * (ch[0] * d2[1] - ch[1] * d2[0]);
            if (std::fabs(ref) < 1e-3)
                continue;
            double v[3];
            CagdSrfEvalToE3(det, t, s, v);
            EXPECT_EQ(v[0] > 0.0, ref > 0.0) << t << " " << s;
            ++checked;
        }
    EXPECT_GT(checked, 40);
    CagdSrfFree(det);
    CagdCrvFreeList(bis);
    CagdCrvFree(c1);
    CagdCrvFree(c2);
}

TEST(SphereBisector, PointAndSmallCircle)
{
    // The pole (0, 0, 1) and the circle of angular radius 0.3 about x: each
    // point is as far (in arc) from the pole as from its foot, the near or
    // the far point of its meridian.
    const double rho = 0.3, ax[3] = {1, 0, 0}, q[3] = {0, 0, 1};
    CagdCrvStruct *c = SphereCircle(rho, true);
    CagdCrvStruct *bis = SymbPtCrvBisectOnSphere(q, c, 200);
    ASSERT_NE(bis, nullptr);
    int count = 0;
    for (const CagdCrvStruct *b = bis; b != nullptr; b = b->Pnext)
        for (int i = 0; i < b->Length; ++i, ++count) {
            const double p[3] = {b->Points[1][i], b->Points[2][i], b->Points[3][i]};
            EXPECT_NEAR(p[0] * p[0] + p[1] * p[1] + p[2] * p[2], 1.0, 1e-12);
            const double tx = Arc(p, ax), tq = Arc(p, q);
            EXPECT_LT(std::min(std::fabs(tq - std::fabs(tx - rho)), std::fabs(tq - tx - rho)), 1e-9);
        }
    EXPECT_EQ(count, 201);
    CagdCrvFreeList(bis);
    CagdCrvFree(c);
}

} // namespace

namespace {

// A point's distances to a curve's feet: every local extreme of the
// distance (sampled densely) and the ends.
std::vector<double> FootDistances(const CagdCrvStruct *Crv, const double *P)
{
    const int n = 20000;
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    std::vector<double> d(n + 1);
    for (int i = 0; i <= n; ++i) {
        double c[3];
        CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * i / n, c);
        d[i] = std::sqrt((P[0] - c[0]) * (P[0] - c[0]) + (P[1] - c[1]) * (P[1] - c[1]) + (P[2] - c[2]) * (P[2] - c[2]));
    }
    // A foot may be an end, where the tracing starts.
    std::vector<double> out = {d[0], d[n]};
    for (int i = 1; i < n; ++i)
        if ((d[i] <= d[i - 1] && d[i] <= d[i + 1]) || (d[i] >= d[i - 1] && d[i] >= d[i + 1]))
            out.push_back(d[i]);
    return out;
}

TEST(BisectorOnSurface, ParabolicCylinderAndTwoCurvesOnIt)
{
    // The surface (x, y, x^2) over [-1, 1]^2 and its curves y = -0.6 and y =
    // 0.6: the points y = 0 are as far from both (feet at the same x); every
    // point found is on the surface and as far from a foot on each curve.
    CagdSrfStruct *srf = BzrSrfNew(3, 2, CAGD_PT_E3_TYPE);
    const double xs[3] = {-1, 0, 1}, zs[3] = {1, -1, 1};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            srf->Points[1][j * 3 + i] = xs[i];
            srf->Points[2][j * 3 + i] = j == 0 ? -1.0 : 1.0;
            srf->Points[3][j * 3 + i] = zs[i];
        }
    auto onSrf = [](double y) {
        CagdCrvStruct *c = BzrCrvNew(3, CAGD_PT_E3_TYPE);
        const double xs[3] = {-1, 0, 1}, zs[3] = {1, -1, 1};
        for (int i = 0; i < 3; ++i) {
            c->Points[1][i] = xs[i];
            c->Points[2][i] = y;
            c->Points[3][i] = zs[i];
        }
        return c;
    };
    CagdCrvStruct *c1 = onSrf(-0.6), *c2 = onSrf(0.6);
    MvarPolylineStruct *pls = MvarCrvBisectorOnSrf(srf, c1, c2, nullptr, 0.0, 0.0, 0.0);
    ASSERT_NE(pls, nullptr);
    double lo = 1e9, hi = -1e9;
    int count = 0;
    for (const MvarPolylineStruct *pl = pls; pl != nullptr; pl = pl->Pnext)
        for (const MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext, ++count) {
            const double *P = p->Pt;
            EXPECT_NEAR(P[2], P[0] * P[0], 1e-9);
            double best = 1e9;
            for (double a : FootDistances(c1, P))
                for (double b : FootDistances(c2, P))
                    best = std::min(best, std::fabs(a - b));
            EXPECT_LT(best, 1e-6);
            if (std::fabs(P[1]) < 1e-9) {
                lo = std::min(lo, P[0]);
                hi = std::max(hi, P[0]);
            }
        }
    EXPECT_GT(count, 50);
    EXPECT_NEAR(lo, -1.0, 1e-9);
    EXPECT_NEAR(hi, 1.0, 1e-9);
    MvarPolylineFreeList(pls);
    // A point of the surface, (0, 0.5, 0): every found point is as far
    // from it as from a foot on the curve y = -0.6.
    const double q[3] = {0.0, 0.5, 0.0};
    pls = MvarCrvBisectorOnSrf(srf, c1, nullptr, q, 0.0, 0.0, 0.0);
    ASSERT_NE(pls, nullptr);
    count = 0;
    for (const MvarPolylineStruct *pl = pls; pl != nullptr; pl = pl->Pnext)
        for (const MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext, ++count) {
            const double *P = p->Pt;
            const double dq = std::sqrt(P[0] * P[0] + (P[1] - 0.5) * (P[1] - 0.5) + P[2] * P[2]);
            double best = 1e9;
            for (double a : FootDistances(c1, P))
                best = std::min(best, std::fabs(a - dq));
            EXPECT_LT(best, 1e-6);
        }
    EXPECT_GT(count, 20);
    MvarPolylineFreeList(pls);
    CagdCrvFree(c1);
    CagdCrvFree(c2);
    CagdSrfFree(srf);
}

} // namespace
