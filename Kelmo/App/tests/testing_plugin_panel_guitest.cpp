// The testing plug-in's Transform panel on the real frame: run from its
// function id as a click on its tool runs it, the panel shows its five
// parameters and the transformation type offers three choices.
#include <filesystem>

#include <wx/choice.h>

#include "FrameGuiSupport.h"
#include "VrnDspBindings.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPluginLoader.h"

namespace
{

class TestingPluginPanelTest : public AppliedFrameGuiTest
{
};

} // namespace

TEST_F(TestingPluginPanelTest, TransformPanelShowsFiveParametersAndThreeTransformationTypes)
{
    const std::string extensions = Folder.Path + "/Extensions";
    std::filesystem::create_directories(extensions);
    std::filesystem::copy_file(KELMO_TESTING_PLUGIN, extensions + "/KelmoDllTesting_64.so");
    ASSERT_EQ(VrnDspLoadPluginDllsFrom(extensions), 1);
    const int id = VrnDspConfigGetActionId("VRN_MDLR_TESTING_TRANSFORM", "");
    ASSERT_GE(id, VRN_MDLR_FIRST_FUNC_ID);

    int kind = 0;
    Frame->RunMdlrFunction(id, &kind, nullptr);
    Flush();
    const VrnDspPanelMdlrFuncClass *panel = Frame->GetCurrentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->FuncTable()->StrId, "VRN_MDLR_TESTING_TRANSFORM");
    ASSERT_EQ(panel->ParamRecordCount(), 5);
    for (int i = 0; i < 5; i++) {
        const VrnMdlrPanelParamStruct *param = panel->ParamRecord(i);
        ASSERT_NE(param, nullptr);
        EXPECT_FALSE(param->Controls.empty()) << i;
        EXPECT_NE(param->Label, nullptr) << i;
    }
    const VrnMdlrPanelParamStruct *type = panel->ParamRecord(1);
    const auto *choice = dynamic_cast<const wxChoice *>(type->Controls.front());
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetString(0), "Translation");
    EXPECT_EQ(choice->GetString(1), "Scale");
    EXPECT_EQ(choice->GetString(2), "Rotate");
    EXPECT_EQ(choice->GetSelection(), 0);
}
