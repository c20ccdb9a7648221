// Three circles packed in a triangle and the light path trapped in one,
// against closed forms.
#include <cmath>

#include <gtest/gtest.h>

#include "attr.h"
#include "mv_test_support.h"

using vorn_test::MvPts;

namespace {

TEST(CirclesInTriangles, TheEquilateralTrianglesMalfattiCirclesAreTheOneInsideSolution)
{
    // Side 1: three equal circles of radius (sqrt(3) - 1) / 4, each 2 r from
    // its vertex along the inner bisector.
    const double h = std::sqrt(3.0) / 2.0;
    const double tri[9] = {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.5, h, 0.0};
    MvPts sols(Mvar3CircsInTriangles(tri, 1e-6, 1e-12));
    ASSERT_NE(sols, nullptr);
    const double r = (std::sqrt(3.0) - 1.0) / 4.0;
    int inside = 0, all = 0;
    for (const MvarPtStruct *p = sols.get(); p != nullptr; p = p->Pnext, ++all) {
        ASSERT_EQ(p->Dim, 9);
        // Every solution: circles tangent to each other from outside and to
        // their vertex's two lines.
        for (int i = 0; i < 3; ++i) {
            const double *c = p->Pt + 3 * i, *d = p->Pt + 3 * ((i + 1) % 3);
            EXPECT_NEAR(std::hypot(c[0] - d[0], c[1] - d[1]), c[2] + d[2], 1e-9);
            const double *vi = tri + 3 * i;
            for (int s = 1; s <= 2; ++s) {
                const double *w = tri + 3 * ((i + s) % 3);
                const double ex = w[0] - vi[0], ey = w[1] - vi[1];
                EXPECT_NEAR(std::fabs(ex * (c[1] - vi[1]) - ey * (c[0] - vi[0])) / std::hypot(ex, ey), c[2], 1e-9);
            }
        }
        if (AttrIDGetIntAttrib(p->Attr, 365) == 1) {
            ++inside;
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(p->Pt[3 * i + 2], r, 1e-10);
                EXPECT_NEAR(std::hypot(p->Pt[3 * i] - tri[3 * i], p->Pt[3 * i + 1] - tri[3 * i + 1]), 2.0 * r, 1e-10);
            }
        }
        else
            EXPECT_EQ(AttrIDGetIntAttrib(p->Attr, 365), 0);
    }
    EXPECT_EQ(inside, 1);
    EXPECT_GT(all, 1); // circles on the outer bisectors too
    const double flat[9] = {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 2.0, 0.0, 0.0};
    EXPECT_EQ(Mvar3CircsInTriangles(flat, 1e-6, 1e-12), nullptr);
}

// The segments V0 -> V1 -> V2 -> V0 of the acute triangle (0, 0), (4, 0),
// (1, 3), in that order or reversed, chained.
CagdCrvStruct *TriangleSides(bool Reversed)
{
    const double v[3][2] = {{0.0, 0.0}, {4.0, 0.0}, {1.0, 3.0}};
    CagdCrvStruct *head = nullptr;
    for (int i = 2; i >= 0; --i) {
        CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E2_TYPE);
        const double *a = v[i], *b = v[(i + 1) % 3];
        for (int k = 0; k < 2; ++k) {
            c->Points[k + 1][Reversed ? 1 : 0] = a[k];
            c->Points[k + 1][Reversed ? 0 : 1] = b[k];
        }
        c->Pnext = head;
        head = c;
    }
    return head;
}

