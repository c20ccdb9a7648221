// Recent files and window setups on the real frame, driven through the
// dispatcher as the menu tab's combos and command 131 drive them.
#include "FrameGuiSupport.h"

#include <filesystem>

#include <wx/aui/aui.h>
#include <wx/combo.h>

#include "BindingsTestSupport.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspMenuTabModel.h"
#include "VrnDspRecentLists.h"
#include "VrnDspWidgetsListPopup.h"

namespace
{

// Checks the lists of recent files and saved window setups by running frame commands and then
// reading the names the configuration keeps. Commands that ask the user something take their reply
// from a queue, so each answer must be queued before its command runs. Both lists put the newest
// name first, and the expected values in all the tests rely on that order. The last test follows
// the same names into the choices of the menu tab's combos.
class RecentListsTest : public AppliedFrameGuiTest
{
  protected:
    VrnDspConfigClass &Config() { return *VrnDspGetConfig(); }
    // Counts only the direct children of the geometry root, so a loaded file with a single object
    // raises it by one.
    size_t GeometryCount() { return Frame->Database().GetActiveScene()->GeomRoot->Children.size(); }
};

TEST_F(RecentListsTest, ADeletedRecentFileAsksAndOKRemovesIt)
{
    const std::string kept = Folder.Path + "/kept.vtd";
    const std::string gone = Folder.Path + "/gone.vtd";
    for (const std::string &file : {kept, gone})
        std::ofstream(file) << "[OBJECT Point\n    [POINT 1 2 3]\n]\n";
    VrnDspNoteRecentFile(kept);
    VrnDspNoteRecentFile(gone);
    // The file is removed only after it has been noted, which leaves a name in the list with
    // nothing behind it on disk.
    std::filesystem::remove(gone);

    VrnDspTestMode::QueueAnswer("Cancel");
    Frame->ExecuteAction(123, 4, gone.c_str());
    // Cancel keeps the dead entry. It is in front because it was noted after the other file.
    EXPECT_EQ(VrnDspRecentFileNames(), (std::vector<std::string>{gone, kept}));
    VrnDspTestMode::QueueAnswer("OK");
    Frame->ExecuteAction(123, 4, gone.c_str());
    EXPECT_EQ(VrnDspRecentFileNames(), (std::vector<std::string>{kept}));

    const size_t before = GeometryCount();
    Frame->ExecuteAction(123, 4, kept.c_str());
    EXPECT_EQ(GeometryCount(), before + 1) << "the file is loaded into the active scene";
    // Loading a file that is already listed must not add its name a second time.
    EXPECT_EQ(VrnDspRecentFileNames(), (std::vector<std::string>{kept}));
}

TEST_F(RecentListsTest, ASavedWindowSetupIsAppliedAgainByItsName)
{
    VrnDspTestMode::QueueAnswer("Full");
    Frame->ExecuteAction(131, 0, nullptr);
    EXPECT_EQ(Config().WindowSetupNames(), (std::vector<std::wstring>{L"Full"}));
    EXPECT_EQ(Frame->GetCurrentWindowSetup(), L"Full");

    wxAuiPaneInfo &output = Frame->Panes().MainManager->GetPane("Output");
    ASSERT_TRUE(output.IsShown());
    output.Hide();
    // Hiding the pane only changes its description; the manager's Update() applies it, so the
    // second setup is saved with the pane really gone.
    Frame->Panes().MainManager->Update();
    VrnDspTestMode::QueueAnswer("NoOutput");
    Frame->ExecuteAction(131, 0, nullptr);
    EXPECT_EQ(Config().WindowSetupNames(), (std::vector<std::wstring>{L"NoOutput", L"Full"}));

    Frame->ExecuteAction(132, 4, "Full");
    Flush();
    // The pane was hidden when "NoOutput" was saved, so it can be visible again only because the
    // older setup was applied.
    EXPECT_TRUE(Frame->Panes().MainManager->GetPane("Output").IsShown());
    EXPECT_TRUE(Frame->Panes().OutputNotebook->IsShown());
    EXPECT_EQ(Frame->GetCurrentWindowSetup(), L"Full");
    Frame->ExecuteAction(132, 4, "Unknown");
    EXPECT_EQ(Frame->GetCurrentWindowSetup(), L"Full") << "an unknown name changes nothing";

    // Saving the configuration keeps the current layout under that name.
    Frame->ExecuteAction(120, 0, nullptr);
    std::ifstream file(Folder.Path + "/.config/Kelmo/KelmoGui64.cfg");
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Full\""), std::string::npos) << text;
}

