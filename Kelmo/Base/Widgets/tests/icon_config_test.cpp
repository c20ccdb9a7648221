// Icons of actions from the configured icon list, the plug-ins and the
// default image.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "BindingsTestSupport.h"
#include "VrnDspIconConfig.h"

namespace
{

// Checks how an action finds its icon, using real image files in a temporary folder. The fixture
// writes a good and a broken image and points the configuration at them; the tests then go from
// the file name of a command, through reading that file, to the final scaled image with its
// fallbacks. SetText replaces a configuration string that the program's own allocator manages.
void SetText(char *&Variable, const std::string &Value)
{
    VornFree(Variable);
    Variable = VornStrdup(Value.c_str());
}

class IconFiles : public BindingsFixture
{
  protected:
    void SetUp() override
    {
        BindingsFixture::SetUp();
        // The PNG handler must be registered before the image below can be saved or any icon read.
        wxInitAllImageHandlers();
        wxImage red(4, 4);
        red.SetRGB(wxRect(0, 0, 4, 4), 200, 10, 10);
        ASSERT_TRUE(red.SaveFile(Folder.Path + "/save.png", wxBITMAP_TYPE_PNG));
        std::filesystem::copy_file(Folder.Path + "/save.png", Folder.Path + "/old.png");
        // The file exists but cannot be decoded, so reading fails later than it would for a
        // missing file.
        std::ofstream(Folder.Path + "/broken.png") << "not an image";
        SetText(VrnDspConfigMain().AppToolBarsDir, Folder.Path);
        // The list alternates command and file name. The save command appears twice, first with a
        // file that does not exist, so using the first pair would show up; the last command has no
        // file name after it.
        SetConfigList(VrnDspConfigMain().IconBinding,
                      {"VRN_DSP_SAVE", "nothere.png", "VRN_DSP_SAVE", "save.png", "VRN_DSP_HELP",
                       "broken.png", "VRN_DSP_CHECK"});
    }
    TempFolder Folder;
};

TEST_F(IconFiles, TheLastPairOfACommandNamesItsIconFile)
{
    EXPECT_EQ(VrnDspIconFileOfCommand("VRN_DSP_SAVE"), Folder.Path + "/save.png");
    // Command names are matched with case.
    EXPECT_FALSE(VrnDspIconFileOfCommand("vrn_dsp_save").has_value());
    EXPECT_FALSE(VrnDspIconFileOfCommand("VRN_DSP_CHECK").has_value()) << "incomplete pair";

    std::unique_ptr<wxImage> save = VrnDspReadIconByName("VRN_DSP_SAVE");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetWidth(), 4);
    EXPECT_EQ(save->GetRed(1, 1), 200);
    EXPECT_EQ(VrnDspReadIconByName("VRN_DSP_CHECK"), nullptr);
    EXPECT_TRUE(Installed.Frame.Outputs.empty()) << "no pair: nothing is said";

    EXPECT_EQ(VrnDspReadIconByName("VRN_DSP_HELP"), nullptr);
    // Comparing the whole list also proves that the failed read is reported exactly once.
    EXPECT_EQ(Installed.Frame.TextsAt(kKelmoLogInfo),
              std::vector<std::string>{"Icons: Failed to read Icon named \"VRN_DSP_HELP\".\n"});
}

TEST_F(IconFiles, ActionIconsComeFromTheCommandThePluginOrTheDefault)
{
    // An XPM of 2 by 2 pixels with one colour, pure green, which the red command icon cannot be
    // mistaken for.
    static const char *const greenXpm[] = {"2 2 1 1", ". c #00FF00", "..", ".."};
    Registry.Rows[0].Icon = greenXpm;

    wxImage command = VrnDspConfigGetActionImage(kCmdSave, 16);
    EXPECT_EQ(command.GetWidth(), 16);
    EXPECT_EQ(command.GetHeight(), 16);
    // The 4 by 4 source has one colour throughout, so its red value of 200 survives the scaling to
    // 16.
    EXPECT_EQ(command.GetRed(8, 8), 200);

    wxImage plugin = VrnDspConfigGetActionImage(kPluginBox, 24);
    EXPECT_EQ(plugin.GetWidth(), 24);
    EXPECT_EQ(plugin.GetGreen(12, 12), 255);

    const wxImage fallback = VrnDspDefaultActionImage();
    // Three different ids must all end at the default image, still in the requested size.
    for (int id : {int(kCmdHelp) /* unreadable file */, kPluginSweep /* no icon */, 4242}) {
        wxImage image = VrnDspConfigGetActionImage(id, 16);
        EXPECT_EQ(image.GetWidth(), 16) << id;
        EXPECT_EQ(image.GetBlue(8, 8), fallback.GetBlue(8, 8)) << id;
        EXPECT_EQ(image.GetRed(8, 8), fallback.GetRed(8, 8)) << id;
    }
}

} // namespace
