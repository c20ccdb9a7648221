// Recent files and window setups as the file commands and the frame's list
// popups use them.
#include <algorithm>

#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "VrnDspRecentLists.h"

namespace
{

using Names = std::vector<std::wstring>;

// Drives the lists of recent files and saved window setups through the calls that file commands
// and list popups make, then checks the stored names, the combo updates sent to the frame and the
// messages logged. Lists carry over from one step to the next within a test, so the order of the
// calls matters. Questions to the user are answered from a queue that must be filled before the
// call that asks.
class RecentLists : public BindingsFixture
{
  protected:
    std::vector<std::string> Outputs(int Level) const
    {
        std::vector<std::string> texts;
        for (const auto &output : Installed.Frame.Outputs)
            if (output.Level == Level)
                texts.push_back(output.Text);
        return texts;
    }
};

TEST_F(RecentLists, LoadedFilesAreNotedNewestFirstAndForgotten)
{
    for (const char *file : {"/a/one.vtd", "/a/two.vbd", "/a/one.vtd", "/a/three.stl"})
        VrnDspNoteRecentFile(file);
    EXPECT_EQ(VrnDspRecentFileNames(),
              (std::vector<std::string>{"/a/three.stl", "/a/one.vtd", "/a/two.vbd"}))
        << "loading a listed file again moves it to the front";
    // The first call removes the name and says so; the second finds nothing to remove and returns
    // false.
    EXPECT_TRUE(VrnDspForgetRecentFile("/a/two.vbd"));
    EXPECT_FALSE(VrnDspForgetRecentFile("/a/two.vbd"));
    EXPECT_EQ(VrnDspRecentFileNames(), (std::vector<std::string>{"/a/three.stl", "/a/one.vtd"}));
    // Stops the test here if no update was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(Frame.ComboUpdates.empty());
    EXPECT_EQ(Frame.ComboUpdates.back().first, 123);
    EXPECT_EQ(Frame.ComboUpdates.back().second, (Names{L"/a/three.stl", L"/a/one.vtd"}));
}

TEST_F(RecentLists, AFileThatDoesNotLoadAsksAndOKRemovesIt)
{
    for (const char *file : {"/gone.vtd", "/b.vtd", "/c.vtd"})
        VrnDspNoteRecentFile(file);
    const auto fails = [](const std::string &) { return false; };
    struct Case {
        const char *Answer; // null: nothing queued, the dialog's default (Cancel)
        bool Removed;
    };
    // The cases share one list, so the one that removes the file has to come last.
    for (const Case &c : {Case{"Cancel", false}, Case{nullptr, false}, Case{"OK", true}}) {
        SCOPED_TRACE(c.Answer != nullptr ? c.Answer : "no answer");
        if (c.Answer != nullptr)
            VrnDspTestMode::QueueAnswer(c.Answer);
        // Made anew for each case and before the call, so the text holds only that case's
        // question.
        StderrCapture prompt;
        // The result tells whether a file was loaded, so it is false even when the user agrees to
        // remove the name.
        EXPECT_FALSE(VrnDspOpenRecentFile("/b.vtd", fails));
        EXPECT_NE(prompt.Text().find("A recently loaded file was not found:\n/b.vtd\nDo you want "
                                     "to remove it from the list?"),
                  std::string::npos)
            << prompt.Text();
        const std::vector<std::string> names = VrnDspRecentFileNames();
        EXPECT_EQ(std::find(names.begin(), names.end(), "/b.vtd") == names.end(), c.Removed);
    }
    EXPECT_EQ(VrnDspRecentFileNames(), (std::vector<std::string>{"/c.vtd", "/gone.vtd"}));

    std::vector<std::string> loaded;
    EXPECT_TRUE(VrnDspOpenRecentFile("/gone.vtd", [&loaded](const std::string &Path) {
        loaded.push_back(Path);
        return true;
    }));
    // The loader passed in gets the path once. The file was last in the list and stays there,
    // since opening alone does not move it to the front.
    EXPECT_EQ(loaded, (std::vector<std::string>{"/gone.vtd"}));
    EXPECT_EQ(VrnDspRecentFileNames(), (std::vector<std::string>{"/c.vtd", "/gone.vtd"}))
        << "a successful load keeps the order";
}

TEST_F(RecentLists, PopupEditsOfRecentFiles)
{
    VrnDspNoteRecentFile("/x.vtd");
    VrnDspNoteRecentFile("/y.vtd");
    VrnDspEditComboEntry(123, kVrnDspComboEditRename, L"/y.vtd");
    VrnDspEditComboEntry(123, kVrnDspComboEditDuplicate, L"/y.vtd");
    EXPECT_EQ(Outputs(6), (std::vector<std::string>{
                              "Rename of recently loaded file is not supported.\n",
                              "Duplicate of recently loaded file is not supported.\n"}));
    EXPECT_EQ(VrnDspRecentFileNames(), (std::vector<std::string>{"/y.vtd", "/x.vtd"}));
    VrnDspEditComboEntry(123, kVrnDspComboEditDelete, L"/y.vtd");
    EXPECT_EQ(VrnDspRecentFileNames(), (std::vector<std::string>{"/x.vtd"}));
}

TEST_F(RecentLists, PopupEditsOfWindowSetupsNeverDeleteTheLast)
{
    ASSERT_EQ(Config().SaveWindowSetup(L"Modelling", "layout-m"), 1);
    ASSERT_EQ(Config().SaveWindowSetup(L"Animation", "layout-a"), 1);
    VrnDspEditComboEntry(132, kVrnDspComboEditDelete, L"Animation");
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"Modelling"}));
    // Uses count because operator[] would add the missing name to the map.
    EXPECT_EQ(Config().WindowSetups().count(L"Animation"), 0u);
    EXPECT_EQ(Frame.ComboUpdates.back().second, (Names{L"Modelling"}));

    VrnDspEditComboEntry(132, kVrnDspComboEditDelete, L"Modelling");
    // The refusal is logged at level 2, while the unsupported edits of recent files go to level 6.
    EXPECT_EQ(Outputs(2), (std::vector<std::string>{"Cannot delete the last saved window setup.\n"}));
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"Modelling"}));

    // The queued answer is the name for the copy; the rename below takes its new name the same
    // way.
    VrnDspTestMode::QueueAnswer("Wide");
    VrnDspEditComboEntry(132, kVrnDspComboEditDuplicate, L"Modelling");
    VrnDspTestMode::QueueAnswer("Narrow");
    VrnDspEditComboEntry(132, kVrnDspComboEditRename, L"Modelling");
    // The copy ends up ahead of its source, and Modelling is gone under its old name. Both setups
    // still hold the layout saved for Modelling.
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"Wide", L"Narrow"}));
    EXPECT_EQ(Config().WindowSetups()[L"Narrow"], L"layout-m");
    EXPECT_EQ(Config().WindowSetups()[L"Wide"], L"layout-m");
}

} // namespace
