// Intersections built on the zero solver, checked against closed forms:
// crossing lines, nine crossings of two cubics, tangential contacts, a sphere
// cut by a plane, lines and rays through spheres, and self-crossings.
#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "misc_test_support.h"
#include "mv_test_support.h"
#include "srf_test_support.h"
#include "symb.h"
#include "user.h"

using vorn_test::Crv;
using vorn_test::MvPolys;
using vorn_test::MvPts;
using vorn_test::Srf;

using vorn_test::MvPoints;
using vorn_test::CagdPts;

namespace {


// A polynomial Bezier curve through the given control points (E2 or E3).
Crv BezierCurve(const std::vector<std::vector<double>> &Pts)
{
    const int dim = static_cast<int>(Pts[0].size());
    Crv c(BzrCrvNew(static_cast<int>(Pts.size()), dim == 2 ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE));
    for (size_t i = 0; i < Pts.size(); ++i)
        for (int d = 0; d < dim; ++d)
            c->Points[d + 1][i] = Pts[i][d];
    return c;
}

// The Bezier points of the cubic graph (t, f(t)), f in power form, t in [0, 1].
std::vector<std::vector<double>> GraphPoints(const std::vector<double> &F, bool Swap)
{
    // Power to Bernstein for a cubic: b0 = a0, b1 = a0 + a1/3,
    // b2 = a0 + 2 a1/3 + a2/3, b3 = a0 + a1 + a2 + a3.
    const double b[4] = {F[0], F[0] + F[1] / 3.0, F[0] + 2.0 * F[1] / 3.0 + F[2] / 3.0,
                         F[0] + F[1] + F[2] + F[3]};
    std::vector<std::vector<double>> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(Swap ? std::vector<double>{b[i], i / 3.0} : std::vector<double>{i / 3.0, b[i]});
    return out;
}


double Dist3(const double *A, const double *B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

TEST(CrvCrvInter, CrossingLinesMeetAtTheirMiddles)
{
    Crv a = BezierCurve({{0.0, 0.0}, {1.0, 1.0}}), b = BezierCurve({{0.0, 1.0}, {1.0, 0.0}});
    CagdPts pts(CagdCrvCrvInter(a.get(), b.get(), 1e-3));
    ASSERT_TRUE(pts);
    EXPECT_EQ(CagdListLength(pts.get()), 1);
    EXPECT_NEAR(pts->Pt[0], 0.5, 1e-14);
    EXPECT_NEAR(pts->Pt[1], 0.5, 1e-14);
    EXPECT_NEAR(pts->Pt[2], 0.0, 1e-14);
    CagdPts symb(SymbCrvCrvInter(a.get(), b.get(), 1e-3, FALSE));
    ASSERT_TRUE(symb);
    EXPECT_NEAR(symb->Pt[0], 0.5, 1e-14);
    // Parallel lines do not meet.
    Crv c = BezierCurve({{0.0, 0.5}, {1.0, 1.5}});
    EXPECT_EQ(CagdCrvCrvInter(a.get(), c.get(), 1e-3), nullptr);
}

TEST(CrvCrvInter, TwoCubicsCrossNineTimesOnce)
{
    const std::vector<double> f = {-2.7, 26.4, -60.0, 40.0};
    Crv a = BezierCurve(GraphPoints(f, false)), b = BezierCurve(GraphPoints(f, true));
    // The same curves as B-splines of several pieces.
    const double knots[3] = {0.3, 0.55, 0.8};
    // ... and over other domains than [0, 1].
    Crv abs(CagdCrvRefineAtParams(a.get(), FALSE, knots, 3)), bbs(CagdCrvRefineAtParams(b.get(), FALSE, knots, 2));
    ASSERT_TRUE(CagdCrvSetDomain(abs.get(), 2.0, 5.0) && CagdCrvSetDomain(bbs.get(), -1.0, 0.5));
    for (VornBType pairs : {FALSE, TRUE})
        for (bool bspline : {false, true}) {
            SCOPED_TRACE(testing::Message() << "pairs " << pairs << " bspline " << bspline);
            const CagdCrvStruct *ca = bspline ? abs.get() : a.get(), *cb = bspline ? bbs.get() : b.get();
            MvPts pts(MvarCrvCrvInter(ca, cb, 1e-4, 1e-12, pairs));
            const auto sols = MvPoints(pts.get());
            ASSERT_EQ(sols.size(), 9u);
            for (size_t i = 0; i < sols.size(); ++i) {
                double pa[3], pb[3];
                ASSERT_TRUE(CagdCrvEvalToE3(ca, sols[i][0], pa));
                ASSERT_TRUE(CagdCrvEvalToE3(cb, sols[i][1], pb));
                EXPECT_LT(Dist3(pa, pb), 1e-10);
                // On both graphs: y = f(x) and x = f(y).
                EXPECT_NEAR(pa[1], f[0] + pa[0] * (f[1] + pa[0] * (f[2] + pa[0] * f[3])), 1e-10);
                for (size_t j = 0; j < i; ++j)
                    EXPECT_GT(std::fabs(sols[i][0] - sols[j][0]) + std::fabs(sols[i][1] - sols[j][1]), 1e-3);
            }
        }
}

TEST(CrvCrvInter, TangentialContactsAreFoundOnce)
{
    const double c1[3] = {-0.5, 0.0, 0.0}, c2[3] = {0.5, 0.0, 0.0}, c3[3] = {0.7, 0.0, 0.0};
    Crv a(BspCrvCreateCircle(c1, 0.5)), b(BspCrvCreateCircle(c2, 0.5)), inner(BspCrvCreateCircle(c3, 0.3));
    Crv tangentLine = BezierCurve({{-1.0, 0.5}, {1.0, 0.5}});
    struct Case {
        const char *Name;
        const CagdCrvStruct *A, *B;
        double X, Y;
    } cases[] = {
        {"circles touching outside", a.get(), b.get(), 0.0, 0.0},
        {"circle inside a circle", b.get(), inner.get(), 1.0, 0.0},
        {"line tangent to a circle", a.get(), tangentLine.get(), -0.5, 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        MvPts pts(MvarCrvCrvInter(c.A, c.B, 1e-3, 1e-10, FALSE));
        const auto sols = MvPoints(pts.get());
        ASSERT_EQ(sols.size(), 1u);
        double p[3];
        ASSERT_TRUE(CagdCrvEvalToE3(c.A, sols[0][0], p));
        EXPECT_NEAR(p[0], c.X, 1e-5);
        EXPECT_NEAR(p[1], c.Y, 1e-5);
    }
}

TEST(SrfInter, SphereCutThroughItsCentreGivesAGreatCircle)
{
    const double centre[3] = {0.0, 0.0, 0.0};
    Srf sphere(CagdPrimSphereSrf(centre, 1.0, TRUE));
    ASSERT_TRUE(sphere);
    // A plane patch through the centre, tilted about the x axis.
    Srf plane(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    const double c = std::cos(0.4), s = std::sin(0.4);
    const double corners[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    for (int i = 0; i < 4; ++i) {
        plane->Points[1][i] = corners[i][0];
        plane->Points[2][i] = c * corners[i][1];
        plane->Points[3][i] = s * corners[i][1];
    }
    const double normal[3] = {0.0, -s, c};
    for (auto fn : {MvarSrfSrfInter, MvarSrfSrfInterDisc}) {
        MvPolys polys(fn(sphere.get(), plane.get(), 0.01, 1e-3, 1e-12));
        ASSERT_TRUE(polys);
        double turned = 0.0;
        int points = 0;
        for (const MvarPolylineStruct *p = polys.get(); p != nullptr; p = p->Pnext) {
            double prevAngle = 0.0;
            bool first = true;
            for (const MvarPtStruct *q = p->Pl; q != nullptr; q = q->Pnext, ++points) {
                double a[3], b[3];
                ASSERT_TRUE(CagdSrfEvalToE3(sphere.get(), q->Pt[0], q->Pt[1], a));
                ASSERT_TRUE(CagdSrfEvalToE3(plane.get(), q->Pt[2], q->Pt[3], b));
                EXPECT_NEAR(Dist3(a, centre), 1.0, 1e-8);
                EXPECT_NEAR(a[0] * normal[0] + a[1] * normal[1] + a[2] * normal[2], 0.0, 1e-8);
                EXPECT_LT(Dist3(a, b), 1e-8);
                // The angle about the plane's normal, to sum up the coverage.
                const double angle = std::atan2(a[0], a[1] * c + a[2] * s);
                if (!first)
                    turned += std::fabs(std::remainder(angle - prevAngle, 2.0 * M_PI));
                prevAngle = angle;
                first = false;
            }
        }
        EXPECT_GT(points, 50);
        EXPECT_NEAR(turned, 2.0 * M_PI, 1e-6);
    }
}

// Two wavy bicubic B-spline patches of 5 x 5 points (2 x 2 Bezier patches)
// whose difference is c_i d_j on the control mesh: they meet along two
// lines of constant u and two of constant v, which cross the patch edges.
TEST(SrfInter, PatchPairPiecesJoinIntoTheWholeCurves)
{
    auto wavy = [](double Phase) {
        Srf s(BspSrfNew(5, 5, 4, 4, CAGD_PT_E3_TYPE));
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                const double x = i / 4.0, y = j / 4.0;
                s->Points[1][j * 5 + i] = x;
                s->Points[2][j * 5 + i] = y;
                s->Points[3][j * 5 + i] = 0.2 * std::sin(6.0 * x + Phase) * std::cos(5.0 * y);
            }
        BspKnotUniformOpen(5, 4, s->UKnotVector);
        BspKnotUniformOpen(5, 4, s->VKnotVector);
        return s;
    };
    Srf a = wavy(0.0), b = wavy(1.0);
    for (auto fn : {MvarSrfSrfInter, MvarSrfSrfInterDisc}) {
        MvPolys polys(fn(a.get(), b.get(), 0.01, 1e-3, 1e-10));
        ASSERT_TRUE(polys);
        int curves = 0, alongU = 0;
        for (const MvarPolylineStruct *p = polys.get(); p != nullptr; p = p->Pnext, ++curves) {
            const MvarPtStruct *first = p->Pl, *last = first;
            int points = 1;
            for (; last->Pnext != nullptr; last = last->Pnext)
                ++points;
            EXPECT_GT(points, 20);
            // Each runs across the whole domain, on both surfaces at once.
            const bool u = std::fabs(first->Pt[1] - last->Pt[1]) < 1e-9;
            alongU += u ? 1 : 0;
            EXPECT_NEAR(std::fabs(u ? last->Pt[0] - first->Pt[0] : last->Pt[1] - first->Pt[1]), 1.0, 1e-9);
            for (int d = 0; d < 2; ++d)
                EXPECT_NEAR(first->Pt[d], first->Pt[d + 2], 1e-9);
        }
        EXPECT_EQ(curves, 4);
        EXPECT_EQ(alongU, 2);
    }
}

// Two paraboloid patches, one opening up and one down, touch at a single
// point: the curve of solutions shrinks to it, where the Jacobian loses rank.
// No traced branch passes it, so it must still come out, once.
TEST(SrfInter, SurfacesTouchingAtOnePointGiveThatPoint)
{
    auto bowl = [](double A, double B, double Lift) {
        // z = Lift ((x - A)^2 + (y - B)^2) over the unit square, biquadratic.
        Srf s(BzrSrfNew(3, 3, CAGD_PT_E3_TYPE));
        const double cx[3] = {A * A, A * (A - 1.0), (1.0 - A) * (1.0 - A)};
        const double cy[3] = {B * B, B * (B - 1.0), (1.0 - B) * (1.0 - B)};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                s->Points[1][j * 3 + i] = i / 2.0;
                s->Points[2][j * 3 + i] = j / 2.0;
                s->Points[3][j * 3 + i] = Lift * (cx[i] + cy[j]);
            }
        return s;
    };
    Srf up = bowl(0.43, 0.57, 1.0), down = bowl(0.43, 0.57, -1.0);
    for (auto fn : {MvarSrfSrfInter, MvarSrfSrfInterDisc}) {
        MvPolys polys(fn(up.get(), down.get(), 0.01, 1e-3, 1e-10));
        ASSERT_TRUE(polys);
        EXPECT_EQ(polys->Pnext, nullptr);
        ASSERT_NE(polys->Pl, nullptr);
        EXPECT_EQ(polys->Pl->Pnext, nullptr);
        const double at[4] = {0.43, 0.57, 0.43, 0.57};
        for (int d = 0; d < 4; ++d)
            EXPECT_NEAR(polys->Pl->Pt[d], at[d], 1e-6);
    }
}

// A bowl z = (x - .5)^2 + (y - .5)^2 cut by a tilted plane z = .04 + .02 x:
// a circle of radius sqrt(.0501) about (.51, .5) that meets no boundary, so
// only the turning-point search can find it. As one Bezier patch and as
// B-splines of 3 x 3 and 4 x 4 patches whose breaks the circle crosses, and
// with the plane cut into 2 x 2 patches; whole and as patch pairs.
TEST(SrfInter, ClosedLoopInsideBothDomainsIsFoundOnce)
{
    Srf bowl(BzrSrfNew(3, 3, CAGD_PT_E3_TYPE)), plane(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    const double square[3] = {0.25, -0.25, 0.25}; // (t - .5)^2 in Bernstein form
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            bowl->Points[1][j * 3 + i] = i / 2.0;
            bowl->Points[2][j * 3 + i] = j / 2.0;
            bowl->Points[3][j * 3 + i] = square[i] + square[j];
        }
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            plane->Points[1][j * 2 + i] = i;
            plane->Points[2][j * 2 + i] = j;
            plane->Points[3][j * 2 + i] = 0.04 + 0.02 * i;
        }
    auto refined = [](const CagdSrfStruct *S, std::vector<double> Knots) {
        Srf u(CagdSrfRefineAtParams(S, CAGD_CONST_U_DIR, FALSE, Knots.data(), static_cast<int>(Knots.size())));
        return Srf(CagdSrfRefineAtParams(u.get(), CAGD_CONST_V_DIR, FALSE, Knots.data(),
                                         static_cast<int>(Knots.size())));
    };
    Srf bowl3 = refined(bowl.get(), {1.0 / 3.0, 2.0 / 3.0}), bowl4 = refined(bowl.get(), {0.25, 0.5, 0.75});
    Srf plane2 = refined(plane.get(), {0.45});
    ASSERT_TRUE(bowl3 && bowl4 && plane2);
    const double radius = std::sqrt(0.0501);
    const std::pair<const CagdSrfStruct *, const CagdSrfStruct *> cases[] = {
        {bowl.get(), plane.get()}, {bowl3.get(), plane.get()}, {bowl4.get(), plane2.get()}};
    for (const auto &[a, b] : cases)
        for (auto fn : {MvarSrfSrfInter, MvarSrfSrfInterDisc}) {
            MvPolys polys(fn(a, b, 0.01, 1e-3, 1e-10));
            ASSERT_TRUE(polys);
            ASSERT_EQ(polys->Pnext, nullptr);
            double turned = 0.0, prevAngle = 0.0;
            int points = 0;
            for (const MvarPtStruct *q = polys->Pl; q != nullptr; q = q->Pnext, ++points) {
                double p[3], r[3];
                ASSERT_TRUE(CagdSrfEvalToE3(a, q->Pt[0], q->Pt[1], p));
                ASSERT_TRUE(CagdSrfEvalToE3(b, q->Pt[2], q->Pt[3], r));
                EXPECT_LT(Dist3(p, r), 1e-8);
                EXPECT_NEAR(std::hypot(p[0] - 0.51, p[1] - 0.5), radius, 1e-8);
                const double angle = std::atan2(p[1] - 0.5, p[0] - 0.51);
                if (points > 0)
                    turned += std::fabs(std::remainder(angle - prevAngle, 2.0 * M_PI));
                prevAngle = angle;
            }
            EXPECT_GT(points, 20);
            // Once round: closed, no part traced twice.
            EXPECT_NEAR(turned, 2.0 * M_PI, 1e-6);
        }
}

// A bowl cut by a level plane over the same square (both graphs of their
// parameters, so their x and y do not depend on one parameter each): the
// intersection is a closed loop inside the domain, met by no face, that only
// its turning points can find; the plane's 3 x 3 cells put it across cells.
TEST(SrfInter, ALoopInsideBothDomainsIsFoundWhole)
{
    const double a = 0.46, b = 0.53, r = 0.2;
    // z = (x - a)^2 + (y - b)^2, biquadratic Bezier over the unit square.
    Srf bowl(BzrSrfNew(3, 3, CAGD_PT_E3_TYPE));
    const double cx[3] = {a * a, a * (a - 1.0), (1.0 - a) * (1.0 - a)};
    const double cy[3] = {b * b, b * (b - 1.0), (1.0 - b) * (1.0 - b)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            bowl->Points[1][j * 3 + i] = i / 2.0;
            bowl->Points[2][j * 3 + i] = j / 2.0;
            bowl->Points[3][j * 3 + i] = cx[i] + cy[j];
        }
    // z = r^2, bilinear B-spline pieces on a 4 x 4 mesh.
    Srf level(BspSrfNew(4, 4, 2, 2, CAGD_PT_E3_TYPE));
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            level->Points[1][j * 4 + i] = i / 3.0;
            level->Points[2][j * 4 + i] = j / 3.0;
            level->Points[3][j * 4 + i] = r * r;
        }
    BspKnotUniformOpen(4, 2, level->UKnotVector);
    BspKnotUniformOpen(4, 2, level->VKnotVector);
    for (auto fn : {MvarSrfSrfInter, MvarSrfSrfInterDisc}) {
        MvPolys polys(fn(bowl.get(), level.get(), 0.01, 1e-3, 1e-10));
        ASSERT_TRUE(polys);
        // Patch pairs give pieces that join into the loop; whole surfaces the loop.
        double turned = 0.0;
        int points = 0;
        for (const MvarPolylineStruct *p = polys.get(); p != nullptr; p = p->Pnext) {
            const MvarPtStruct *first = p->Pl;
            double prev = std::atan2(first->Pt[1] - b, first->Pt[0] - a);
            for (const MvarPtStruct *q = first; q != nullptr; q = q->Pnext, ++points) {
                double pa[3], pb[3];
                ASSERT_TRUE(CagdSrfEvalToE3(bowl.get(), q->Pt[0], q->Pt[1], pa));
                ASSERT_TRUE(CagdSrfEvalToE3(level.get(), q->Pt[2], q->Pt[3], pb));
                EXPECT_LT(Dist3(pa, pb), 1e-8);
                EXPECT_NEAR(std::hypot(pa[0] - a, pa[1] - b), r, 1e-8);
                const double angle = std::atan2(pa[1] - b, pa[0] - a);
                turned += std::remainder(angle - prev, 2.0 * M_PI);
                prev = angle;
            }
        }
        EXPECT_EQ(polys->Pnext, nullptr);
        const MvarPtStruct *last = static_cast<const MvarPtStruct *>(CagdListLast(polys->Pl));
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(polys->Pl->Pt[d], last->Pt[d]);
        EXPECT_GT(points, 50);
        EXPECT_NEAR(std::fabs(turned), 2.0 * M_PI, 1e-9);
    }
}

TEST(SrfInter, LinesAndRaysThroughASphere)
{
    const double centre[3] = {0.0, 0.0, 0.0};
    Srf sphere(CagdPrimSphereSrf(centre, 1.0, TRUE));
    const double from[3] = {-3.0, 0.2, 0.1}, dir[3] = {1.0, 0.0, 0.0};
    MvPts line(MvarLineSrfInter(from, dir, sphere.get(), 1e-3, 1e-10));
    const auto hits = MvPoints(line.get());
    ASSERT_EQ(hits.size(), 2u);
    CagdUVStruct *uvs = nullptr;
    ASSERT_TRUE(MvarSrfRayIntersect(sphere.get(), from, dir, &uvs));
    ASSERT_EQ(CagdListLength(uvs), 2);
    double p[3], q[3];
    CagdSrfEvalToE3(sphere.get(), uvs->UV[0], uvs->UV[1], p);
    CagdSrfEvalToE3(sphere.get(), uvs->Pnext->UV[0], uvs->Pnext->UV[1], q);
    const double x = std::sqrt(1.0 - 0.04 - 0.01);
    EXPECT_NEAR(p[0], -x, 1e-10); // nearest first
    EXPECT_NEAR(q[0], x, 1e-10);
    CagdUVFreeList(uvs);
    // Backwards: the ray starts outside and points away.
    const double back[3] = {-1.0, 0.0, 0.0};
    EXPECT_FALSE(MvarSrfRayIntersect(sphere.get(), from, back, &uvs));
    EXPECT_EQ(uvs, nullptr);
    // A line tangent to the sphere touches it once.
    const double above[3] = {-3.0, 0.0, 1.0};
    MvPts touch(MvarLineSrfInter(above, dir, sphere.get(), 1e-3, 1e-10));
    ASSERT_EQ(MvPoints(touch.get()).size(), 1u);
    // A curve tangent to a surface: the circle x^2 + (z - 1.5)^2 = 0.25 in the
    // plane y = 0 touches the unit sphere at its pole (0, 0, 1).
    const double ccentre[3] = {0.0, 0.0, 0.0};
    Crv circle(BspCrvCreateCircle(ccentre, 0.5));
    for (int i = 0; i < circle->Length; ++i) {
        const double w = circle->Points[0][i], y = circle->Points[2][i];
        circle->Points[3][i] = y + 1.5 * w;
        circle->Points[2][i] = 0.0;
    }
    MvPts contact(MvarCrvSrfInter(circle.get(), sphere.get(), 1e-3, 1e-10));
    const auto sols = MvPoints(contact.get());
    ASSERT_EQ(sols.size(), 1u);
    double at[3];
    CagdCrvEvalToE3(circle.get(), sols[0][0], at);
    EXPECT_NEAR(at[2], 1.0, 1e-5);
}

TEST(SelfInter, ALoopCrossesItselfOnce)
{
    // A cubic whose control polygon crosses itself: one crossing.
    Crv loop = BezierCurve({{0.0, 0.0}, {1.5, 1.0}, {-0.5, 1.0}, {1.0, 0.0}});
    Crv bsp(CagdCnvrtBzr2BspCrv(loop.get()));
    const double knots[2] = {0.35, 0.7};
    Crv refined(CagdCrvRefineAtParams(bsp.get(), FALSE, knots, 2));
    for (const CagdCrvStruct *c : {loop.get(), refined.get()}) {
        MvPts diag(MvarCrvSelfInterDiagFactor(c, 1e-3, 1e-10, -1.0));
        MvPts cones(MvarCrvSelfInterNrmlDev(c, 1e-3, 1e-10, 0.0));
        const auto a = MvPoints(diag.get()), b = MvPoints(cones.get());
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_LT(a[0][0], a[0][1]);
        EXPECT_NEAR(a[0][0], b[0][0], 1e-9);
        EXPECT_NEAR(a[0][1], b[0][1], 1e-9);
        double p[3], q[3];
        CagdCrvEvalToE3(c, a[0][0], p);
        CagdCrvEvalToE3(c, a[0][1], q);
        EXPECT_LT(Dist3(p, q), 1e-10);
    }
    // A closed circle has no crossing (its ends meet by construction).
    const double centre[3] = {0.0, 0.0, 0.0};
    Crv circle(BspCrvCreateCircle(centre, 1.0));
    EXPECT_EQ(MvarCrvSelfInterDiagFactor(circle.get(), 1e-3, 1e-10, -1.0), nullptr);
    EXPECT_EQ(MvarCrvSelfInterNrmlDev(circle.get(), 1e-3, 1e-10, 0.0), nullptr);
}

TEST(SelfInter, AnExtrudedLoopCrossesItselfAlongALine)
{
    Crv loop = BezierCurve({{0.0, 0.0, 0.0}, {1.5, 1.0, 0.0}, {-0.5, 1.0, 0.0}, {1.0, 0.0, 0.0}});
    MvPts crossing(MvarCrvSelfInterDiagFactor(loop.get(), 1e-3, 1e-10, -1.0));
    ASSERT_TRUE(crossing);
    double at[3];
    CagdCrvEvalToE3(loop.get(), crossing->Pt[0], at);
    CagdVecStruct up;
    up.Vec[0] = up.Vec[1] = 0.0;
    up.Vec[2] = 1.0;
    Srf wall(CagdExtrudeSrf(loop.get(), &up));
    ASSERT_TRUE(wall);
    const std::function<MvarPolylineStruct *(const CagdSrfStruct *)> methods[2] = {
        [](const CagdSrfStruct *S) { return MvarSrfSelfInterDiagFactor(S, 1e-3, 1e-10); },
        [](const CagdSrfStruct *S) { return MvarSrfSelfInterNrmlDev(S, 1e-3, 1e-10, 0.5); }};
    for (const auto &fn : methods) {
        MvPolys polys(fn(wall.get()));
        ASSERT_TRUE(polys);
        double lowest = 1.0, highest = 0.0;
        for (const MvarPolylineStruct *p = polys.get(); p != nullptr; p = p->Pnext)
            for (const MvarPtStruct *q = p->Pl; q != nullptr; q = q->Pnext) {
                double a[3], b[3];
                CagdSrfEvalToE3(wall.get(), q->Pt[0], q->Pt[1], a);
                CagdSrfEvalToE3(wall.get(), q->Pt[2], q->Pt[3], b);
                EXPECT_LT(Dist3(a, b), 1e-8);
                EXPECT_NEAR(a[0], at[0], 1e-8);
                EXPECT_NEAR(a[1], at[1], 1e-8);
                lowest = std::min(lowest, a[2]);
                highest = std::max(highest, a[2]);
            }
        EXPECT_NEAR(lowest, 0.0, 1e-9);
        EXPECT_NEAR(highest, 1.0, 1e-9);
    }
}

TEST(SrfInter, UserCurvesLieOnBothSurfaces)
{
    const double centre[3] = {0.0, 0.0, 0.0};
    Srf sphere(CagdPrimSphereSrf(centre, 1.0, TRUE));
    Srf plane(CagdPrimPlaneSrf(-2.0, -2.0, 2.0, 2.0, 0.3));
    ASSERT_TRUE(sphere && plane);
    for (int euclidean : {0, 1}) {
        CagdCrvStruct *c1 = nullptr, *c2 = nullptr;
        ASSERT_TRUE(UserSrfSrfInter(sphere.get(), plane.get(), euclidean, 0.01, 0, &c1, &c2));
        Crv own1(c1), own2(c2);
        ASSERT_TRUE(c1 && c2);
        EXPECT_EQ(CagdListLength(c1), CagdListLength(c2));
        for (const CagdCrvStruct *c = c1; c != nullptr; c = c->Pnext)
            for (int i = 0; i < c->Length; ++i) {
                double p[3];
                if (euclidean)
                    p[0] = c->Points[1][i], p[1] = c->Points[2][i], p[2] = c->Points[3][i];
                else
                    CagdSrfEvalToE3(sphere.get(), c->Points[1][i], c->Points[2][i], p);
                EXPECT_NEAR(p[2], 0.3, 1e-8);
                EXPECT_NEAR(Dist3(p, centre), 1.0, 1e-8);
            }
    }
}

} // namespace

