// The centre-and-radius circle on the real frame: a Ctrl+Shift drag of its
// shown centre moves the centre to the pointer and the preview circle with
// it (the function's data, the shown curve and the view's pixels;
// screenshots kept).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "cagd.h"

namespace
{

class CircleCentreDragGuiTest : public KelmoPluginGuiTest
{
  protected:
    // The point of the circle about Centre at Angle (radians).
    static void OnCircle(const double Centre[3], double Radius, double Angle, double Out[3])
    {
        Out[0] = Centre[0] + Radius * std::cos(Angle);
        Out[1] = Centre[1] + Radius * std::sin(Angle);
        Out[2] = Centre[2];
    }
    // The largest departure of the curve from the circle about Centre, sampled.
    static double OffCircle(const CagdCrvStruct *Crv, const double Centre[3], double Radius)
    {
        double t0 = 0, t1 = 1, worst = 0;
        CagdCrvDomain(Crv, &t0, &t1);
        for (int i = 0; i <= 400; i++) {
            double p[3];
            CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * i / 400.0, p);
            worst =
                std::max({worst, std::fabs(std::hypot(p[0] - Centre[0], p[1] - Centre[1]) - Radius),
                          std::fabs(p[2] - Centre[2])});
        }
        return worst;
    }
};

TEST_F(CircleCentreDragGuiTest, CtrlShiftDragOfTheCentreMovesItToThePointerAndThePreviewWithIt)
{
    ASSERT_TRUE(LoadPlugin(KELMO_CONICS_PLUGIN));
    LookDown();
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    // The view before the panel opens, to tell what the function draws.
    const KelmoViewPicture empty = GrabView();
    ASSERT_GT(empty.Width, 100);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_CRV_CNTR_RAD_CIRCLE");
    ASSERT_NE(panel, nullptr);
    const char *name = "DRAGGED";
    SetControl(panel, 0, name);
    const double radius = 0.25;
    double centre[3] = {-0.3, -0.1, 0.0};
    SetControl(panel, 2, radius);
    SetPoint(panel, 1, centre[0], centre[1], centre[2]);
    const VPObjectStruct *shown = Named(name);
    ASSERT_NE(shown, nullptr) << Status();
    ASSERT_TRUE(VP_IS_CRV_OBJ(shown));
    EXPECT_LT(OffCircle(shown->U.Crvs, centre, radius), 2e-3);
    const KelmoViewPicture before = GrabView();
    KeepScreenshot(before, "circle_centre_before");

    // Ctrl+Shift pressed on the shown centre, dragged 150 pixels right and
    // 80 up in steps, let go there.
    const wxPoint from = PixelOf(view, centre), to(from.x + 150, from.y - 80);
    ASSERT_TRUE(to.x > 0 && to.x < empty.Width && to.y > 0 && to.y < empty.Height);
    Drag(view, from, to, wxMOD_CONTROL | wxMOD_SHIFT, 5);

    // The centre is where the pointer was let go, in the circle's plane;
    // the radius is kept.
    const double *moved = Holder<double>(panel, 1);
    ASSERT_NE(moved, nullptr);
    const wxPoint drawnAt = PixelOf(view, moved);
    EXPECT_LE(std::abs(drawnAt.x - to.x) + std::abs(drawnAt.y - to.y), 2)
        << "the centre is drawn at " << drawnAt.x << "," << drawnAt.y << ", the pointer is at "
        << to.x << "," << to.y;
    EXPECT_EQ(moved[2], 0.0) << "the centre left the circle's plane";
    // 150 by 80 pixels is far more than the radius: the circle moved clear.
    ASSERT_GT(std::hypot(moved[0] - centre[0], moved[1] - centre[1]), 2.5 * radius)
        << "the drag moved the centre too little to tell by pixels";
    ASSERT_NE(Holder<double>(panel, 2), nullptr);
    EXPECT_EQ(*Holder<double>(panel, 2), radius);

    // The shown curve is the circle about the new centre.
    shown = Named(name);
    ASSERT_NE(shown, nullptr) << Status();
    ASSERT_TRUE(VP_IS_CRV_OBJ(shown));
    EXPECT_LT(OffCircle(shown->U.Crvs, moved, radius), 2e-3);

    const KelmoViewPicture after = GrabView();
    KeepScreenshot(after, "circle_centre_dragged");
    // In the view, every eighth of a turn about both centres: the old
    // circle was drawn and is gone, the new one is drawn (the two circles
    // lie apart, so no place is on both).
    for (int k = 0; k < 8; k++) {
        const double angle = k * M_PI / 4;
        double oldPt[3], newPt[3];
        OnCircle(centre, radius, angle, oldPt);
        OnCircle(moved, radius, angle, newPt);
        EXPECT_GT(ChangedPixels(empty, before, Around(PixelOf(view, oldPt), 2)), 0)
            << "the typed circle does not show at " << k << "/8 turn";
        EXPECT_EQ(ChangedPixels(empty, after, Around(PixelOf(view, oldPt), 1)), 0)
            << "the old circle still shows at " << k << "/8 turn";
        EXPECT_GT(ChangedPixels(empty, after, Around(PixelOf(view, newPt), 2)), 0)
            << "the moved circle does not show at " << k << "/8 turn";
    }
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
