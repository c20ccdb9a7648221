// MR Curve Edit on the real frame: its control points are drawn at the
// scene's default point size times the panel's point-size control.
#include <string>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrParamValues.h"
#include "VrnDspSpin.h"

namespace
{

using MRPointSizeTest = KelmoPluginGuiTest;

// Runs the whole path twice, from the size typed in the panel to the size on each drawn point, so
// a point that ignores either factor fails.
TEST_F(MRPointSizeTest, ControlPointsAreDrawnAtTheDefaultPointSizeTimesThePanels)
{
    ASSERT_TRUE(LoadPlugin(KELMO_MR_CRVS_PLUGIN));
    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    const double scale = 0.25;
    scene->OglProps.Edit().PtSize.Value = scale;
    CagdCrvStruct *crv = BspPeriodicCrvNew(5, 3, FALSE, CAGD_PT_E3_TYPE);
    // Open end knots make the curve start and end at its first and last control points: 5 points
    // of order 3 take 8 knots.
    BspKnotUniformOpen(5, 3, crv->KnotVector);
    // Points[1] and Points[2] hold x and y, as slot 0 is for the weight; x runs from -0.8 to 0.8
    // while y alternates.
    for (int i = 0; i < 5; i++) {
        crv->Points[1][i] = -0.8 + 0.4 * i;
        crv->Points[2][i] = i % 2 == 0 ? -0.3 : 0.3;
    }
    VPObjectStruct *obj = VPGenCRVObject(crv);
    VPSetObjectName(obj, "Wave");
    auto *object = new VrnDspDbObjectClass(obj, kVrnDspDbKindGeometry, nullptr, false, false);
    Frame->Database().InsertObject(object, kVrnDspDbKindGeometry, scene, -1);
    // Read back after the insertion, so the panel is given the name the object holds in the scene.
    const std::string name = object->KernelObj->ObjName;

    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_MR_CRV_EDIT");
    ASSERT_NE(panel, nullptr);
    // The cast gives null both for a missing window and for one of another type.
    auto *field = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(
        wxWindow::FindWindowById(kVrnDspPanelMdlrPtSizeId, panel));
    ASSERT_NE(field, nullptr) << "no point-size control on the panel";
    SetControl(panel, 2, 1); // control-point mode
    SetControl(panel, 1, VrnMdlrObjectParam(nullptr, name.c_str()));
    for (double panelSize : {1.0, 3.0}) {
        // Typed into the panel's point-size control.
        field->SetValue(panelSize);
        wxCommandEvent typed(wxEVT_TEXT, kVrnDspPanelMdlrPtSizeId);
        typed.SetEventObject(field);
        panel->HandleWindowEvent(typed);
        Flush();
        // Checked first, so that a lost event is told apart from wrong scaling.
        ASSERT_EQ(panel->CommonState()->PointSize, panelSize);
        int points = 0;
        for (const auto &temp : Frame->Database().TempDisplayObjects) {
            if (temp->KernelObj == nullptr || temp->KernelObj->ObjType != VP_OBJ_POINT)
                continue;
            // 0.25 for the first size, 0.75 for the second.
            EXPECT_DOUBLE_EQ(temp->OglProps->PtSize.Value, scale * panelSize);
            points++;
        }
        // Without the count, a display list holding no points would pass.
        EXPECT_EQ(points, 5) << panelSize;
    }
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
