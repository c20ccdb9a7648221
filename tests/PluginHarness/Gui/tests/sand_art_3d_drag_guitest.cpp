// Sand Art 3D on the real frame, checked by the view's pixels: a sphere
// picked in the panel is hidden and its remeshed copy shown in its place,
// and a Ctrl drag pours sand onto its top under the pointer, raising the
// copy there only.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "prim.h"
#include "vp.h"

namespace
{

constexpr int kFrame = 4;
// The panel's controls used here.
constexpr int kEdgeLength = 1, kInitialObject = 2, kParams = 9;

// The smallest box holding every pixel that differs between A and B inside
// the view's frame; empty when none does.
wxRect ChangedBox(const KelmoViewPicture &A, const KelmoViewPicture &B)
{
    wxRect box;
    const wxRect inside = A.Inside(kFrame);
    for (int y = inside.y; y <= inside.GetBottom(); y++)
        for (int x = inside.x; x <= inside.GetRight(); x++)
            if (ChangedPixels(A, B, wxRect(x, y, 1, 1)) > 0)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

class SandArt3DGuiTest : public KelmoPluginGuiTest
{
  protected:
    // The highest point of the shown polygon geometry, scene and temporary.
    double HighestShown() const
    {
        double top = -1e30;
        const auto scan = [&](const VrnDspDbObjectClass *Object) {
            if (Object == nullptr || Object->KernelObj == nullptr || !VP_IS_POLY_OBJ(Object->KernelObj))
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
            if (child->IsVisible())
                scan(child);
        for (const auto &object : Frame->Database().TempDisplayObjects)
            scan(object.get());
        return top;
    }
};

TEST_F(SandArt3DGuiTest, APickedSphereShowsItsCopyAndACtrlDragRaisesItUnderThePointer)
{
    ASSERT_TRUE(LoadPlugin(KELMO_SAND_ART_3D_PLUGIN));
    // As the program fills it at start-up: where the masks and the cursors are.
    Frame->SystemProperties().AuxiliaryDir = KELMO_AUXILIARY_DIR;
    const double eye[3] = {0, -3, 2}, up[3] = {0, 0, 1};
    LookAtOrigin(eye, up);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const KelmoViewPicture empty = GrabView();
    const double centre[3] = {0, 0, 0};
    const std::string sphere = AddToScene(PrimGenSPHEREObject(centre, 0.8), "Ball");
    const KelmoViewPicture shown = GrabView();
    const wxRect ball = ChangedBox(empty, shown);
    ASSERT_GT(ball.width, 50) << "the sphere is not drawn";

    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_SAND_ART_3D");
    ASSERT_NE(panel, nullptr);
    SetControl(panel, kEdgeLength, 0.1);
    ASSERT_TRUE(ChooseObject(panel, kInitialObject, sphere.c_str()));
    VrnDspDbObjectClass *input = Frame->Database().FindObjectByName(sphere.c_str(), true, false, false);
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->IsVisible()) << "the picked sphere stays shown";
    // The copy stands where the sphere stood: the same outline on the screen.
    const KelmoViewPicture copy = GrabView();
    KeepScreenshot(copy, "sandart3d_sphere_copy");
    const wxRect copied = ChangedBox(empty, copy);
    EXPECT_NEAR(copied.x, ball.x, 4);
    EXPECT_NEAR(copied.y, ball.y, 4);
    EXPECT_NEAR(copied.GetRight(), ball.GetRight(), 4);
    EXPECT_NEAR(copied.GetBottom(), ball.GetBottom(), 4);
    const double top = HighestShown();
    EXPECT_NEAR(top, 0.8, 0.05);

    // Masks twenty times as high, so that one drop shows. The pointer's ray
    // meets z = 0 at (0.2, 0.1): sand falls there onto the sphere's top.
    SetPoint(panel, kParams, 1, top + 1, 20);
    const double below[3] = {0.2, 0.1, 0}, onTop[3] = {0.2, 0.1, std::sqrt(0.64 - 0.05)};
    const wxPoint press = PixelOf(view, below), to(press.x + 4, press.y);
    Drag(view, press, to, wxMOD_CONTROL, 2);
    Flush();
    const KelmoViewPicture poured = GrabView();
    KeepScreenshot(poured, "sandart3d_sphere_poured");
    EXPECT_GT(HighestShown(), top + 0.05) << "no sand was poured";
    // The wires moved where the sand fell, not on the sphere's far side.
    EXPECT_GT(ChangedPixels(copy, poured, Around(PixelOf(view, onTop), 40)), 100)
        << "no bump shows under the pointer";
    const double far[3] = {-0.55, -0.3, -0.45};
    EXPECT_LT(ChangedPixels(copy, poured, Around(PixelOf(view, far), 20)), 5);
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
