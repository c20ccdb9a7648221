// Points typed into a panel's table and then dragged in the view with
// Ctrl+Shift, on the real frame and checked by pixels: a point of a polygon
// (Primitives) and a measured distance's arrow with its label (Measure).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspCameraParams.h"
#include "VrnMdlrViewServices.h"

namespace
{

using TableDragGuiTest = KelmoPluginGuiTest;

// The pixel that changed between A and B nearest to Near (x right, y down);
// (-1, -1) when none did.
wxPoint NearestChange(const KelmoViewPicture &A, const KelmoViewPicture &B, wxPoint Near)
{
    wxPoint best(-1, -1);
    double bestDistance = 1e30;
    for (int y = 0; y < A.Height; y++)
        for (int x = 0; x < A.Width; x++) {
            if (ChangedPixels(A, B, wxRect(x, y, 1, 1)) == 0)
                continue;
            const double d = std::hypot(x - Near.x, y - Near.y);
            if (d < bestDistance)
                bestDistance = d, best = wxPoint(x, y);
        }
    return best;
}

TEST_F(TableDragGuiTest, ACtrlShiftDragMovesTheTypedPolygonsNearestPoint)
{
    ASSERT_TRUE(LoadPlugin(KELMO_PRIMS_PLUGIN));
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_PRIM_POLY");
    ASSERT_NE(panel, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const KelmoViewPicture empty = GrabView();
    const double triangle[3][3] = {{-0.5, -0.5, 0.0}, {0.5, -0.5, 0.0}, {0.0, 0.5, 0.0}};
    ASSERT_TRUE(SetTable(panel, 2, -1, [&](KelmoMdlrDllListValsClass &Points) {
        Points.Reset(3, VRN_MDLR_PT_VEC_TABLE_EXPR);
        for (int i = 0; i < 3; i++)
            Points.SetPtVec(i, triangle[i]);
    }));
    const KelmoViewPicture typed = GrabView();
    ASSERT_GT(ChangedPixels(empty, typed), 300) << "the typed polygon does not show";

    // Pressed on the drawn polygon at its top point, dragged right.
    const wxPoint from = PixelOf(view, triangle[2]), to(from.x + 80, from.y);
    Drag(view, from, to, wxMOD_CONTROL | wxMOD_SHIFT, 4);
    auto *points = Holder<KelmoMdlrDllListValsClass>(panel, 2);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->GetLength(), 3);
    for (int i = 0; i < 2; i++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(points->GetPtVec(i)[k], triangle[i][k]) << "point " << i << " moved";
    // The top point follows the pointer: it is drawn under the release.
    const wxPoint now = PixelOf(view, points->GetPtVec(2));
    EXPECT_LE(std::abs(now.x - to.x) + std::abs(now.y - to.y), 3)
        << "the top point is at " << now.x << "," << now.y << ", the pointer at " << to.x << ","
        << to.y;
    const KelmoViewPicture dragged = GrabView();
    KeepScreenshot(dragged, "polygon_point_dragged");
    EXPECT_GT(ChangedPixels(typed, dragged), 300) << "the shown polygon did not change";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(TableDragGuiTest, ACtrlShiftDragMovesAMeasuredArrowAndItsLabel)
{
    ASSERT_TRUE(LoadPlugin(KELMO_MEASURE_PLUGIN));
    // As the program fills it at start-up: where the label glyphs are.
    Frame->SystemProperties().AuxiliaryDir = KELMO_AUXILIARY_DIR;
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_OBJ_MEASURE");
    ASSERT_NE(panel, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const KelmoViewPicture empty = GrabView();
    // The pair (-0.4, 0, 0) - (0.4, 0, 0) typed into the table's first row.
    ASSERT_TRUE(SetTable(panel, 1, 0, [](KelmoMdlrDllListValsClass &Pairs) {
        Pairs.Reset(1, VRN_MDLR_CTLPT_TABLE_EXPR);
        CagdCtlPtStruct pair{};
        pair.PtType = CAGD_PT_E7_TYPE;
        pair.Coords[1] = -0.4;
        pair.Coords[4] = 0.4;
        Pairs.SetCtlPt(0, &pair);
    }));
    const KelmoViewPicture shown = GrabView();
    KeepScreenshot(shown, "measure_arrow_shown");
    ASSERT_GT(ChangedPixels(empty, shown), 200) << "no arrow or label shows";

    // Pressed on the arrow nearest the pair's middle, dragged down and right.
    const double middle[3] = {0.0, 0.0, 0.0};
    const wxPoint from = NearestChange(empty, shown, PixelOf(view, middle));
    ASSERT_GE(from.x, 0);
    const wxPoint to(from.x + 60, from.y + 60);
    Drag(view, from, to, wxMOD_CONTROL | wxMOD_SHIFT, 4);
    auto *pairs = Holder<KelmoMdlrDllListValsClass>(panel, 1);
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->GetLength(), 1);
    const CagdCtlPtStruct *row = pairs->GetCtlPt(0);
    // Orthogonal dragging (on by default) moves the arrow across itself, in
    // its plane: off along y, x and z kept, the length kept.
    EXPECT_NEAR(row->Coords[1], -0.4, 1e-9);
    EXPECT_NEAR(row->Coords[3], 0.0, 1e-9);
    EXPECT_NEAR(row->Coords[4] - row->Coords[1], 0.8, 1e-9) << "the length changed";
    EXPECT_GT(std::fabs(row->Coords[2]), 0.05) << "the arrow did not follow the pointer";
    // It follows the pointer: on the screen it moves along the image of y,
    // about as far as the pointer did (the perspective view shows the end,
    // nearer the eye than the pressed label, moving a little further); it
    // never jumps to wherever the pick under the pointer lands.
    const double start[3] = {-0.4, 0.0, 0.0}, yAxis[3] = {-0.4, 1.0, 0.0};
    const wxPoint was = PixelOf(view, start), now = PixelOf(view, &row->Coords[1]),
                  across = PixelOf(view, yAxis) - was, moved = now - was, pointer = to - from;
    EXPECT_LE(std::hypot(moved.x, moved.y), 1.5 * std::hypot(pointer.x, pointer.y))
        << "the first end went from " << was.x << "," << was.y << " to " << now.x << "," << now.y;
    EXPECT_LE(std::abs(moved.x * across.y - moved.y * across.x),
              6 * std::hypot(across.x, across.y));
    const KelmoViewPicture dragged = GrabView();
    KeepScreenshot(dragged, "measure_arrow_dragged");
    EXPECT_GT(ChangedPixels(shown, dragged), 200) << "the shown arrow and label did not move";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
