// The texture painter on the real frame, checked by the view's pixels: a Ctrl
// drag over the painted copy of a shown plane turns the pixels under the
// stroke to the mask colour and leaves the rest of the plane as it was.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspCameraParams.h"
#include "VrnMdlrViewServices.h"
#include "cagd.h"
#include "vp.h"

namespace
{

class PaintOnSrfGuiTest : public KelmoPluginGuiTest
{
  protected:
    // The view looks down at the origin along -z, y up, orthographic.
    void LookDown()
    {
        VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
        camera.EyePos[0] = 0, camera.EyePos[1] = 0, camera.EyePos[2] = 5;
        camera.LookAt[0] = camera.LookAt[1] = camera.LookAt[2] = 0.0;
        camera.UpVec[0] = 0, camera.UpVec[1] = 1, camera.UpVec[2] = 0;
        camera.Perspective = 0;
        camera.NearClip = -10;
        camera.FarClip = 50;
        VrnMdlrSetCrntViewCameraProps(nullptr, &camera);
        Flush();
    }
    // A pixel of the grabbed view (x right, y down).
    static const unsigned char *At(const std::vector<unsigned char> &Pixels, int Width, int Height,
                                   wxPoint P)
    {
        return &Pixels[(static_cast<size_t>(Height - 1 - P.y) * Width + P.x) * 3];
    }
    static int Brightness(const unsigned char *P) { return P[0] + P[1] + P[2]; }
};

TEST_F(PaintOnSrfGuiTest, ACtrlDragPaintsTheMaskColourUnderTheStrokeOnly)
{
    ASSERT_TRUE(LoadPlugin(KELMO_PAINT_ON_SRF_PLUGIN));
    // As the program fills it at start-up: where the brush masks are.
    Frame->SystemProperties().AuxiliaryDir = KELMO_AUXILIARY_DIR;
    const std::string name = AddToScene(VPGenSRFObject(CagdPrimPlaneSrf(-1, -1, 1, 1, 0)), "CANVAS");
    Flush();
    LookDown();
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_PAINT_ON_SRF");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ChooseObject(panel, 1, name.c_str()));
    // The painted copy is shown in the input's place; drawn solid, as its
    // properties set so, since a texture shows on faces only.
    ASSERT_EQ(Frame->Database().TempDisplayObjects.size(), 1u);
    VrnDspDbObjectClass *copy = Frame->Database().TempDisplayObjects.front().get();
    copy->OglProps.DrwSolid.Value = 1;
    copy->OglProps.LstNeedsUpd.Value = 1;
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    int width = 0, height = 0;
    const std::vector<unsigned char> before = ViewPixels(&width, &height);
    ASSERT_GT(width, 100);
    KeepScreenshot(before, width, height, "paint_on_srf_before");

    // A Ctrl stroke along y = 0 from x = -0.5 to x = 0.5.
    const double from[3] = {-0.5, 0, 0}, to[3] = {0.5, 0, 0};
    const wxPoint a = PixelOf(view, from), b = PixelOf(view, to);
    ASSERT_TRUE(a.x > 0 && b.x < width && a.y > 0 && a.y < height) << a.x << "," << b.x;
    SendMouse(view, wxEVT_MOTION, a, false, true, false);
    SendMouse(view, wxEVT_LEFT_DOWN, a, true, true, false);
    for (int step = 1; step <= 10; step++)
        SendMouse(view, wxEVT_MOTION, wxPoint(a.x + (b.x - a.x) * step / 10, a.y), true, true, false);
    SendMouse(view, wxEVT_LEFT_UP, b, false, true, false);
    const std::vector<unsigned char> after = ViewPixels(&width, &height);
    KeepScreenshot(after, width, height, "paint_on_srf_stroke");

    // Along the stroke the plane is now dark (black mask on a white texture),
    // where before it was the lit white face. Rows 3 pixels off the stroke's
    // middle (still inside the brush, which is about 9 pixels wide here) miss
    // the axis drawn along y = 0; the isolines crossing the stroke are drawn
    // over it, so a few columns stay light.
    for (int dy : {-3, 3}) {
        int darkened = 0, columns = 0;
        for (int x = a.x + 4; x <= b.x - 4; x++, columns++) {
            const wxPoint p(x, a.y + dy);
            if (Brightness(At(after, width, height, p)) < 120 &&
                Brightness(At(before, width, height, p)) > 600)
                darkened++;
        }
        EXPECT_GT(darkened, columns * 9 / 10) << "the stroke does not show in the mask colour, row " << dy;
    }
    // Well off the stroke (a quarter of the plane above and below, beyond its
    // ends) the plane is as it was.
    const double off[][3] = {{0, 0.5, 0}, {0, -0.5, 0}, {-0.8, 0, 0}, {0.8, 0, 0}};
    for (const auto &point : off) {
        const wxPoint p = PixelOf(view, point);
        const unsigned char *was = At(before, width, height, p), *is = At(after, width, height, p);
        EXPECT_LE(std::abs(was[0] - is[0]) + std::abs(was[1] - is[1]) + std::abs(was[2] - is[2]), 24)
            << point[0] << "," << point[1];
        EXPECT_GT(Brightness(is), 300) << point[0] << "," << point[1];
    }
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
