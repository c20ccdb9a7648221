// Poly Mesh Edit on the real frame, checked by the view's pixels: a Ctrl drag
// on a shown sheet raises a bump under the pointer, and a Ctrl stroke down
// the middle of a shown box takes one side's lines out of the view.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "prim.h"
#include "vp.h"

namespace
{

constexpr int kModeSelection = 2;
constexpr int kClipMode = 0;
constexpr int kFrame = 4;

class PolyMeshEditGuiTest : public KelmoPluginGuiTest
{
  protected:
    VrnDspDbObjectClass *Insert(VPObjectStruct *Object, const char *Name)
    {
        VPSetObjectName(Object, Name);
        auto *object =
            new VrnDspDbObjectClass(Object, kVrnDspDbKindGeometry, nullptr, false, false);
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry,
                                       Frame->Database().GetActiveScene(), -1);
        Flush();
        return object;
    }
    // The view looks at the origin from (X, Y, Z), z up, orthographic, and
    // sees about two units across.
    void LookFrom(double X, double Y, double Z)
    {
        const double eye[3] = {X, Y, Z}, up[3] = {0, 0, 1};
        LookAtOrigin(eye, up);
    }
    // The highest point of the shown geometry (scene objects and the
    // function's temporary ones) other than Except.
    double HighestShown(const VrnDspDbObjectClass *Except) const
    {
        double top = -1e30;
        const auto scan = [&](const VrnDspDbObjectClass *Object) {
            if (Object == nullptr || Object == Except || Object->KernelObj == nullptr ||
                !VP_IS_POLY_OBJ(Object->KernelObj))
                return;
            for (const VPPolygonStruct *pl = Object->KernelObj->U.Pl; pl != nullptr; pl = pl->Pnext) {
                const VPVertexStruct *v = pl->PVertex;
                do {
                    top = std::max(top, v->Coord[2]);
                    v = v->Pnext;
                } while (v != nullptr && v != pl->PVertex);
            }
        };
        for (VrnDspDbObjectClass *child : Frame->Database().GetActiveScene()->GeomRoot->Children)
            scan(child);
        for (const auto &object : Frame->Database().TempDisplayObjects)
            scan(object.get());
        return top;
    }
    // Pixels of the rectangle [X0, X1) x [Y0, Y1) that differ between A and
    // B, the view's frame (its colour marks the active view) left out.
    static int ChangedIn(const KelmoViewPicture &A, const KelmoViewPicture &B, int X0, int Y0,
                         int X1, int Y1)
    {
        return ChangedPixels(
            A, B, wxRect(wxPoint(X0, Y0), wxPoint(X1 - 1, Y1 - 1)).Intersect(A.Inside(kFrame)));
    }
};

TEST_F(PolyMeshEditGuiTest, ACtrlDragOnAShownSheetRaisesABumpUnderThePointer)
{
    ASSERT_TRUE(LoadPlugin(KELMO_POLY_MESH_EDIT_PLUGIN));
    const std::string file = std::string(KELMO_POLY_MESH_EDIT_DATA) + "/Sheet.vtd";
    const char *files[] = {file.c_str()};
    VPObjectStruct *sheet = VPGetDataFiles(files, 1, FALSE, FALSE);
    ASSERT_NE(sheet, nullptr);
    VrnDspDbObjectClass *input = Insert(sheet, "SHEET");
    LookFrom(0.0, -3.0, 2.0);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_POLY_MESH_EDIT");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ChooseObject(panel, 1, input->KernelObj->ObjName));
    SetControl(panel, 3, 0.5); // the zone
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const KelmoViewPicture flat = GrabView();
    const int width = flat.Width, height = flat.Height;
    ASSERT_GT(width, 100);

    // Pressed at the sheet's centre with Ctrl, dragged up the screen.
    const double centre[3] = {0.0, 0.0, 0.0};
    const wxPoint press = PixelOf(view, centre), to(press.x, press.y - 80);
    ASSERT_TRUE(press.x > 0 && press.x < width && press.y > 0 && press.y < height);
    Drag(view, press, to, wxMOD_CONTROL, 4);
    const KelmoViewPicture bumped = GrabView();
    KeepScreenshot(bumped, "poly_mesh_edit_bump");

    // The sheet rose under the press, and the view shows it there.
    EXPECT_GT(HighestShown(input), 0.1) << "the sheet was not pulled up";
    const int near =
        ChangedIn(flat, bumped, press.x - 60, press.y - 100, press.x + 60, press.y + 40);
    EXPECT_GT(near, 300) << "no bump shows under the pointer";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(PolyMeshEditGuiTest, ACtrlStrokeDownAShownBoxCutsOneSideAway)
{
    ASSERT_TRUE(LoadPlugin(KELMO_POLY_MESH_EDIT_PLUGIN));
    LookFrom(3.0, -4.0, 2.5);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const KelmoViewPicture empty = GrabView();
    const int width = empty.Width, height = empty.Height;
    const double corner[3] = {-0.5, -0.5, -0.5};
    VrnDspDbObjectClass *box = Insert(PrimGenBOXObject(corner, 1.0, 1.0, 1.0), "BOX");
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_POLY_MESH_EDIT");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ChooseObject(panel, 1, box->KernelObj->ObjName));
    ASSERT_TRUE(ChooseItem(panel, kModeSelection, kClipMode));
    const KelmoViewPicture whole = GrabView();
    ASSERT_GT(width, 100);
    KeepScreenshot(whole, "poly_mesh_edit_before_cut");
    const double centre[3] = {0.0, 0.0, 0.0};
    const int middle = PixelOf(view, centre).x;
    // The box's own pixels either side of the stroke (the cap it leaves lies
    // near the stroke, so a band around it is left out).
    const int band = width / 20;
    const int leftBefore = ChangedIn(empty, whole, 0, 0, middle - band, height);
    const int rightBefore = ChangedIn(empty, whole, middle + band, 0, width, height);
    ASSERT_GT(leftBefore, 200) << "the box does not show";
    ASSERT_GT(rightBefore, 200);

    // The stroke runs from above the window to below it, through the box.
    for (int step = 0; step <= 10; step++)
        SendMouse(view, step == 0 ? wxEVT_LEFT_DOWN : wxEVT_MOTION,
                  wxPoint(middle, -height / 2 + step * 2 * height / 10), true, true, false);
    SendMouse(view, wxEVT_LEFT_UP, wxPoint(middle, height + height / 2), false, true, false);
    const KelmoViewPicture cut = GrabView();
    KeepScreenshot(cut, "poly_mesh_edit_cut");
    const int leftAfter = ChangedIn(empty, cut, 0, 0, middle - band, height);
    const int rightAfter = ChangedIn(empty, cut, middle + band, 0, width, height);

    // One side shows background where the box was; the other keeps it.
    const int gone = std::min(leftAfter * 100 / leftBefore, rightAfter * 100 / rightBefore);
    const int kept = std::max(leftAfter * 100 / leftBefore, rightAfter * 100 / rightBefore);
    EXPECT_LT(gone, 20) << "left " << leftBefore << " -> " << leftAfter << ", right "
                        << rightBefore << " -> " << rightAfter << "; " << Status();
    EXPECT_GT(kept, 70);
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
