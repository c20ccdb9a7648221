// Crv Trans On Srf on the real frame: a Ctrl drag of the controller's "X"
// handle, drawn on a shown plane, moves the shown curve by the uv the
// pointer travelled over the plane, whether the plane is drawn solid or by
// its isolines (where the pointer mostly lies between the lines). Checked by
// the view's pixels where the curve was and where it should now be
// (screenshots kept).
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "attr.h"
#include "cagd.h"
#include "symb.h"
#include "vp.h"

namespace
{

class SrfCrvTransformGuiTest : public KelmoPluginGuiTest
{
  protected:
    // Drags the "X" handle of a diagonal uv curve on a plane drawn solid or
    // as the program draws a new surface (isolines), and checks the pixels.
    void DragTheXHandle(bool Solid, const std::string &Shots);
};

void SrfCrvTransformGuiTest::DragTheXHandle(bool Solid, const std::string &Shots)
{
    ASSERT_TRUE(LoadPlugin(KELMO_SRF_SKETCH_PLUGIN));
    CagdSrfStruct *plane = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    const std::string planeName = AddToScene(VPGenSRFObject(plane), "PL");
    VrnDspDbObjectClass *shown = Frame->Database().GetActiveScene()->GeomRoot->Children.back();
    if (Solid) {
        shown->OglProps.Edit().DrwSolid.Value = 1;
        shown->DrawState.LstNeedsUpd = true;
    }
    ASSERT_EQ(shown->OglProps->DrwSolid.GetValue(), Solid);
    // The uv diagonal (0.4, 0.4) - (0.6, 0.6) as a curve on the plane: its
    // twin in 656 and the plane's name, as projection leaves them. A diagonal
    // keeps the curve off the controller's box, which is drawn on its bbox.
    CagdCrvStruct *uv = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(2, 2, uv->KnotVector);
    uv->Points[1][0] = uv->Points[2][0] = 0.4;
    uv->Points[1][1] = uv->Points[2][1] = 0.6;
    VPObjectStruct *curve = VPGenCRVObject(SymbComposeSrfCrv(plane, uv, 0, 0.0));
    VPObjectStruct *uvObj = VPGenCRVObject(uv);
    AttrIDSetObjectStrAttrib(uvObj, 565, "uv");
    AttrIDSetObjectObjAttrib(curve, 656, uvObj, FALSE);
    VrnDspSetObjParamString(curve, planeName.c_str(), false);
    const std::string curveName = AddToScene(curve, "SQ");
    Flush();
    LookDown();

    // Where the view draws the plane's point at (u, v).
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const auto pixel = [&](double U, double V) {
        double p[3];
        CagdSrfEvalToE3(plane, U, V, p);
        return PixelOf(view, p);
    };

    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_SRF_SKTCH_CRV_TRANS");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ChooseObject(panel, 1, curveName.c_str()));
    // A Ctrl click far from every handle first: it makes the view active
    // and settles the plane's selection colour, and must move nothing.
    const wxPoint far = pixel(0.2, 0.2);
    DragAlong(view, {far, pixel(0.3, 0.3)}, wxMOD_CONTROL);
    EXPECT_EQ(Status().find("Translate:"), std::string::npos) << Status();
    const KelmoViewPicture before = GrabView();
    const int width = before.Width, height = before.Height;
    ASSERT_GT(width, 100);
    KeepScreenshot(before, Shots + "_before");

    // Ctrl on the right "X" handle (uv (0.6, 0.5)) dragged by (0.1, -0.1)
    // in uv: the curve should go to (0.5, 0.3) - (0.7, 0.5).
    const wxPoint a = pixel(0.6, 0.5), b = pixel(0.7, 0.4);
    ASSERT_TRUE(a.x > 0 && a.x < width && b.y > 0 && b.y < height) << a.x << "," << b.y;
    Drag(view, a, b, wxMOD_CONTROL, 8);
    const KelmoViewPicture after = GrabView();
    KeepScreenshot(after, Shots + "_moved");

    // The totals since the press, in uv; the pointer lands on whole pixels,
    // so the uv it reaches is good to a pixel (2 / width of the view's 2.x
    // units across is well under 0.005 here).
    EXPECT_NE(Status().find("Translate: U = 0.10, V = -0.10"), std::string::npos) << Status();
    // The moved curve's quarter points (0.55, 0.35), (0.65, 0.45), where
    // nothing was drawn before, and where the controller's left "X" and top
    // "Y" handles were, (0.4, 0.5) and (0.5, 0.6), now empty. None of them is
    // on the input curve, which stays shown until OK, nor on the moved
    // controller.
    for (const auto &uvPoint :
         {std::pair{0.55, 0.35}, std::pair{0.65, 0.45}, std::pair{0.4, 0.5}, std::pair{0.5, 0.6}}) {
        const wxPoint p = pixel(uvPoint.first, uvPoint.second);
        EXPECT_GE(ChangedPixels(before, after, Around(p, 2), 60), 3)
            << "no change at uv " << uvPoint.first << "," << uvPoint.second;
    }
    // Away from the curve and its controller, before and after, the view is
    // as it was.
    for (const auto &uvPoint :
         {std::pair{0.2, 0.8}, std::pair{0.8, 0.8}, std::pair{0.8, 0.2}, std::pair{0.3, 0.5}})
        EXPECT_EQ(ChangedPixels(before, after, Around(pixel(uvPoint.first, uvPoint.second), 2), 60),
                  0)
            << "changed at uv " << uvPoint.first << "," << uvPoint.second;
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(SrfCrvTransformGuiTest, ACtrlDragOfTheXHandleMovesTheShownCurveByTheUVTravelled)
{
    DragTheXHandle(true, "srf_crv_transform");
}

TEST_F(SrfCrvTransformGuiTest, ACtrlDragOnASurfaceDrawnByItsIsolinesMovesTheCurveAsWell)
{
    DragTheXHandle(false, "srf_crv_transform_isolines");
}

} // namespace
