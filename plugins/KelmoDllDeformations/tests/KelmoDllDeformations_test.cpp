// The planar deformation: its arithmetic alone, then the function on the
// headless host against closed forms (an undragged quadrilateral is the
// identity; a dragged corner handle of a bicubic moves a point by the
// Bernstein weight of that handle).
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllDeform2DMath.h"
#include "KelmoMdlrDllListVals.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrParamValues.h"
#include "cagd_srf_extra.h"
#include "prim.h"

namespace
{

using Vec = std::array<double, 3>;

// ---- The arithmetic.

CagdSrfStruct *Bilinear(const Vec &P00, const Vec &P10, const Vec &P01, const Vec &P11)
{
    CagdPtStruct c[4] = {};
    const Vec *from[4] = {&P00, &P10, &P01, &P11};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            c[i].Pt[k] = (*from[i])[k];
    return CagdBilinearSrf(&c[0], &c[1], &c[2], &c[3], CAGD_PT_E3_TYPE);
}

TEST(Deform2DMath, PointToParametersAndBackIsTheIdentity)
{
    // A skewed quadrilateral in the plane z = -3 (normal +z, d = 3).
    const Vec p00 = {-1, -1, -3}, p10 = {2, -1.5, -3}, p01 = {-1.2, 1, -3}, p11 = {1.5, 2, -3};
    CagdSrfStruct *srf = Bilinear(p00, p10, p01, p11);
    ASSERT_NE(srf, nullptr);
    KelmoDeform2DMapStruct map;
    for (int k = 0; k < 3; k++)
        map.Pt00[k] = p00[k], map.Pt10[k] = p10[k], map.Pt01[k] = p01[k], map.Pt11[k] = p11[k];
    map.Plane[0] = 0, map.Plane[1] = 0, map.Plane[2] = 1, map.Plane[3] = 3;
    map.Bilinear = map.Deform = srf;
    const Vec points[] = {{0, 0, 0}, {0.3, -0.7, 5}, {1.2, 1.4, -2}, {3, 0.2, 1}, {-2, -2, 0.5}};
    for (const Vec &p : points) {
        double q[3] = {p[0], p[1], p[2]};
        KelmoDeform2DPtToParam(map, q);
        EXPECT_NEAR(q[2], p[2] + 3, 1e-12) << "height above the plane";
        KelmoDeform2DParamToPt(map, q);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(q[k], p[k], 1e-12) << p[0] << "," << p[1] << " coordinate " << k;
    }
    // The last two lie outside the quadrilateral and are reported so.
    EXPECT_TRUE(map.Outside);
    CagdSrfFree(srf);
}

TEST(Deform2DMath, HandlesAndDragTargets)
{
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {1, 0, 0};
    const double far[3] = {100, 50, 0};
    // A press anywhere grabs the nearest handle; of equally near ones the first.
    EXPECT_EQ(KelmoDeform2DClosestHandle(far, {a, b, c}), 1);
    EXPECT_EQ(KelmoDeform2DClosestHandle(far, {}), -1);

    const double press[3] = {1, 1, 0}, cursor[3] = {3, 4, 0};
    const double up[3] = {0, 1, 0}, dir[3] = {0, 0, 1};
    struct Case {
        int Mode;
        Vec Expected;
    } cases[] = {
        {kDeform2DModeXY, {3, 4, 0}},
        // Horizontal: up x eye direction is +x; only the x part of the motion counts.
        {kDeform2DModeX, {3, 1, 0}},
        {kDeform2DModeY, {1, 4, 0}},
    };
    for (const Case &k : cases) {
        double got[3];
        ASSERT_TRUE(KelmoDeform2DDragTarget(k.Mode, press, cursor, up, dir, got));
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(got[i], k.Expected[i], 1e-12) << "mode " << k.Mode;
    }
    double got[3];
    EXPECT_FALSE(KelmoDeform2DDragTarget(kDeform2DModeX, press, cursor, dir, dir, got));
}

// ---- The function on the host.

class Deform2DTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
        PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
        // A box from (-0.5, -0.5, 0) to (0.5, 0.5, 0.4): its top face at depth 0.4.
        const double corner[3] = {-0.5, -0.5, 0};
        VPObjectStruct *box = PrimGenBOXObject(corner, 1, 1, 0.4);
        VPSetObjectName(box, "Box");
        BoxName = Host.AddObject(box);
        Original = KelmoHarnessVertices(Host.SceneObject(BoxName));
    }
    void TearDown() override { Host.Close(); }
    // Opens the function on the box with Corners (the corner clicks) and
    // runs the update the last click makes.
    void OpenWith(const std::vector<Vec> &Corners, int Order = 4, int InteriorOnly = 0)
    {
        std::string table = "LP" + std::to_string(Corners.size());
        for (const Vec &c : Corners)
            table += ",E3 " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " +
                     std::to_string(c[2]);
        const std::string order = std::to_string(Order);
        ASSERT_TRUE(Host.Open("VRN_MDLR_DEFORM_GEOM_2D",
                              "G\"Warped\";O\"" + BoxName + "\";s1;I" + order + ";I" + order +
                                  ";V0 0 3;B0;B" + std::to_string(InteriorOnly) + ";V0 0 1;" +
                                  table + ";",
                              {}));
        Update(10);
    }
    void Update(int Changed = -1, int Event = VRN_MDLR_EVENT_INTERMEDIATE)
    {
        Host.Record()->IntermediateWidgetMajor = Changed;
        Host.Record()->IntermediateWidgetMinor = -1;
        ASSERT_TRUE(Host.Call(Event));
    }
    KelmoMdlrDllListValsClass *Table() const
    {
        return static_cast<KelmoMdlrDllListValsClass *>(Host.Record()->LclData()->ParamPtr[10]);
    }
    void Drag(double FromX, double FromY, double ToX, double ToY)
    {
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, FromX, FromY, VRN_MDLR_MOD_CTRL));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, ToX, ToY, VRN_MDLR_MOD_CTRL));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, ToX, ToY, VRN_MDLR_MOD_CTRL));
        Update();
    }
    // The result as Apply inserts it (updates without a panel show nothing).
    std::vector<Vec> Result()
    {
        Update(-1, VRN_MDLR_EVENT_APPLY);
        const VPObjectStruct *r = Host.Result("Warped");
        return r != nullptr && VP_IS_POLY_OBJ(r) ? KelmoHarnessVertices(r) : std::vector<Vec>{};
    }
    const std::vector<Vec> Square = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    KelmoPluginHarness Host;
    std::string BoxName;
    std::vector<Vec> Original;
};

