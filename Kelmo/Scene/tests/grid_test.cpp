// The grid object's planes and the axes variants.
#include <algorithm>
#include <array>

#include "VrnDspGrid.h"
#include "VrnDspPickTestScene.h"
#include "geom.h"

namespace {

class GridTest : public SceneFixture
{
};

// The walk ends at a null link or on returning to the first vertex, so it reads open and closed
// vertex lists alike. The polygon needs at least one vertex, because the first is read before any
// test.
std::vector<std::array<double, 3>> Corners(const VPPolygonStruct *Polygon)
{
    std::vector<std::array<double, 3>> corners;
    const VPVertexStruct *v = Polygon->PVertex;
    do {
        corners.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        v = v->Pnext;
    } while (v != nullptr && v != Polygon->PVertex);
    return corners;
}

TEST_F(GridTest, EachShownPlaneGivesOneQuadrilateralFromItsRectangle)
{
    VrnDspGridShadowPropsStruct &grid = Db.GridShadowSettings;
    grid.ShowXYPlane = grid.ShowXZPlane = grid.ShowYZPlane = 0;
    Db.UpdateGridGeometry();
    // With no plane shown the grid keeps its kernel object but has an empty polygon list, and so
    // no valid bounding box.
    EXPECT_EQ(Db.Grid->KernelObj->U.Pl, nullptr);
    EXPECT_FALSE(Db.Grid->KernelObj->BBoxValid);

    // XZ alone: corners (lx, ly, lz), (hx, ly, lz), (hx, hy, hz), (lx, hy, hz).
    grid.ShowXZPlane = 1;
    // The rectangle is the low corner followed by the high corner; y is 0 in both, so the plane
    // lies at y = 0.
    const double rect[6] = {-2, 0, -3, 4, 0, 5};
    std::copy(rect, rect + 6, grid.XZPlaneRect);
    Db.UpdateGridGeometry();
    const VPPolygonStruct *planes = Db.Grid->KernelObj->U.Pl;
    ASSERT_NE(planes, nullptr);
    EXPECT_EQ(planes->Pnext, nullptr);
    std::vector<std::array<double, 3>> corners = Corners(planes);
    ASSERT_EQ(corners.size(), 4u);
    const std::array<double, 3> expected[4] = {{-2, 0, -3}, {4, 0, -3}, {4, 0, 5}, {-2, 0, 5}};
    // The kernel may reverse the order to face away from the orientation point.
    for (const auto &corner : expected)
        EXPECT_NE(std::find(corners.begin(), corners.end(), corner), corners.end());
    EXPECT_TRUE(Db.Grid->KernelObj->BBoxValid);
    // Row 1 of the box is its upper corner, so z is 5.
    EXPECT_DOUBLE_EQ(Db.Grid->KernelObj->BBox[1][2], 5.0);

    // All three: YZ first, then XZ, then XY.
    grid.ShowXYPlane = grid.ShowYZPlane = 1;
    const double xy[6] = {0, 0, 1, 1, 1, 1}, yz[6] = {7, 0, 0, 7, 1, 1};
    std::copy(xy, xy + 6, grid.XYPlaneRect);
    std::copy(yz, yz + 6, grid.YZPlaneRect);
    Db.UpdateGridGeometry();
    planes = Db.Grid->KernelObj->U.Pl;
    ASSERT_EQ(VPPolyListLen(planes), 3);
    // Every corner of the YZ plane has x = 7, and every corner of the XY plane z = 1, so any first
    // vertex identifies its plane.
    EXPECT_DOUBLE_EQ(planes->PVertex->Coord[0], 7.0);
    EXPECT_DOUBLE_EQ(planes->Pnext->Pnext->PVertex->Coord[2], 1.0);
}

TEST_F(GridTest, AxesTakeTheChosenVariantScaledAndOnlyAnIndexInRange)
{
    const double origin[3] = {0, 0, 0};
    for (const char *name : {"AxesA", "AxesB"})
        Db.AxesVariants.push_back(std::make_unique<VrnDspDbObjectClass>(
            VPGenPtObject(name, origin, nullptr), kVrnDspDbKindAxes, nullptr, false, false));
    Db.AxesSettings.VariantIndex = 1;
    Db.AxesSettings.Scale = 2.5;
    Db.AxesSettings.Visible = 0;
    Db.UpdateAxes();
    // Axes points at one of the variants, which the list owns.
    ASSERT_EQ(Db.Axes, Db.AxesVariants[1].get());
    EXPECT_DOUBLE_EQ(Db.Axes->Matrix[0][0], 2.5);
    EXPECT_FALSE(Db.Axes->IsVisible());

    // Two variants make 0 and 1 the valid indices; with 2 the axes chosen before stay.
    Db.AxesSettings.VariantIndex = 2;
    Db.UpdateAxes();
    EXPECT_EQ(Db.Axes, Db.AxesVariants[1].get());
}

} // namespace
