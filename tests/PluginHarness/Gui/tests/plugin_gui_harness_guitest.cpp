// The GUI harness on the real frame: the primitives plug-in loaded, its Box
// panel opened by string id, its sizes set, Apply pressed: the box is in the
// scene with the sizes set and the view's pixels changed.
#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "geom.h"

namespace
{

using PluginGuiHarnessTest = KelmoPluginGuiTest;

TEST_F(PluginGuiHarnessTest, ABoxAppliedFromItsPanelEntersTheSceneAndTheView)
{
    ASSERT_TRUE(LoadPlugin(KELMO_PRIMS_PLUGIN));
    int width = 0, height = 0;
    const std::vector<unsigned char> before = ViewPixels(&width, &height);
    ASSERT_FALSE(before.empty());

    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_PRIM_BOX");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(OpenPanel("VRN_MDLR_NO_SUCH_FUNCTION"), nullptr);
    panel = Frame->GetCurrentPanel();
    ASSERT_NE(panel, nullptr);
    const double sizes[3] = {0.5, 0.25, 0.75};
    for (int i = 0; i < 3; i++)
        SetControl(panel, 2 + i, sizes[i]);
    SetPoint(panel, 1, -0.25, -0.125, 0.0);
    Press(panel, VRN_MDLR_EVENT_APPLY);

    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GeomRoot->Children.size(), 1u);
    GMBBBboxStruct box;
    ASSERT_NE(GMBBComputeBboxObject(scene->GeomRoot->Children[0]->KernelObj, &box, FALSE), nullptr);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(box.Max[i] - box.Min[i], sizes[i], 1e-9) << i;

    int afterWidth = 0, afterHeight = 0;
    const std::vector<unsigned char> after = ViewPixels(&afterWidth, &afterHeight);
    ASSERT_EQ(after.size(), before.size());
    size_t changed = 0;
    for (size_t i = 0; i < after.size(); i++)
        changed += after[i] != before[i] ? 1 : 0;
    EXPECT_GT(changed, 100u) << "the box does not show in the view";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
