// The B-spline constructor on the real frame: four points typed into its
// table show as a control polygon and a curve in the view, and a Ctrl+Shift
// drag of one point reshapes the curve there (pixels, screenshots kept).
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "cagd.h"

namespace
{

using BsplineDragGuiTest = KelmoPluginGuiTest;

// Four control points at order 4 with open ends make a cubic Bezier arc:
// its points follow from the Bernstein weights alone.
void Cubic(const double P[4][3], double T, double Out[3])
{
    const double s = 1 - T, w[4] = {s * s * s, 3 * T * s * s, 3 * T * T * s, T * T * T};
    for (int k = 0; k < 3; k++)
        Out[k] = w[0] * P[0][k] + w[1] * P[1][k] + w[2] * P[2][k] + w[3] * P[3][k];
}

TEST_F(BsplineDragGuiTest, TypedPointsShowTheirPolygonAndADragReshapesTheCurve)
{
    ASSERT_TRUE(LoadPlugin(KELMO_CURVES_PLUGIN));
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_CRV_BSPLINE");
    ASSERT_NE(panel, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const KelmoViewPicture empty = GrabView();
    ASSERT_FALSE(empty.Rgb.empty());

    double p[4][3] = {{-0.6, -0.3, 0.0}, {-0.2, 0.4, 0.0}, {0.2, -0.4, 0.0}, {0.6, 0.3, 0.0}};
    ASSERT_TRUE(SetTable(panel, 1, -1, [&](KelmoMdlrDllListValsClass &Points) {
        Points.Reset(4, VRN_MDLR_CTLPT_TABLE_EXPR);
        for (int i = 0; i < 4; i++) {
            CagdCtlPtStruct point{};
            point.PtType = CAGD_PT_E3_TYPE;
            for (int k = 0; k < 3; k++)
                point.Coords[k + 1] = p[i][k];
            Points.SetCtlPt(i, &point);
        }
    }));
    const KelmoViewPicture typed = GrabView();
    KeepScreenshot(typed, "bspline_typed");

    // The control polygon: the middle of each leg is drawn; a place off the
    // polygon and the curve is not.
    for (int i = 0; i < 3; i++) {
        const double middle[3] = {(p[i][0] + p[i + 1][0]) / 2, (p[i][1] + p[i + 1][1]) / 2, 0.0};
        EXPECT_GT(ChangedPixels(empty, typed, Around(PixelOf(view, middle), 2)), 0)
            << "leg " << i << " of the control polygon does not show";
    }
    const double off[3] = {0.0, 0.7, 0.0};
    EXPECT_EQ(ChangedPixels(empty, typed, Around(PixelOf(view, off), 2)), 0);
    // The curve: at t = 1/6 it runs well inside the polygon's first leg.
    double before[3];
    Cubic(p, 1.0 / 6, before);
    const wxPoint curveBefore = PixelOf(view, before);
    EXPECT_GT(ChangedPixels(empty, typed, Around(curveBefore, 2)), 0) << "the curve does not show";
    VPObjectStruct *shown = Named("CBSpline");
    ASSERT_NE(shown, nullptr) << "no curve among the shown objects";
    ASSERT_TRUE(VP_IS_CRV_OBJ(shown));
    double at[3];
    CagdCrvEvalToE3(shown->U.Crvs, 1.0 / 6, at);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(at[k], before[k], 1e-9) << k;

    // The second point pressed where it is drawn and dragged up 60 pixels.
    const wxPoint from = PixelOf(view, p[1]), to(from.x, from.y - 60);
    Drag(view, from, to, wxMOD_CONTROL | wxMOD_SHIFT, 4);

    auto *points = Holder<KelmoMdlrDllListValsClass>(panel, 1);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->GetLength(), 4);
    for (int i : {0, 2, 3})
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(points->GetCtlPt(i)->Coords[k + 1], p[i][k]) << "point " << i << " moved";
    for (int k = 0; k < 3; k++)
        p[1][k] = points->GetCtlPt(1)->Coords[k + 1];
    const wxPoint now = PixelOf(view, p[1]);
    EXPECT_LE(std::abs(now.x - to.x) + std::abs(now.y - to.y), 3)
        << "the point is drawn at " << now.x << "," << now.y << ", the pointer is at " << to.x
        << "," << to.y;

    const KelmoViewPicture dragged = GrabView();
    KeepScreenshot(dragged, "bspline_dragged");
    // The shown curve is the cubic of the moved points, drawn at its new
    // place and no longer at its old one.
    shown = Named("CBSpline");
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(VP_IS_CRV_OBJ(shown));
    double after[3];
    Cubic(p, 1.0 / 6, after);
    CagdCrvEvalToE3(shown->U.Crvs, 1.0 / 6, at);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(at[k], after[k], 1e-9) << k;
    const wxPoint curveAfter = PixelOf(view, after);
    ASSERT_GT(std::hypot(curveAfter.x - curveBefore.x, curveAfter.y - curveBefore.y), 10.0)
        << "the drag moved the curve too little to tell by pixels";
    EXPECT_GT(ChangedPixels(empty, dragged, Around(curveAfter, 2)), 0)
        << "the moved curve does not show";
    EXPECT_EQ(ChangedPixels(empty, dragged, Around(curveBefore, 1)), 0)
        << "the old curve still shows";

    Press(panel, VRN_MDLR_EVENT_OK);
    shown = Named("CBSpline");
    ASSERT_NE(shown, nullptr) << "Ok kept no curve";
    CagdCrvEvalToE3(shown->U.Crvs, 1.0 / 6, at);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(at[k], after[k], 1e-9) << k;
    // The kept curve is drawn without its control polygon: the outer legs'
    // middles are back to the empty view, the curve stays.
    const KelmoViewPicture kept = GrabView();
    KeepScreenshot(kept, "bspline_kept");
    EXPECT_GT(ChangedPixels(empty, kept, Around(curveAfter, 2)), 0)
        << "the kept curve does not show";
    for (int i : {0, 2}) {
        const double middle[3] = {(p[i][0] + p[i + 1][0]) / 2, (p[i][1] + p[i + 1][1]) / 2, 0.0};
        EXPECT_EQ(ChangedPixels(empty, kept, Around(PixelOf(view, middle), 1)), 0)
            << "leg " << i << " of the control polygon still shows";
    }
}

} // namespace
