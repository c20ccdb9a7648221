// Both key tables read from their files and written back hold the same
// values; the lists this object edits (recent files, window setups) reach
// the GUI-state file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "VrnDspGuiConfig.h"

namespace
{

const std::string kDataDir = KELMO_TEST_DATA_DIR;

// Binary mode keeps line ends as they are on disk, so two files compare byte for byte. A file that
// cannot be opened gives an empty string, which is why the tests assert that a save succeeded
// before comparing texts.
std::string FileText(const std::string &Path)
{
    std::ifstream file(Path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Walks the array up to its null entry and copies each string, so the result stays valid after the
// configuration is reset. A null List gives an empty vector.
std::vector<std::string> ListOf(char **List)
{
    std::vector<std::string> items;
    for (char **item = List; item != nullptr && *item != nullptr; item++)
        items.push_back(*item);
    return items;
}

class ConfigRoundTrip : public BindingsFixture
{
  protected:
    void SetUp() override
    {
        BindingsFixture::SetUp();
        std::filesystem::create_directories(Home.Path + "/gui");
        // The tests save over this file, so they work on a copy and leave the data folder
        // unchanged. Without options copy_file fails if the target exists, so the home folder must
        // not hold one yet.
        std::filesystem::copy_file(kDataDir + "/gui/KelmoGui64.cfg",
                                   Home.Path + "/gui/KelmoGui64.cfg");
    }
    // A configuration object read from the full main file (its GUI-state
    // folder is $HOME/gui).
    void ReadFull()
    {
        // The old object goes first, then the values it left, so what a test sees after this call
        // comes from the files.
        VrnDspSetConfig(nullptr);
        VrnDspConfigResetDefaults();
        VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, Argv, MainFile.c_str()));
        ASSERT_NE(Config().MainFileName(), nullptr);
        ASSERT_NE(Config().GuiFileName(), nullptr);
    }
    const std::string MainFile = kDataDir + "/kelmo_full.cfg";
};

TEST_F(ConfigRoundTrip, MainKeyTableWrittenAndReadBackIsUnchanged)
{
    ReadFull();
    const std::string first = Home.Path + "/first.cfg";
    const std::string second = Home.Path + "/second.cfg";
    ASSERT_NE(VornConfigSave(first.c_str(), VrnDspConfigMainKeyTable(), kVrnDspConfigMainKeyCount), 0);

    // Without this reset the checks below would pass on values still in memory even if reading did
    // nothing.
    VrnDspConfigResetDefaults();
    ASSERT_NE(VornConfig(first.c_str(), VrnDspConfigMainKeyTable(), kVrnDspConfigMainKeyCount),
              nullptr);
    // These spot checks are needed beside the file comparison: two files that both hold nothing
    // but defaults would also be equal.
    EXPECT_EQ(ListOf(VrnDspConfigMain().KeyMouseBinding),
              (std::vector<std::string>{"C-s", "OPENGL", "VRN_DSP_SAVE", "F-1", "TXT",
                                        "VRN_DSP_HELP"}));
    EXPECT_EQ(ListOf(VrnDspConfigMain().MenuBinding),
              (std::vector<std::string>{"File", "Type: MENU", "VRN_DSP_LOAD"}));
    EXPECT_STREQ(VrnDspConfigMain().AppName, "KelmoTest");
    EXPECT_EQ(VrnDspConfigDisplay().PointWidth, 0.125);
    ASSERT_NE(VornConfigSave(second.c_str(), VrnDspConfigMainKeyTable(), kVrnDspConfigMainKeyCount),
              0);
    EXPECT_EQ(FileText(second), FileText(first)) << "every value read back as it was written";
}

TEST_F(ConfigRoundTrip, GuiKeyTableWithEditedListsIsSavedAndReadBack)
{
    ReadFull();
    Config().AddRecentFile(L"/tmp/new.vtd");
    Config().RemoveRecentFile(L"/tmp/a.vtd");
    ASSERT_EQ(Config().SaveWindowSetup(L"Animation", "layout2|anim|"), 1);
    // The answer must be queued before the rename, which takes the new name from it: the setup
    // "Entwürfe" becomes "Drafts" and keeps its layout.
    VrnDspTestMode::QueueAnswer("Drafts");
    ASSERT_TRUE(Config().RenameWindowSetup(L"Entw\u00fcrfe"));
    // Set after SaveWindowSetup stored "layout2|anim|": SaveGuiConfig takes the current setup's
    // layout from the frame, so "layout2|anim-now|" replaces it.
    Installed.Frame.CurrentSetup = "Animation";
    Installed.Frame.MainLayout = "layout2|anim-now|";
    ASSERT_TRUE(Config().SaveGuiConfig());
    const std::string firstSave = FileText(Home.Path + "/gui/KelmoGui64.cfg");

    // A new object replaces the edited one, so the lists below come from the saved file.
    ReadFull();
    EXPECT_EQ(Config().RecentFiles(),
              (std::vector<std::wstring>{L"/tmp/new.vtd", L"/home/ann/models/teapot.ktd",
                                         L"/home/ann/models/k\u00e4fer.vtd", L"/tmp/b.vtd"}));
    EXPECT_EQ(Config().WindowSetupNames(),
              (std::vector<std::wstring>{L"Animation", L"Modelling", L"Drafts", L"Render"}));
    EXPECT_EQ(Config().WindowSetups().at(L"Animation"), L"layout2|anim-now|");
    EXPECT_EQ(Config().WindowSetups().at(L"Drafts"), L"layout2|drafts|");

    // Saving what was just read must give the same bytes, so repeated sessions do not alter the
    // file.
    ASSERT_TRUE(Config().SaveGuiConfig());
    EXPECT_EQ(FileText(Home.Path + "/gui/KelmoGui64.cfg"), firstSave);
}

} // namespace
