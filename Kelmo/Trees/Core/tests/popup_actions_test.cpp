// What a chosen popup entry does to the popup's targets in a small scene, and
// that every target is looked up again right before it is acted on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TreeTestFixture.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspTestMode.h"

namespace
{

// Runs popup commands on lists of targets and checks both the resulting scene and the warnings
// about targets that had vanished. A target can disappear before the command starts, or during it
// when an earlier target takes it along; either way it must be skipped and the rest still handled.
// The text below must match the logged warning exactly, because skips are counted by comparing it.
// Tests that install their own modeler hooks put the fixture's back before they end.
constexpr const char *kSkipped =
    "An object of the popup menu was removed before the action reached it; skipped.\n";

class PopupActionsTest : public TreeTest
{
  protected:
    // Counts a line only if both text and level match, so the same text logged at another level is
    // not taken for a skip.
    int Skips() const
    {
        int count = 0;
        for (const auto &line : Log.Lines)
            count += line.first == kSkipped && line.second == kKelmoLogWarning ? 1 : 0;
        return count;
    }
};

// Re-running one object's creator replaces (deletes) another one.
class ReplacingHooks : public RecordingModelerHooks
{
  public:
    // The base class records the run first, then the victim is deleted. The exchange clears Victim
    // before the deletion starts, so a second run of the trigger cannot delete the same object
    // again.
    bool EditObjectByCreator(VrnDspDbObjectClass *Object, int Level) override
    {
        RecordingModelerHooks::EditObjectByCreator(Object, Level);
        if (Object == Trigger && Victim != nullptr)
            VrnDspGetDB()->DeleteObject(std::exchange(Victim, nullptr), true, true);
        return true;
    }
    VrnDspDbObjectClass *Trigger = nullptr;
    VrnDspDbObjectClass *Victim = nullptr;
};

TEST_F(PopupActionsTest, HideOnSeveralObjectsHidesTheirSelectionFolder)
{
    VrnDspDbObjectClass *a = AddPoint("A_@000101");
    VrnDspDbObjectClass *b = AddPoint("B_@000102");
    VrnDspDbObjectClass *c = AddPoint("C_@000103");
    // Several targets are gathered in the selection folder, and the folder's visibility is what
    // changes. Hiding b alone further down sets b's own state and leaves a visible.
    VrnDspRunPopupObjectCommand(kVrnDspCmdHide, {a, b, c});
    ASSERT_NE(Db->SelectionFolder, nullptr);
    EXPECT_FALSE(Db->SelectionFolder->IsVisible());
    EXPECT_EQ(Db->SelectionFolder->Children.size(), 3u);
    VrnDspRunPopupObjectCommand(kVrnDspCmdShow, {a, b, c});
    EXPECT_TRUE(Db->SelectionFolder->IsVisible());
    VrnDspRunPopupObjectCommand(kVrnDspCmdHide, {b});
    EXPECT_FALSE(b->IsVisible());
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(Skips(), 0);
}

TEST_F(PopupActionsTest, DeleteSkipsATargetThatWentWithAnEarlierOne)
{
    VrnDspDbObjectClass *folder = AddFolder("Folder_@000111");
    VrnDspDbObjectClass *inside = AddPoint("Inside_@000112", folder);
    VrnDspDbObjectClass *leaf = AddPoint("Leaf_@000113");
    // The order matters: the folder goes first and takes the inner point with it, so the second
    // target is already gone when its turn comes, while the leaf after it must still be deleted.
    VrnDspRunPopupObjectCommand(kVrnDspCmdDelete, {folder, inside, leaf});
    EXPECT_TRUE(Geometry()->Children.empty());
    EXPECT_EQ(Skips(), 1); // the point inside the folder
}

TEST_F(PopupActionsTest, ReevaluateSkipsAnObjectAnEarlierReevaluationReplaced)
{
    ReplacingHooks hooks;
    VrnDspSetModelerHooks(&hooks);
    VrnDspDbObjectClass *a = AddPoint("A_@000121");
    VrnDspDbObjectClass *b = AddPoint("B_@000122");
    VrnDspDbObjectClass *c = AddPoint("C_@000123");
    hooks.Trigger = a;
    hooks.Victim = b;
    // Running a deletes b, so b is skipped and c still runs: two recorded runs and one skip.
    // Checking all targets once before the loop would miss this.
    VrnDspRunPopupObjectCommand(kVrnDspCmdReevaluate, {a, b, c});
    // The hooks object is a local, so the fixture's own hooks must be back in place before it is
    // destroyed.
    VrnDspSetModelerHooks(&Modeler);
    using Rerun = std::pair<std::string, int>;
    EXPECT_EQ(hooks.Reruns, (std::vector<Rerun>{{"A_@000121", 0}, {"C_@000123", 0}}));
    EXPECT_EQ(Skips(), 1);
}

TEST_F(PopupActionsTest, TargetsRemovedBeforeTheChoiceAreSkipped)
{
    VrnDspDbObjectClass *kept = AddFolder("Kept_@000131");
    VrnDspDbObjectClass *gone = AddFolder("Gone_@000132");
    VrnDspDbObjectClass *leaf = AddPoint("Leaf_@000133");
    Db->CopyToBuffer({leaf});
    // The popup was up while another window deleted one of its targets.
    Db->DeleteObject(gone, true, true);
    // The variable gone still holds the old address, so it can only be compared with what the
    // database holds, not read. The folder kept gets its copy all the same.
    VrnDspRunPopupObjectCommand(kVrnDspCmdPaste, {kept, gone});
    EXPECT_EQ(kept->Children.size(), 1u);
    EXPECT_EQ(Skips(), 1);
}

// Which function's panel was asked to take which object.
class FillRecordingHooks : public RecordingModelerHooks
{
  public:
    void FillPanelObjectParams(int FunctionId, VrnDspDbObjectClass *Object) override
    {
        Fills.emplace_back(FunctionId, Object);
    }
    std::vector<std::pair<int, VrnDspDbObjectClass *>> Fills;
};

TEST_F(PopupActionsTest, AFunctionChosenForAnObjectGetsItInItsPanel)
{
    FillRecordingHooks hooks;
    VrnDspSetModelerHooks(&hooks);
    VrnDspDbObjectClass *a = AddPoint("A_@000141");
    VrnDspDbObjectClass *b = AddPoint("B_@000142");
    // Two targets are passed, but only the first reaches the function's panel. The print command
    // adds no entry, which leaves the single pair expected below.
    VrnDspRunPopupObjectCommand(11003, {a, b});
    VrnDspRunPopupObjectCommand(kVrnDspCmdPrintSummary, {a}); // a command: no panel to fill
    VrnDspSetModelerHooks(&Modeler);
    using Fill = std::pair<int, VrnDspDbObjectClass *>;
    EXPECT_EQ(hooks.Fills, (std::vector<Fill>{{11003, a}}));
}

} // namespace