// Surfaces that coincide over a region (a plane patch with itself, two
// overlapping patches of one plane, a curved patch with its copy) are
// reported as such at once by every surface-surface route, with no curves
// and without subdividing to the solver's bounds; planes that cross still
// give their line.
TEST(SrfInter, CoincidentSurfacesAreReportedNotSubdivided)
{
    Srf plane(CagdPrimPlaneSrf(-1.0, -1.0, 1.0, 1.0, 0.3));
    Srf shifted(CagdPrimPlaneSrf(0.0, -0.5, 2.0, 1.5, 0.3));
    Srf bump(BzrSrfNew(4, 4, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(plane && shifted && bump);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            bump->Points[1][j * 4 + i] = i / 3.0;
            bump->Points[2][j * 4 + i] = j / 3.0;
            bump->Points[3][j * 4 + i] = (i == 1 || i == 2) && (j == 1 || j == 2) ? 0.5 : 0.0;
        }
    Srf bumpCopy(CagdSrfCopy(bump.get()));
    struct Case {
        const char *Name;
        const CagdSrfStruct *A, *B;
    };
    const Case cases[] = {{"plane with itself", plane.get(), plane.get()},
                          {"overlapping coplanar patches", plane.get(), shifted.get()},
                          {"curved patch with its copy", bump.get(), bumpCopy.get()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        for (int route = 0; route < 4; ++route) {
            SCOPED_TRACE(route);
            vorn_test::CapturedMessages messages;
            if (route < 2) {
                MvPolys polys((route == 0 ? MvarSrfSrfInter : MvarSrfSrfInterDisc)(
                    c.A, c.B, 0.01, 1e-3, 1e-12));
                EXPECT_FALSE(polys);
            } else {
                CagdCrvStruct *c1 = nullptr, *c2 = nullptr;
                EXPECT_FALSE(UserSrfSrfInter(c.A, c.B, 1, 0.01, route - 2, &c1, &c2));
                Crv own1(c1), own2(c2);
                EXPECT_EQ(c1, nullptr);
            }
            ASSERT_EQ(messages.Messages.size(), 1u);
            EXPECT_NE(messages.Messages[0].find("the surfaces coincide"), std::string::npos)
                << messages.Messages[0];
        }
    }

    // A patch of the plane z = 0.3 crossing it along y = 0.
    Srf tilted(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
    const double corners[4][3] = {{-1, -1, 0.0}, {1, -1, 0.0}, {-1, 1, 0.6}, {1, 1, 0.6}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            tilted->Points[k + 1][i] = corners[i][k];
    vorn_test::CapturedMessages messages;
    CagdCrvStruct *c1 = nullptr, *c2 = nullptr;
    ASSERT_TRUE(UserSrfSrfInter(plane.get(), tilted.get(), 1, 0.01, 0, &c1, &c2));
    Crv own1(c1), own2(c2);
    ASSERT_NE(c1, nullptr);
    for (const CagdCrvStruct *c = c1; c != nullptr; c = c->Pnext)
        for (int i = 0; i < c->Length; ++i) {
            EXPECT_NEAR(c->Points[2][i], 0.0, 1e-8);
            EXPECT_NEAR(c->Points[3][i], 0.3, 1e-8);
        }
    EXPECT_TRUE(messages.Messages.empty());
}