TEST_F(Deform2DTest, FourCornersWithoutADragLeaveTheObjectAndHideIt)
{
    OpenWith(Square);
    const std::vector<Vec> got = Result();
    ASSERT_EQ(got.size(), Original.size()) << ::testing::PrintToString(KelmoHarnessAllTexts(Host));
    for (size_t i = 0; i < got.size(); i++)
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(got[i][k], Original[i][k], 1e-9);
    EXPECT_FALSE(Host.IsVisible(BoxName));
    // Orders 4 x 4: sixteen handles, the corners among them.
    EXPECT_EQ(Table()->GetLength(), 16);
}

TEST_F(Deform2DTest, DraggingACornerHandleMovesPointsByItsBernsteinWeight)
{
    OpenWith(Square);
    // A press near (1, 1) grabs the corner handle; it goes to (1.5, 1.5).
    Drag(0.9, 0.95, 1.5, 1.5);
    const std::vector<Vec> got = Result();
    ASSERT_EQ(got.size(), Original.size());
    // (x, y) in the square is (u, v) = ((x + 1) / 2, (y + 1) / 2); the corner's
    // weight is u^3 v^3.
    for (size_t i = 0; i < got.size(); i++) {
        const double u = (Original[i][0] + 1) / 2, v = (Original[i][1] + 1) / 2;
        const double shift = 0.5 * u * u * u * v * v * v;
        EXPECT_NEAR(got[i][0], Original[i][0] + shift, 1e-9) << i;
        EXPECT_NEAR(got[i][1], Original[i][1] + shift, 1e-9) << i;
        EXPECT_NEAR(got[i][2], Original[i][2], 1e-12) << "depth kept, vertex " << i;
    }
}

TEST_F(Deform2DTest, BilinearOrdersMakeTheCornersTheHandles)
{
    OpenWith(Square, 2);
    ASSERT_EQ(Table()->GetLength(), 4);
    // Surface order: (0, 0), (1, 0), (0, 1), (1, 1); the clicks went around.
    const Vec expected[4] = {{-1, -1, -3}, {1, -1, -3}, {-1, 1, -3}, {1, 1, -3}};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(Table()->GetCtlPt(i)->Coords[k + 1], expected[i][k], 1e-12) << i;
}