TEST(RayTraps, TheAcuteTrianglesTrapIsItsOrthicTriangle)
{
    // The feet of the altitudes: (1, 0), (2, 2), (0.4, 1.2), at parameters
    // 1/4, 2/3, 3/5 along the sides as given.
    CagdCrvStruct *ccw = TriangleSides(false);
    MvPts traps(MvarComputeRayTraps(ccw, 0, 1e-6, 1e-12, 0));
    ASSERT_NE(traps, nullptr);
    EXPECT_EQ(traps->Pnext, nullptr);
    ASSERT_EQ(traps->Dim, 3);
    EXPECT_NEAR(traps->Pt[0], 0.25, 1e-10);
    EXPECT_NEAR(traps->Pt[1], 2.0 / 3.0, 1e-10);
    EXPECT_NEAR(traps->Pt[2], 0.6, 1e-10);
    // Counter-clockwise sides have their normals outside: nothing reaches
    // them from the side they face; clockwise ones face the path.
    EXPECT_EQ(MvarComputeRayTraps(ccw, 1, 1e-6, 1e-12, 0), nullptr);
    CagdCrvStruct *cw = TriangleSides(true);
    MvPts facing(MvarComputeRayTraps(cw, 1, 1e-6, 1e-12, 0));
    ASSERT_NE(facing, nullptr);
    EXPECT_NEAR(facing->Pt[0], 0.75, 1e-10);
    CagdCrvFreeList(ccw);
    CagdCrvFreeList(cw);
}

// z = Z0 + S (x^2 + y^2) over [-1/2, 1/2]^2.
CagdSrfStruct *Dish(double Z0, double S)
{
    CagdSrfStruct *s = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    const double sq[3] = {0.25, -0.25, 0.25}; // x^2 over [-1/2, 1/2]
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            s->Points[1][i + 3 * j] = -0.5 + 0.5 * i;
            s->Points[2][i + 3 * j] = -0.5 + 0.5 * j;
            s->Points[3][i + 3 * j] = Z0 + S * (sq[i] + sq[j]);
        }
    return s;
}

TEST(RayTraps, TwoFacingDishesTrapTheRayAlongTheirAxis)
{
    // z = x^2 + y^2 below z = 3 - x^2 - y^2: the only common normal over
    // these domains is the axis, between the centres.
    CagdSrfStruct *low = Dish(0.0, 1.0), *high = Dish(3.0, -1.0);
    low->Pnext = high;
    MvPts traps(MvarComputeRayTraps3D(low, 0, 1e-6, 1e-12, 0));
    ASSERT_NE(traps, nullptr);
    EXPECT_EQ(traps->Pnext, nullptr);
    ASSERT_EQ(traps->Dim, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(traps->Pt[i], 0.5, 1e-10);
    // Both normals point up (S_u x S_v): the upper dish faces away.
    EXPECT_EQ(MvarComputeRayTraps3D(low, 1, 1e-6, 1e-12, 0), nullptr);
    CagdSrfFreeList(low);
}

// The horizontal square of half side H at height Z, as a bilinear patch.
CagdSrfStruct *Square(double H, double Z)
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            s->Points[1][i + 2 * j] = i == 0 ? -H : H;
            s->Points[2][i + 2 * j] = j == 0 ? -H : H;
            s->Points[3][i + 2 * j] = Z;
        }
    return s;
}

TEST(SrfAccessibility, ASquareAboveShadowsItsOutline)
{
    // Rays straight up from z = 0 over [-1, 1]^2 meet the square of half
    // side 1/2 at z = 1 inside its outline: the boundary curves are that
    // outline, at u, v = (x + 1) / 2.
    CagdSrfStruct *floor = Square(1.0, 0.0), *roof = Square(0.5, 1.0);
    vorn_test::MvPolys polys(MvarSrfAccessibility(floor, nullptr, roof, 1e-3, 1e-10));
    ASSERT_NE(polys, nullptr);
    int points = 0;
    bool side[4] = {false, false, false, false};
    for (const MvarPolylineStruct *pl = polys.get(); pl != nullptr; pl = pl->Pnext)
        for (const MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext, ++points) {
            ASSERT_EQ(p->Dim, 2);
            const double x = 2 * p->Pt[0] - 1, y = 2 * p->Pt[1] - 1;
            EXPECT_LE(std::max(std::fabs(x), std::fabs(y)), 0.5 + 1e-9);
            EXPECT_NEAR(std::max(std::fabs(x), std::fabs(y)), 0.5, 1e-9);
            side[(std::fabs(x) > std::fabs(y) ? 0 : 2) + (x + y > 0 ? 1 : 0)] = true;
        }
    EXPECT_GT(points, 20);
    for (bool s : side)
        EXPECT_TRUE(s);
    CagdSrfFree(floor);
    CagdSrfFree(roof);
}