namespace
{

TEST_F(PopupActionsTest, PrintingPrintsThePopupsOwnTargets)
{
    VrnDspDbObjectClass *leaf = AddPoint("Leaf_@000131");
    // The highlight is set to a different object on purpose: a command that printed the
    // highlighted object instead of its targets would fail the checks below.
    Db->HighlightedObject = leaf; // not what the popup was opened on
    Log.Lines.clear();
    VrnDspRunPopupObjectCommand(kVrnDspCmdPrintSummary, {Scene});
    EXPECT_TRUE(Log.Has("SCENE OBJECT: \"Main\"\n", kKelmoLogWarning));
    EXPECT_TRUE(Log.HasText("CAMERA FOLDER: \"" + Scene->Cameras->GetName() + "\"\n"));

    // Without this clear, the scene line from the first print would still be in the log and the
    // check for its absence would fail.
    Log.Lines.clear();
    VrnDspRunPopupObjectCommand(kVrnDspCmdPrintDetails, {Scene->Lights.get()});
    EXPECT_TRUE(Log.HasText("LIGHT FOLDER: \"" + Scene->Lights->GetName() + "\"\n"));
    EXPECT_FALSE(Log.HasText("SCENE OBJECT: \"Main\"\n"));
    Db->HighlightedObject = nullptr;
}

} // namespace
