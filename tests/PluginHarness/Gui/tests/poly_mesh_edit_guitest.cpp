// Poly Mesh Edit on the real frame, checked by the view's pixels: a Ctrl drag
// on a shown sheet raises a bump under the pointer, and a Ctrl stroke down
// the middle of a shown box takes one side's lines out of the view.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspCameraParams.h"
#include "VrnMdlrViewServices.h"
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
    // The view looks at the origin from Eye, z up, orthographic, and sees
    // about two units across.
    void LookFrom(double X, double Y, double Z)
    {
        VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
        camera.EyePos[0] = X, camera.EyePos[1] = Y, camera.EyePos[2] = Z;
        camera.LookAt[0] = camera.LookAt[1] = camera.LookAt[2] = 0.0;
        camera.UpVec[0] = camera.UpVec[1] = 0.0, camera.UpVec[2] = 1.0;
        camera.Perspective = 0;
        camera.NearClip = -10;
        camera.FarClip = 50;
        VrnMdlrSetCrntViewCameraProps(nullptr, &camera);
        Flush();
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
    // A pixel of the grabbed view (x right, y down).
    static const unsigned char *At(const std::vector<unsigned char> &Pixels, int Width, int Height,
                                   int X, int Y)
    {
        return &Pixels[(static_cast<size_t>(Height - 1 - Y) * Width + X) * 3];
    }
    static bool Differs(const unsigned char *A, const unsigned char *B)
    {
        return std::abs(A[0] - B[0]) + std::abs(A[1] - B[1]) + std::abs(A[2] - B[2]) > 24;
    }
    // Pixels of the rectangle [X0, X1) x [Y0, Y1) that differ between A and B.
    static int ChangedIn(const std::vector<unsigned char> &A, const std::vector<unsigned char> &B,
                         int Width, int Height, int X0, int Y0, int X1, int Y1)
    {
        int changed = 0;
        // The view's frame (its colour marks the active view) is left out.
        for (int y = std::max(Y0, kFrame); y < std::min(Y1, Height - kFrame); y++)
            for (int x = std::max(X0, kFrame); x < std::min(X1, Width - kFrame); x++)
                changed += Differs(At(A, Width, Height, x, y), At(B, Width, Height, x, y)) ? 1 : 0;
        return changed;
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
    int width = 0, height = 0;
    const std::vector<unsigned char> flat = ViewPixels(&width, &height);
    ASSERT_GT(width, 100);

    // Pressed at the sheet's centre with Ctrl, dragged up the screen.
    const double centre[3] = {0.0, 0.0, 0.0};
    const wxPoint press = PixelOf(view, centre), to(press.x, press.y - 80);
    ASSERT_TRUE(press.x > 0 && press.x < width && press.y > 0 && press.y < height);
    SendMouse(view, wxEVT_MOTION, press, false, true, false);
    SendMouse(view, wxEVT_LEFT_DOWN, press, true, true, false);
    for (int step = 1; step <= 4; step++)
        SendMouse(view, wxEVT_MOTION, wxPoint(press.x, press.y - 20 * step), true, true, false);
    SendMouse(view, wxEVT_LEFT_UP, to, false, true, false);
    const std::vector<unsigned char> bumped = ViewPixels(&width, &height);
    KeepScreenshot(bumped, width, height, "poly_mesh_edit_bump");

    // The sheet rose under the press, and the view shows it there.
    EXPECT_GT(HighestShown(input), 0.1) << "the sheet was not pulled up";
    const int near = ChangedIn(flat, bumped, width, height, press.x - 60, press.y - 100,
                               press.x + 60, press.y + 40);
    EXPECT_GT(near, 300) << "no bump shows under the pointer";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(PolyMeshEditGuiTest, ACtrlStrokeDownAShownBoxCutsOneSideAway)
{
    ASSERT_TRUE(LoadPlugin(KELMO_POLY_MESH_EDIT_PLUGIN));
    LookFrom(3.0, -4.0, 2.5);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    int width = 0, height = 0;
    const std::vector<unsigned char> empty = ViewPixels(&width, &height);
    const double corner[3] = {-0.5, -0.5, -0.5};
    VrnDspDbObjectClass *box = Insert(PrimGenBOXObject(corner, 1.0, 1.0, 1.0), "BOX");
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_POLY_MESH_EDIT");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ChooseObject(panel, 1, box->KernelObj->ObjName));
    ASSERT_TRUE(ChooseItem(panel, kModeSelection, kClipMode));
    const std::vector<unsigned char> whole = ViewPixels(&width, &height);
    ASSERT_GT(width, 100);
    KeepScreenshot(whole, width, height, "poly_mesh_edit_before_cut");
    const double centre[3] = {0.0, 0.0, 0.0};
    const int middle = PixelOf(view, centre).x;
    // The box's own pixels either side of the stroke (the cap it leaves lies
    // near the stroke, so a band around it is left out).
    const int band = width / 20;
    const int leftBefore = ChangedIn(empty, whole, width, height, 0, 0, middle - band, height);
    const int rightBefore = ChangedIn(empty, whole, width, height, middle + band, 0, width, height);
    ASSERT_GT(leftBefore, 200) << "the box does not show";
    ASSERT_GT(rightBefore, 200);

    // The stroke runs from above the window to below it, through the box.
    for (int step = 0; step <= 10; step++)
        SendMouse(view, step == 0 ? wxEVT_LEFT_DOWN : wxEVT_MOTION,
                  wxPoint(middle, -height / 2 + step * 2 * height / 10), true, true, false);
    SendMouse(view, wxEVT_LEFT_UP, wxPoint(middle, height + height / 2), false, true, false);
    const std::vector<unsigned char> cut = ViewPixels(&width, &height);
    KeepScreenshot(cut, width, height, "poly_mesh_edit_cut");
    const int leftAfter = ChangedIn(empty, cut, width, height, 0, 0, middle - band, height);
    const int rightAfter = ChangedIn(empty, cut, width, height, middle + band, 0, width, height);

    // One side shows background where the box was; the other keeps it.
    const int gone = std::min(leftAfter * 100 / leftBefore, rightAfter * 100 / rightBefore);
    const int kept = std::max(leftAfter * 100 / leftBefore, rightAfter * 100 / rightBefore);
    EXPECT_LT(gone, 20) << "left " << leftBefore << " -> " << leftAfter << ", right "
                        << rightBefore << " -> " << rightAfter << "; " << Status();
    EXPECT_GT(kept, 70);
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
