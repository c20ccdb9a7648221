// Approximate geodesic distances over a triangulated grid, against the
// shortest edge walks worked out by hand: with every square of side h split
// by its rising diagonal, the walk from the corner (0, 0) to the node (a, b),
// a and b >= 0, takes min(a, b) diagonals and |a - b| sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "attr.h"
#include "geom_geodesic.h"
#include "vp.h"

namespace
{

constexpr double kH = 0.5;
constexpr int kN = 4; // squares per side

VPPolygonStruct *Triangle(const double A[3], const double B[3], const double C[3],
                          VPPolygonStruct *Next)
{
    VPVertexStruct *v3 = VPAllocVertex2(nullptr);
    VPVertexStruct *v2 = VPAllocVertex2(v3);
    VPVertexStruct *v1 = VPAllocVertex2(v2);
    for (int k = 0; k < 3; k++) {
        v1->Coord[k] = A[k];
        v2->Coord[k] = B[k];
        v3->Coord[k] = C[k];
    }
    return VPAllocPolygon(0, v1, Next);
}

// The grid of kN x kN squares in z = 0, two triangles each, followed by one
// triangle far away that shares no position with it.
VPPolygonStruct *Grid()
{
    const double f[3][3] = {{10, 10, 0}, {11, 10, 0}, {10, 11, 0}};
    VPPolygonStruct *pls = Triangle(f[0], f[1], f[2], nullptr);
    for (int i = kN - 1; i >= 0; i--)
        for (int j = kN - 1; j >= 0; j--) {
            const double p00[3] = {i * kH, j * kH, 0}, p10[3] = {(i + 1) * kH, j * kH, 0},
                         p11[3] = {(i + 1) * kH, (j + 1) * kH, 0},
                         p01[3] = {i * kH, (j + 1) * kH, 0};
            pls = Triangle(p00, p10, p11, pls);
            pls = Triangle(p00, p11, p01, pls);
        }
    return pls;
}

// The stored distance of the first vertex at (X, Y, 0); -1 when none is there.
double StoredAt(const VPPolygonStruct *Pls, double X, double Y)
{
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
            if (v->Coord[0] == X && v->Coord[1] == Y)
                return AttrIDGetRealAttrib(v->Attr, GM_GEODESIC_DIST_ATTR);
    return -1;
}

double Walk(int A, int B)
{
    return (std::min(A, B) * std::sqrt(2.0) + std::abs(A - B)) * kH;
}

TEST(GeodesicDist, EdgeWalksFromACornerWithAndWithoutARange)
{
    VPPolygonStruct *pls = Grid();
    const VPPolygonStruct *corner = pls->Pnext; // (0,0) (h,0) (h,h), of square (0, 0)
    const double origin[3] = {0, 0, 0};
    ASSERT_GT(GMApproxGeodesicDist(pls, corner, origin, 0.0), 0);
    for (int a = 0; a <= kN; a++)
        for (int b = 0; b <= kN; b++)
            EXPECT_NEAR(StoredAt(pls, a * kH, b * kH), Walk(a, b), 1e-12) << a << " " << b;
    EXPECT_EQ(StoredAt(pls, 10, 10), VORN_INFINITY); // not joined to the grid

    // Within 2.5 h only: farther nodes are not reached, nearer ones keep
    // their walks (the earlier values are overwritten either way).
    GMApproxGeodesicDist(pls, corner, origin, -2.5 * kH);
    for (int a = 0; a <= kN; a++)
        for (int b = 0; b <= kN; b++) {
            const double walk = Walk(a, b), stored = StoredAt(pls, a * kH, b * kH);
            if (walk <= 2.5 * kH)
                EXPECT_NEAR(stored, walk, 1e-12) << a << " " << b;
            else
                EXPECT_EQ(stored, VORN_INFINITY) << a << " " << b;
        }
    VPFreePolygonList(pls);
}

TEST(GeodesicDist, WithoutAStartPolygonTheNearestOneSeedsTheWalk)
{
    VPPolygonStruct *pls = Grid();
    // Above the lower triangle of square (2, 0): corners (2,0), (3,0), (3,1).
    const double p[3] = {2.5 * kH, 0.25 * kH, 0.3};
    ASSERT_GT(GMApproxGeodesicDist(pls, nullptr, p, 0.0), 0);
    auto straight = [&](double X, double Y) {
        return std::sqrt((X - p[0]) * (X - p[0]) + (Y - p[1]) * (Y - p[1]) + p[2] * p[2]);
    };
    const double d30 = straight(3 * kH, 0), d20 = straight(2 * kH, 0);
    EXPECT_NEAR(StoredAt(pls, 3 * kH, 0), d30, 1e-12);
    EXPECT_NEAR(StoredAt(pls, 2 * kH, 0), d20, 1e-12);
    EXPECT_NEAR(StoredAt(pls, 4 * kH, 0), d30 + kH, 1e-12);
    EXPECT_NEAR(StoredAt(pls, 0, 0), d20 + 2 * kH, 1e-12);
    VPFreePolygonList(pls);
}

TEST(GeodesicDist, RefusedCalls)
{
    VPPolygonStruct *pls = Grid();
    const double origin[3] = {0, 0, 0};
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
    VPPolygonStruct *stranger = Triangle(a, b, c, nullptr);
    EXPECT_EQ(GMApproxGeodesicDist(pls, stranger, origin, 0.0), -1);
    EXPECT_EQ(GMApproxGeodesicDist(nullptr, nullptr, origin, 0.0), -1);
    EXPECT_EQ(StoredAt(pls, 0, 0), VORN_ATTR_MISSING_REAL); // nothing written
    VPFreePolygonList(stranger);
    VPFreePolygonList(pls);
}

} // namespace