TEST(SrfAccessibility, RaysTouchingAnArchBoundTheirShadow)
{
    // The arch z = 3/2 - 4 x^2 over [-1/2, 1/2]^2 and rays of direction
    // (1/2, 0, 1) (slope 2) from z = 0: the ray from x = -7/8 touches it at
    // x = -1/4, for every y in [-1/2, 1/2].
    CagdSrfStruct *floor = Square(1.0, 0.0), *arch = BzrSrfNew(3, 2, CAGD_PT_E3_TYPE), *dir = Square(1.0, 0.0);
    const double z[3] = {0.5, 2.5, 0.5}; // 3/2 - 4 x^2 over [-1/2, 1/2]
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            arch->Points[1][i + 3 * j] = -0.5 + 0.5 * i;
            arch->Points[2][i + 3 * j] = j == 0 ? -0.5 : 0.5;
            arch->Points[3][i + 3 * j] = z[i];
        }
    for (int i = 0; i < 4; ++i) {
        dir->Points[1][i] = 0.5;
        dir->Points[2][i] = 0.0;
        dir->Points[3][i] = 1.0;
    }
    vorn_test::MvPolys polys(MvarSrfAccessibility(floor, dir, arch, 1e-3, 1e-10));
    double ylo = 1.0, yhi = -1.0;
    for (const MvarPolylineStruct *pl = polys.get(); pl != nullptr; pl = pl->Pnext)
        for (const MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext)
            if (std::fabs(2 * p->Pt[0] - 1 + 0.875) < 1e-8) {
                ylo = std::min(ylo, 2 * p->Pt[1] - 1);
                yhi = std::max(yhi, 2 * p->Pt[1] - 1);
            }
    EXPECT_NEAR(ylo, -0.5, 1e-6);
    EXPECT_NEAR(yhi, 0.5, 1e-6);
    CagdSrfFree(floor);
    CagdSrfFree(arch);
    CagdSrfFree(dir);
}

TEST(CirclesInTriangles, SixCirclesEachTouchTheirNeighboursInsideTheTriangle)
{
    const double tri[9] = {0.0, 0.0, 0.0, 4.0, 0.0, 0.0, 1.0, 3.0, 0.0};
    MvPts sols(Mvar6CircsInTriangles(tri, 1e-4, 1e-12));
    ASSERT_NE(sols, nullptr);
    for (const MvarPtStruct *p = sols.get(); p != nullptr; p = p->Pnext) {
        ASSERT_EQ(p->Dim, 18);
        EXPECT_EQ(AttrIDGetIntAttrib(p->Attr, 365), 1);
        auto touch = [&](int A, int B) {
            const double *a = p->Pt + 3 * A, *b = p->Pt + 3 * B;
            return std::hypot(a[0] - b[0], a[1] - b[1]) - a[2] - b[2];
        };
        for (int j = 0; j < 3; ++j) {
            // Side circle j (index 3 + j) touches vertex circles j, j + 1 and
            // side circle j + 1.
            EXPECT_NEAR(touch(3 + j, j), 0.0, 1e-9);
            EXPECT_NEAR(touch(3 + j, (j + 1) % 3), 0.0, 1e-9);
            EXPECT_NEAR(touch(3 + j, 3 + (j + 1) % 3), 0.0, 1e-9);
        }
        // No two circles overlap.
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b)
                EXPECT_GT(touch(a, b), -1e-9);
    }
}

} // namespace
