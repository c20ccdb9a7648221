// Implicit tiles marched through a trivariate map: the surface lies on the
// tile's zero set, repeats from cell to cell and follows the map.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "triv_bndry_list.h"
#include "user_march_cube.h"

namespace {

double Gyroid(double X, double Y, double Z)
{
    const double a = 2 * M_PI * X, b = 2 * M_PI * Y, c = 2 * M_PI * Z;
    return std::sin(a) * std::cos(b) + std::sin(b) * std::cos(c) + std::sin(c) * std::cos(a);
}

VPObjectStruct *Num(double X) { return VPGenNUMValObject(X); }

// list(map, tile, list(steps...)).
VPObjectStruct *Implicit(TrivTVStruct *Map, VPObjectStruct *Tile,
                         const std::vector<double> &Steps)
{
    VPObjectStruct *steps = VPGenLISTObject(nullptr);
    for (double s : Steps)
        VPListObjectAppend(steps, Num(s));
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPListObjectAppend(list, VPGenTRIVARObject(Map));
    VPListObjectAppend(list, Tile);
    VPListObjectAppend(list, steps);
    return list;
}

std::vector<std::array<double, 3>> Vertices(const VPObjectStruct *Polys)
{
    std::vector<std::array<double, 3>> v;
    for (const VPPolygonStruct *p = Polys->U.Pl; p != nullptr; p = p->Pnext)
        for (const VPVertexStruct *q = p->PVertex; q != nullptr; q = q->Pnext)
            v.push_back({q->Coord[0], q->Coord[1], q->Coord[2]});
    return v;
}

// The (y, z) of the vertices on the plane x = X, sorted.
std::vector<std::pair<double, double>> OnPlane(const std::vector<std::array<double, 3>> &V,
                                               double X)
{
    std::vector<std::pair<double, double>> out;
    for (const auto &p : V)
        if (std::fabs(p[0] - X) < 1e-12)
            out.push_back({std::round(p[1] * 1e9) / 1e9, std::round(p[2] * 1e9) / 1e9});
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TEST(ImplicitMarch, GyroidOverTheIdentityIsOnItsZerosAndPeriodic)
{
    // Two cells along x over the box [0, 2] x [0, 1] x [0, 1]: the map is the
    // identity, so a vertex at (x, y, z) must be a zero of the gyroid at
    // (x mod 1, y, z), to the linear interpolation's accuracy.
    VPObjectStruct *tile =
        Implicit(TrivNSPrimBox(0, 0, 0, 2, 1, 1), Num(1), {2, 1, 1});
    const double cube[3] = {1, 1, 1};
    VPObjectStruct *polys = UserMicroRegImplctMarchCube(tile, 16, cube, 1, 0.0);
    ASSERT_NE(polys, nullptr);
    const auto v = Vertices(polys);
    ASSERT_GT(v.size(), 300u);
    for (const auto &p : v) {
        ASSERT_GE(p[0], -1e-12);
        ASSERT_LE(p[0], 2 + 1e-12);
        EXPECT_LT(std::fabs(Gyroid(p[0], p[1], p[2])), 0.05);
    }
    // The cut on the face between the cells repeats the cut on the ends.
    const auto left = OnPlane(v, 0.0), middle = OnPlane(v, 1.0), right = OnPlane(v, 2.0);
    ASSERT_GT(left.size(), 10u);
    EXPECT_EQ(left, middle);
    EXPECT_EQ(left, right);
    VPFreeObject(polys);
    VPFreeObject(tile);
}

TEST(ImplicitMarch, ExpressionAndScaledMapAndErrors)
{
    // The sphere x^2 + y^2 + z^2 = 1/4 about a cell's corner, as an
    // expression, in one cell mapped onto [0, 2]^3: every vertex of the cut
    // lies at distance 1 from the origin (nodes on the sphere's grid, linear
    // interpolation inside: within a cell size squared).
    VPObjectStruct *tile = Implicit(TrivNSPrimBox(0, 0, 0, 2, 2, 2),
                                    VPGenSTRObject("x^2 + y^2 + z^2 - 0.25"), {1, 1, 1});
    const double cube[3] = {1, 1, 1};
    VPObjectStruct *polys = UserMicroRegImplctMarchCube(tile, 20, cube, 1, 0.0);
    ASSERT_NE(polys, nullptr);
    const auto v = Vertices(polys);
    ASSERT_FALSE(v.empty());
    for (const auto &p : v)
        EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1.0, 0.01);
    // Every second sample: fewer triangles, the same sphere.
    VPObjectStruct *coarse = UserMicroRegImplctMarchCube(tile, 20, cube, 2, 0.0);
    ASSERT_NE(coarse, nullptr);
    EXPECT_LT(Vertices(coarse).size(), v.size());
    VPFreeObject(coarse);
    VPFreeObject(polys);
    VPFreeObject(tile);
    // Refused: an unknown tile number, an expression that does not parse,
    // steps that are not numbers, a map that is no trivariate.
    VPObjectStruct *bad[4] = {
        Implicit(TrivNSPrimBox(0, 0, 0, 1, 1, 1), Num(7), {1}),
        Implicit(TrivNSPrimBox(0, 0, 0, 1, 1, 1), VPGenSTRObject("x +"), {1}),
        Implicit(TrivNSPrimBox(0, 0, 0, 1, 1, 1), Num(1), {-2}),
        VPGenLISTObject(nullptr)};
    VPListObjectAppend(bad[3], Num(1));
    VPListObjectAppend(bad[3], Num(1));
    VPListObjectAppend(bad[3], Num(1));
    for (VPObjectStruct *b : bad) {
        EXPECT_EQ(UserMicroRegImplctMarchCube(b, 8, cube, 1, 0.0), nullptr);
        VPFreeObject(b);
    }
}

} // namespace
