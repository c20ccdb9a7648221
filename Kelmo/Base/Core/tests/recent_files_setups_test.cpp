/*
 * Checks two short lists kept by the configuration object: recently opened files and saved window
 * setups. Both put new names in front and hold at most five. A setup consists of a name in the
 * shown list and a layout in a map, and saving, renaming and deleting have to keep the two in
 * step. Questions to the user are answered from a queue, so an answer is queued before the call
 * that asks. The frame records the refreshed controls and the layouts that were loaded.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BindingsTestSupport.h"

namespace
{

using Names = std::vector<std::wstring>;

// Adds helpers for window setups to the common fixture; the recent file tests use the fixture as
// it is.
class RecentAndSetups : public BindingsFixture
{
  protected:
    // Gives each setup a layout made from its own name, so that a layout found later tells which
    // setup it came from. The last name saved is shown first.
    void SaveSetups(std::initializer_list<const wchar_t *> Names)
    {
        for (const wchar_t *name : Names)
            ASSERT_EQ(Config().SaveWindowSetup(name, "layout-" + VrnDspWideToUtf8(name)), 1);
    }
    std::string LayoutOf(const std::wstring &Name)
    {
        // Uses find, because the index operator of a map would insert an empty layout for a
        // missing name. "(none)" keeps a missing layout apart from an empty one.
        auto found = Config().WindowSetups().find(Name);
        return found == Config().WindowSetups().end() ? "(none)" : VrnDspWideToUtf8(found->second);
    }
    // No name is shown twice and every shown name keeps a layout.
    void ExpectConsistentSetups()
    {
        Names names = Config().WindowSetupNames();
        // adjacent_find sees only equal neighbours, so the names are sorted first, in a copy that
        // leaves the shown order alone.
        Names sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (const std::wstring &name : names)
            EXPECT_EQ(Config().WindowSetups().count(name), 1u) << VrnDspWideToUtf8(name);
    }
};

TEST_F(RecentAndSetups, RecentFilesKeepTheFiveNewestAndRefreshTheirControl)
{
    VrnDspConfigClass &config = Config();
    // Six files go into a list of five, so "a.vtd", the oldest, drops out.
    for (const wchar_t *file : {L"a.vtd", L"b.vtd", L"c.vtd", L"d.vtd", L"e.vtd", L"f.vtd"})
        EXPECT_TRUE(config.AddRecentFile(file));
    EXPECT_EQ(config.RecentFiles(), (Names{L"f.vtd", L"e.vtd", L"d.vtd", L"c.vtd", L"b.vtd"}));

    EXPECT_TRUE(config.AddRecentFile(L"d.vtd")) << "a listed file moves to the front";
    EXPECT_EQ(config.RecentFiles(), (Names{L"d.vtd", L"f.vtd", L"e.vtd", L"c.vtd", L"b.vtd"}))
        << "moving a listed file drops nothing and leaves no duplicate";
    EXPECT_FALSE(config.AddRecentFile(L"d.vtd")) << "the first file stays where it is";
    EXPECT_TRUE(config.AddRecentFile(L"D.vtd")) << "names are compared exactly";

    EXPECT_TRUE(config.RemoveRecentFile(L"c.vtd"));
    EXPECT_FALSE(config.RemoveRecentFile(L"c.vtd"));
    // Adding "D.vtd" had already pushed "b.vtd" off the end, so removing "c.vtd" leaves four
    // names.
    EXPECT_EQ(config.RecentFiles(), (Names{L"D.vtd", L"d.vtd", L"f.vtd", L"e.vtd"}));

    // The two calls that returned false changed nothing and must not refresh the control either.
    ASSERT_EQ(Frame.ComboUpdates.size(), 9u) << "six adds, one move, one more add, one removal";
    EXPECT_EQ(Frame.ComboUpdates.back().first, kVrnDspRecentFilesControlId);
    EXPECT_EQ(Frame.ComboUpdates.back().second, config.RecentFiles());
}

TEST_F(RecentAndSetups, SavingKeepsFiveSetupsAndAsksBeforeOverwriting)
{
    SaveSetups({L"A", L"B", L"C", L"D", L"E", L"F"});
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"F", L"E", L"D", L"C", L"B"}));
    EXPECT_EQ(LayoutOf(L"A"), "(none)") << "the oldest name leaves with its layout";
    EXPECT_EQ(Frame.ComboUpdates.back().first, kVrnDspWindowSetupsControlId);

    // The question is written to standard error, so the capture has to be in place before the
    // first one is asked.
    StderrCapture prompts;
    VrnDspTestMode::QueueAnswer("No");
    EXPECT_EQ(Config().SaveWindowSetup(L"C", "new"), 0);
    EXPECT_EQ(LayoutOf(L"C"), "layout-C");
    VrnDspTestMode::QueueAnswer("Yes");
    EXPECT_EQ(Config().SaveWindowSetup(L"C", "new"), 1);
    EXPECT_EQ(LayoutOf(L"C"), "new");
    EXPECT_EQ(Config().WindowSetupNames()[3], L"C") << "an overwritten setup keeps its place";
    // The queue is empty at this point. A missing answer has to count as a refusal, or an
    // unattended run would overwrite layouts.
    EXPECT_EQ(Config().SaveWindowSetup(L"C", "newer"), 0) << "no answer queued: not overwritten";
    const std::string asked = prompts.Text();
    EXPECT_NE(asked.find("Attention!: Are you sure you want to overwrite the existing Win SetUp: C"),
              std::string::npos)
        << asked;
    ExpectConsistentSetups();
}

TEST_F(RecentAndSetups, LoadingGivesTheLayoutToTheDockingManager)
{
    SaveSetups({L"A"});
    // Writes to the map directly to get a setup whose layout is empty.
    Config().WindowSetups()[L"Empty"] = L"";
    Config().LoadWindowSetup(L"A");
    Config().LoadWindowSetup(L"Never saved");
    Config().LoadWindowSetup(L"Empty");
    // Of the three calls only the first hands over a layout: an unknown name and an empty layout
    // leave the windows as they are.
    EXPECT_EQ(Frame.LoadedLayouts, std::vector<std::string>{"layout-A"});
    EXPECT_EQ(Frame.LoadUpdates, std::vector<bool>{true});
}

TEST_F(RecentAndSetups, DuplicatingSavesTheLayoutUnderTheEnteredName)
{
    SaveSetups({L"A", L"B"});
    VrnDspTestMode::QueueAnswer("OK"); // takes the offered "A - Copy"
    EXPECT_TRUE(Config().DuplicateWindowSetup(L"A"));
    VrnDspTestMode::QueueAnswer("Mine");
    EXPECT_TRUE(Config().DuplicateWindowSetup(L"B"));
    VrnDspTestMode::QueueAnswer("Cancel");
    EXPECT_FALSE(Config().DuplicateWindowSetup(L"A"));
    VrnDspTestMode::QueueAnswer("Other");
    EXPECT_FALSE(Config().DuplicateWindowSetup(L"Never saved"));
    // Onto an existing name the overwrite question applies; declined, nothing changes.
    VrnDspTestMode::QueueAnswer("B");
    // Two questions follow one another, so two answers are queued in that order: first the name,
    // then the reply about overwriting.
    VrnDspTestMode::QueueAnswer("No");
    EXPECT_FALSE(Config().DuplicateWindowSetup(L"A"));

    // A duplicate goes to the front like a newly saved setup: B, A becomes "A - Copy", B, A and
    // then gains "Mine" in front.
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"Mine", L"A - Copy", L"B", L"A"}));
    EXPECT_EQ(LayoutOf(L"A - Copy"), "layout-A");
    EXPECT_EQ(LayoutOf(L"Mine"), "layout-B");
    EXPECT_EQ(LayoutOf(L"B"), "layout-B");
}

TEST_F(RecentAndSetups, RenamingNeverLeavesANameTwice)
{
    SaveSetups({L"A", L"B", L"C"}); // shown C, B, A
    VrnDspTestMode::QueueAnswer("Render");
    EXPECT_TRUE(Config().RenameWindowSetup(L"B"));
    // Unlike saving a new name, renaming keeps the position: "Render" stands where "B" was.
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"C", L"Render", L"A"}));
    EXPECT_EQ(LayoutOf(L"Render"), "layout-B");
    EXPECT_EQ(LayoutOf(L"B"), "(none)");

    // Onto an existing name: asked first; declined, nothing changes.
    VrnDspTestMode::QueueAnswer("A");
    VrnDspTestMode::QueueAnswer("No");
    EXPECT_FALSE(Config().RenameWindowSetup(L"C"));
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"C", L"Render", L"A"}));
    EXPECT_EQ(LayoutOf(L"A"), "layout-A");

    // Confirmed: the renamed setup keeps its place and its layout; the old "A" goes.
    VrnDspTestMode::QueueAnswer("A");
    VrnDspTestMode::QueueAnswer("Yes");
    EXPECT_TRUE(Config().RenameWindowSetup(L"C"));
    // Before this call the list was C, Render, A. The first entry takes the name "A" and the old
    // last one goes, which leaves two setups.
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"A", L"Render"}));
    EXPECT_EQ(LayoutOf(L"A"), "layout-C");
    EXPECT_EQ(LayoutOf(L"C"), "(none)");
    ExpectConsistentSetups();

    // The same name, a cancelled dialog or an unknown setup change nothing.
    VrnDspTestMode::QueueAnswer("OK");
    EXPECT_FALSE(Config().RenameWindowSetup(L"A"));
    EXPECT_EQ(LayoutOf(L"A"), "layout-C");
    VrnDspTestMode::QueueAnswer("Cancel");
    EXPECT_FALSE(Config().RenameWindowSetup(L"A"));
    VrnDspTestMode::QueueAnswer("Z");
    EXPECT_FALSE(Config().RenameWindowSetup(L"Never saved"));
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"A", L"Render"}));
}

TEST_F(RecentAndSetups, DeletingRefusesTheLastSetup)
{
    SaveSetups({L"A", L"B"});
    // Added to the name list alone, so there is no layout to remove. Deleting it has to succeed
    // all the same.
    Config().WindowSetupNames().push_back(L"Ghost"); // shown without a layout
    EXPECT_TRUE(Config().DeleteWindowSetup(L"Ghost"));
    EXPECT_FALSE(Config().DeleteWindowSetup(L"Nowhere"));
    EXPECT_TRUE(Config().DeleteWindowSetup(L"B"));
    EXPECT_FALSE(Config().DeleteWindowSetup(L"A"));
    EXPECT_EQ(Config().WindowSetupNames(), (Names{L"A"}));
    EXPECT_EQ(LayoutOf(L"A"), "layout-A");
    // Only the refusal to delete the last setup is reported; the unknown name "Nowhere" was turned
    // down without a message.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot delete the last saved window setup.\n"});
}

} // namespace
