// Displacement textures tiled over surfaces and meshes: a triangle tile whose
// corners stand at heights 0, 0.1 and 0.2.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "trim.h"
#include "user.h"

using namespace vorn_test;

namespace
{

using Pt3 = std::array<double, 3>;

const Pt3 kTile[3] = {{0, 0, 0}, {1, 0, 0.1}, {0, 1, 0.2}};

VPPolygonStruct *Polygon(const std::vector<Pt3> &Pts)
{
    VPVertexStruct *head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        head = VPAllocVertex2(head);
        std::copy(it->begin(), it->end(), head->Coord);
    }
    return VPAllocPolygon(0, head, nullptr);
}

VPObjectStruct *TileTexture() { return VPGenPOLYObject(Polygon({kTile[0], kTile[1], kTile[2]})); }

std::vector<Pt3> VerticesOf(const VPObjectStruct *Obj)
{
    std::vector<Pt3> out;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext == pl->PVertex ? nullptr : v->Pnext)
            out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    return out;
}

int PolygonCount(const VPObjectStruct *Obj)
{
    int n = 0;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        ++n;
    return n;
}

// The tile's corners placed by Map over UTiles x VTiles tiles, sorted.
template <typename Map> std::vector<Pt3> ExpectedCorners(int UTiles, int VTiles, Map Place)
{
    std::vector<Pt3> out;
    for (int i = 0; i < UTiles; ++i)
        for (int j = 0; j < VTiles; ++j)
            for (const Pt3 &p : kTile)
                out.push_back(Place((i + p[0]) / UTiles, (j + p[1]) / VTiles, p[2]));
    std::sort(out.begin(), out.end());
    return out;
}

void ExpectSameSorted(std::vector<Pt3> Got, const std::vector<Pt3> &Want)
{
    std::sort(Got.begin(), Got.end());
    ASSERT_EQ(Got.size(), Want.size());
    for (size_t i = 0; i < Got.size(); ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(Got[i][c], Want[i][c], 1e-12) << i;
}

TEST(UserDDMPolys, TilesOverAPlaneAndAMeshStandAtTheirHeights)
{
    VPObjectStruct *texture = TileTexture();
    // The plane [0, 2] x [0, 1] at z = 0 (normal +Z), 2 x 3 tiles.
    Srf plane(CagdPrimPlaneSrf(0, 0, 2, 1, 0));
    VPObjectStruct *over = UserDDMPolysOverSrf(plane.get(), texture, 2, 3, TRUE, 0);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(PolygonCount(over), 6);
    ExpectSameSorted(VerticesOf(over), ExpectedCorners(2, 3, [](double s, double t, double h) {
                         return Pt3{2 * s, t, h};
                     }));
    VPFreeObject(over);
    // A square polygon of side 2 carries one tile through its corners.
    VPObjectStruct *mesh = VPGenPOLYObject(Polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}));
    VPObjectStruct *onMesh = UserDDMPolysOverPolys(mesh, texture, 1, 1, TRUE);
    ASSERT_NE(onMesh, nullptr);
    ExpectSameSorted(VerticesOf(onMesh), ExpectedCorners(1, 1, [](double s, double t, double h) {
                         return Pt3{2 * s, 2 * t, h};
                     }));
    VPFreeObject(onMesh);
    VPFreeObject(mesh);
    VPFreeObject(texture);
}

TEST(UserDDMPolys, HeightsFollowTheNormalOfACylinder)
{
    // The line x = 1 turned about Z: the cylinder of radius 1.
    Crv line(BzrCrvNew(2, CAGD_PT_E3_TYPE));
    line->Points[1][0] = line->Points[1][1] = 1.0;
    line->Points[3][1] = 1.0;
    Srf cylinder(CagdSurfaceRev(line.get()));
    ASSERT_TRUE(cylinder);
    VPObjectStruct *texture = TileTexture();
    VPObjectStruct *over = UserDDMPolysOverSrf(cylinder.get(), texture, 8, 2, TRUE, 0);
    ASSERT_NE(over, nullptr);
    // Each corner stands |h| off the cylinder, all on the same side.
    double side = 0.0;
    for (const Pt3 &p : VerticesOf(over)) {
        const double off = std::hypot(p[0], p[1]) - 1.0;
        EXPECT_TRUE(std::fabs(std::fabs(off) - 0.0) < 1e-9 || std::fabs(std::fabs(off) - 0.1) < 1e-9 ||
                    std::fabs(std::fabs(off) - 0.2) < 1e-9)
            << off;
        if (std::fabs(off) > 1e-6) {
            if (side == 0.0)
                side = std::copysign(1.0, off);
            EXPECT_EQ(std::copysign(1.0, off), side);
        }
    }
    EXPECT_NE(side, 0.0);
    VPFreeObject(over);
    VPFreeObject(texture);
}

