// The texture painter on the real frame, checked by the view's pixels: a Ctrl
// drag over the painted copy of a shown plane turns the pixels under the
// stroke to the mask colour and leaves the rest of the plane as it was. The
// copy shows its texture by itself; a stroke also paints while the user
// shows the copy by its isolines, where the pointer is mostly between lines.
#include <string>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "cagd.h"
#include "vp.h"

namespace
{

class PaintOnSrfGuiTest : public KelmoPluginGuiTest
{
  protected:
    static int Brightness(const unsigned char *P) { return P[0] + P[1] + P[2]; }
    // Strokes the copy of a plane, shown as the painter shows it or (Isolines)
    // switched to its isolines for the stroke and back to solid to look, and
    // checks the pixels.
    void StrokeAndLook(bool Isolines, const std::string &Shots);
};

void PaintOnSrfGuiTest::StrokeAndLook(bool Isolines, const std::string &Shots)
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
    // The painted copy is shown in the input's place, drawn solid by the
    // painter itself: a texture shows on faces only.
    ASSERT_EQ(Frame->Database().TempDisplayObjects.size(), 1u);
    VrnDspDbObjectClass *copy = Frame->Database().TempDisplayObjects.front().get();
    ASSERT_TRUE(copy->OglProps->DrwSolid.GetValue());
    ASSERT_TRUE(copy->OglProps->DrwPgns.GetValue());
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const KelmoViewPicture before = GrabView();
    const int width = before.Width, height = before.Height;
    ASSERT_GT(width, 100);
    KeepScreenshot(before, Shots + "_before");
    const auto drawSolid = [&](bool Solid) {
        copy->OglProps.Edit().DrwSolid.Value = Solid;
        copy->DrawState.LstNeedsUpd = true;
        Flush();
    };
    if (Isolines)
        drawSolid(false);

    // A Ctrl stroke along y = 0 from x = -0.5 to x = 0.5.
    const double from[3] = {-0.5, 0, 0}, to[3] = {0.5, 0, 0};
    const wxPoint a = PixelOf(view, from), b = PixelOf(view, to);
    ASSERT_TRUE(a.x > 0 && b.x < width && a.y > 0 && a.y < height) << a.x << "," << b.x;
    Drag(view, a, b, wxMOD_CONTROL, 10);
    if (Isolines) {
        KeepScreenshot(GrabView(), Shots + "_as_isolines");
        drawSolid(true);
    }
    const KelmoViewPicture after = GrabView();
    KeepScreenshot(after, Shots + "_stroke");

    // Along the stroke the plane is now dark (black mask on a white texture),
    // where before it was the lit white face. Rows 3 pixels off the stroke's
    // middle (still inside the brush, which is about 9 pixels wide here) miss
    // the axis drawn along y = 0; the isolines crossing the stroke are drawn
    // over it, so a few columns stay light.
    for (int dy : {-3, 3}) {
        int darkened = 0, columns = 0;
        for (int x = a.x + 4; x <= b.x - 4; x++, columns++) {
            const wxPoint p(x, a.y + dy);
            if (Brightness(after.At(p.x, p.y)) < 120 && Brightness(before.At(p.x, p.y)) > 600)
                darkened++;
        }
        EXPECT_GT(darkened, columns * 9 / 10) << "the stroke does not show in the mask colour, row " << dy;
    }
    // Well off the stroke (a quarter of the plane above and below, beyond its
    // ends) the plane is as it was.
    const double off[][3] = {{0, 0.5, 0}, {0, -0.5, 0}, {-0.8, 0, 0}, {0.8, 0, 0}};
    for (const auto &point : off) {
        const wxPoint p = PixelOf(view, point);
        EXPECT_EQ(ChangedPixels(before, after, Around(p, 0)), 0) << point[0] << "," << point[1];
        EXPECT_GT(Brightness(after.At(p.x, p.y)), 300) << point[0] << "," << point[1];
    }
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(PaintOnSrfGuiTest, ACtrlDragPaintsTheMaskColourUnderTheStrokeOnly)
{
    StrokeAndLook(false, "paint_on_srf");
}

TEST_F(PaintOnSrfGuiTest, AStrokeOverTheCopyShownByItsIsolinesPaintsAsWell)
{
    StrokeAndLook(true, "paint_on_srf_isolines");
}

} // namespace