TEST_F(Deform2DTest, InteriorOnlyKeepsOutsideVerticesInPlace)
{
    // A quadrilateral over the box's left half only.
    OpenWith({{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}}, 2, 1);
    Drag(0.1, 1, 0.3, 1.2);
    const std::vector<Vec> got = Result();
    ASSERT_EQ(got.size(), Original.size());
    bool insideMoved = false;
    for (size_t i = 0; i < got.size(); i++) {
        if (Original[i][0] > 1e-9) {
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(got[i][k], Original[i][k], 1e-12) << "outside vertex " << i;
        } else if (std::fabs(got[i][0] - Original[i][0]) > 1e-6)
            insideMoved = true;
    }
    EXPECT_TRUE(insideMoved);
}

TEST_F(Deform2DTest, SurfaceModeNeedsFourCorners)
{
    OpenWith({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
    static_cast<VrnMdlrOptionsParamStruct *>(Host.Record()->LclData()->ParamPtr[2])->SetIndex(2);
    Update(2);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Expects four corner points at this time.  Only 3 selected."));
    EXPECT_EQ(static_cast<VrnMdlrOptionsParamStruct *>(Host.Record()->LclData()->ParamPtr[2])
                  ->GetSelected(),
              1);
}

TEST_F(Deform2DTest, UndoGoesBackOneDragAtATime)
{
    OpenWith(Square, 2);
    auto corner = [&] { return Vec{Table()->GetCtlPt(3)->Coords[1], Table()->GetCtlPt(3)->Coords[2], 0}; };
    Drag(1, 1, 1.5, 1.25);
    EXPECT_NEAR(corner()[0], 1.5, 1e-12);
    // The newest entry is the current surface: the first Undo keeps the drag,
    // the second goes back to the surface as built.
    Update(-1, VRN_MDLR_EVENT_UNDO);
    EXPECT_NEAR(corner()[0], 1.5, 1e-12);
    EXPECT_NEAR(corner()[1], 1.25, 1e-12);
    Update(-1, VRN_MDLR_EVENT_UNDO);
    EXPECT_NEAR(corner()[0], 1, 1e-12);
    EXPECT_NEAR(corner()[1], 1, 1e-12);
    Update(-1, VRN_MDLR_EVENT_UNDO);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Undo list is empty."));
}

TEST_F(Deform2DTest, ReopeningAMadeObjectRestoresItsHandles)
{
    // The panel opened on a result carries its handle table: a 4 x 4 grid over
    // the square in the plane z = -3 is taken back as the surface; a table of
    // another size is refused.
    std::vector<Vec> grid;
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++)
            grid.push_back({-1 + 2.0 * i / 3, -1 + 2.0 * j / 3, -3});
    struct Case {
        size_t Rows;
        bool Restored;
    } cases[] = {{16, true}, {15, false}};
    for (const Case &c : cases) {
        std::string table = "LP" + std::to_string(c.Rows);
        for (size_t i = 0; i < c.Rows; i++)
            table += ",E3 " + std::to_string(grid[i][0]) + " " + std::to_string(grid[i][1]) + " " +
                     std::to_string(grid[i][2]);
        ASSERT_TRUE(Host.Open("VRN_MDLR_DEFORM_GEOM_2D",
                              "G\"Warped\";O\"" + BoxName + "\";s2;I4;I4;V0 0 3;B0;B0;V0 0 1;" +
                                  table + ";",
                              {}));
        Host.Record()->ResultName = VornStrdup("WARPED");
        Update();
        EXPECT_EQ(KelmoHarnessSaid(Host, "Original deformation in formation is inconsistent and is ignored."),
                  !c.Restored)
            << c.Rows;
        if (c.Restored) {
            // The restored surface is live: dragging its corner handle moves the row.
            Drag(0.95, 0.95, 1.25, 1.5);
            EXPECT_NEAR(Table()->GetCtlPt(15)->Coords[1], 1.25, 1e-12);
            EXPECT_NEAR(Table()->GetCtlPt(15)->Coords[2], 1.5, 1e-12);
        } else
            EXPECT_EQ(Table()->GetLength(), 0);
        Host.Close();
    }
}

TEST_F(Deform2DTest, CancelShowsTheObjectAgain)
{
    OpenWith(Square);
    EXPECT_FALSE(Host.IsVisible(BoxName));
    Update(-1, VRN_MDLR_EVENT_CANCEL);
    EXPECT_TRUE(Host.IsVisible(BoxName));
}

} // namespace