TEST_F(RecentListsTest, TheListPopupDeletesTheComboEntryButNeverTheLastSetup)
{
    for (const char *name : {"One", "Two"}) {
        VrnDspTestMode::QueueAnswer(name);
        Frame->ExecuteAction(131, 0, nullptr);
    }
    // The combo as the menu tab makes it: the command id and the list popup.
    auto *combo = new wxComboCtrl(Frame->Panes().MainPanel, 132, "Two");
    combo->SetPopupControl(new VrnDspWxListBoxComboPopupClass(132));
    // "Two" is the text in the combo and also the newest name, so it is the entry that goes and
    // "One" remains.
    Frame->OnComboPopupEdit(132, 0);
    EXPECT_EQ(Config().WindowSetupNames(), (std::vector<std::wstring>{L"One"}));
    combo->SetValue("One");
    // Now one setup is left. The same call has to leave the list alone and report the refusal.
    Frame->OnComboPopupEdit(132, 0);
    EXPECT_EQ(Config().WindowSetupNames(), (std::vector<std::wstring>{L"One"}));
    EXPECT_NE(General().find("Cannot delete the last saved window setup."), std::string::npos);
    combo->Destroy();
}

TEST_F(RecentListsTest, TheMenuTabCombosListTheNamesTheFrameKeeps)
{
    // The tab's own reading of each combo's answer, with the page kept
    // whether or not plug-ins are loaded.
    struct Source : VrnDspMenuTabSource {
        int RegisteredFunctionCount() override { return 1; }
    } source;
    // The list is read in threes: entry name, function, type. It gives one tab with two widgets,
    // the recent files before the setups, and the expected lists below follow that order.
    SetConfigList(VrnDspConfigMain().MenuBinding,
                  {"File", "", "Type:TAB", "File.Recent", "VRN_DSP_LOAD_RECENT_FILES", "Type:WIDGET",
                   "File.Setups", "VRN_DSP_WINDOW_MANAGER_LOAD_RCNT_SETUP", "Type:WIDGET"});
    // The binding must be parsed again after the list is replaced, and before the tree is fetched,
    // or the tree would not hold the new entries.
    Config().ParseMenuBinding();
    auto *tree = const_cast<VrnDspMenuEntryStruct *>(Config().MenuTree());
    // The pages are built afresh on every call, so the second call sees names added after the
    // first. With no page at all, at(0) throws and the test fails.
    const auto choices = [&] {
        std::vector<std::vector<std::wstring>> lists;
        // Kept in a variable: a loop over a member of the returned temporary
        // would outlive it.
        const auto pages = VrnDspBuildMenuTabPages(tree, kVrnDspMainMenuTabName, source);
        for (const VrnDspMenuTabControl &control : pages.at(0).Controls)
            lists.push_back(control.Value.Choices);
        return lists;
    };
    EXPECT_EQ(choices(), (std::vector<std::vector<std::wstring>>{{}, {}}));

    // These files are never created. Noting a name is enough for it to be listed.
    for (const char *name : {"a.vtd", "b.vtd", "c.vtd"})
        VrnDspNoteRecentFile(Folder.Path + "/" + name);
    for (const char *name : {"One", "Two"}) {
        VrnDspTestMode::QueueAnswer(name);
        Frame->ExecuteAction(131, 0, nullptr);
    }
    // The folder is converted from UTF-8 to wide text because the combo choices are wide strings.
    const std::wstring folder = wxString::FromUTF8(Folder.Path).ToStdWstring();
    EXPECT_EQ(choices(), (std::vector<std::vector<std::wstring>>{
                             {folder + L"/c.vtd", folder + L"/b.vtd", folder + L"/a.vtd"},
                             {L"Two", L"One"}}));
}

} // namespace