TEST(UserDDMPolys, TrimmedRegionDropsTheTilesInTheHole)
{
    CagdSrfStruct *square = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    double u0, u1, v0, v1;
    CagdSrfDomain(square, &u0, &u1, &v0, &v1);
    // A square uv hole of side 0.5 in the middle, as one linear loop; the
    // outer boundary is the domain's.
    CagdCrvStruct *outer = BspCrvNew(5, 2, CAGD_PT_E2_TYPE), *hole = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double knots[7] = {0, 0, 1, 2, 3, 4, 4};
    const double ou[5] = {0, 1, 1, 0, 0}, ov[5] = {0, 0, 1, 1, 0};
    const double hu[5] = {0.25, 0.25, 0.75, 0.75, 0.25}, hv[5] = {0.25, 0.75, 0.75, 0.25, 0.25};
    for (CagdCrvStruct *c : {outer, hole})
        std::copy(knots, knots + 7, c->KnotVector);
    for (int i = 0; i < 5; ++i) {
        outer->Points[1][i] = u0 + ou[i] * (u1 - u0), outer->Points[2][i] = v0 + ov[i] * (v1 - v0);
        hole->Points[1][i] = u0 + hu[i] * (u1 - u0), hole->Points[2][i] = v0 + hv[i] * (v1 - v0);
    }
    outer->Pnext = hole;
    TrimSrfStruct *trimmed = TrimSrfNew2(square, outer, TRUE);
    ASSERT_NE(trimmed, nullptr);
    VPObjectStruct *texture = TileTexture();
    VPObjectStruct *over = UserDDMPolysOverTrimmedSrf(trimmed, texture, 8, 8, TRUE, 0);
    ASSERT_NE(over, nullptr);
    // Tiles are 1/8 wide; a tile goes when one of its corners (i, j),
    // (i + 1, j), (i, j + 1) in eighths lies strictly inside the hole, i.e.
    // both in {3, 4, 5}: 15 of the 64 tiles. Corners on an edge stay.
    for (const Pt3 &p : VerticesOf(over))
        EXPECT_FALSE(p[0] > 0.25 + 1e-9 && p[0] < 0.75 - 1e-9 && p[1] > 0.25 + 1e-9 && p[1] < 0.75 - 1e-9)
            << p[0] << " " << p[1];
    EXPECT_EQ(PolygonCount(over), 64 - 15);
    VPFreeObject(over);
    VPFreeObject(texture);
    TrimSrfFree(trimmed);
}

TEST(UserDDMPolys, RefusesTexturesAndMeshesOfOtherKinds)
{
    Srf plane(CagdPrimPlaneSrf(0, 0, 1, 1, 0));
    VPObjectStruct *number = VPGenNUMValObject(3.0);
    VPObjectStruct *texture = TileTexture();
    VPObjectStruct *polyline = VPGenPOLYLINEObject(Polygon({{0, 0, 0}, {1, 0, 0}}));
    LibErrorRecorder errors;
    EXPECT_EQ(UserDDMPolysOverSrf(plane.get(), number, 1, 1, TRUE, 0), nullptr);
    EXPECT_EQ(UserDDMPolysOverPolys(polyline, texture, 1, 1, TRUE), nullptr);
    EXPECT_EQ(errors.Texts.size(), 2u);
    VPFreeObject(number);
    VPFreeObject(texture);
    VPFreeObject(polyline);
}

} // namespace
