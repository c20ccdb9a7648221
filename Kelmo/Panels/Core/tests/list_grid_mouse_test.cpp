// The list grid's mouse editing without the toolkit: right drags of numbers
// and weights, Ctrl-click selection, rows named from the object menu, and
// column bounds inserted the way a running function gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VrnDspListGridModel.h"

namespace
{

// One SetChangedWidget call as the tests compare it. The equality operator lets whole vectors and
// the last entry be checked with EXPECT_EQ.
struct Change {
    int Row, Code;
    bool operator==(const Change &Other) const { return Row == Other.Row && Code == Other.Code; }
};

// Stores what the model reports instead of acting on it, so a test can check the content, order
// and number of the calls. Tests declare it before the grid that holds its address, so it is
// destroyed after the grid.
struct RecordingOwner : VrnDspListGridOwner {
    std::vector<Change> Changes;
    std::vector<std::string> Warnings, Errors;
    int Updates = 0;
    // The unnamed third argument is dropped, so no test here depends on it.
    void SetChangedWidget(int Row, int Code, int) override { Changes.push_back({Row, Code}); }
    void Update() override { ++Updates; }
    void Warn(const std::string &Message) override { Warnings.push_back(Message); }
    void Error(const std::string &Message) override { Errors.push_back(Message); }
};

// Reads a cell back through its displayed text, so the comparisons cover formatting and parsing as
// well as the stored value.
double Number(const VrnDspListGridModel &Model, int Row, int Col)
{
    double value = 0.0;
    // This has to be EXPECT, because the ASSERT macros only work in functions returning void.
    // After a cell that does not parse, the test goes on with whatever is in value.
    EXPECT_TRUE(VrnDspParseCellNumber(Model.Cell(Row, Col), value)) << Model.Cell(Row, Col);
    return value;
}

VrnDspListValues Numbers(std::vector<double> Values)
{
    VrnDspListValues values;
    values.Numbers = std::move(Values);
    return values;
}

} // namespace

// Pixels up count 0.1 each and pixels right 0.01 each, and the two are summed before the modifiers
// apply. Three right and one up with Shift gives (0.03 + 0.1) * 10 = 1.3. With both keys the
// factors 10 and 0.1 cancel out, which leaves 0.12.
TEST(ListGridMouse, DragStepsScaleWithModifiers)
{
    struct Case {
        int Right, Up;
        bool Shift, Alt;
        double Delta;
    };
    const Case cases[] = {
        {0, 1, false, false, 0.1},   // one pixel up
        {1, 0, false, false, 0.01},  // one pixel right
        {0, -2, false, false, -0.2}, // two down
        {3, 1, true, false, 1.3},    // Shift: ten times
        {0, 1, false, true, 0.01},   // Alt: a tenth
        {2, 1, true, true, 0.12},    // both: unscaled
    };
    for (const Case &c : cases) {
        // Owner and grid are built anew for each case, so neither the value nor the recorded calls
        // add up from one case to the next.
        RecordingOwner owner;
        VrnDspListGridModel grid(VRN_DSP_LIST_NUMBERS, 0, false, &owner);
        grid.LoadValues(Numbers({1.0, 2.0}), true);
        grid.BeginDrag(1, 0, false);
        ASSERT_TRUE(grid.DragBy(c.Right, c.Up, c.Shift, c.Alt));
        // The tolerance is needed because steps such as 0.1 have no exact binary form. Row 0 is
        // then compared exactly, since a drag in row 1 must not touch it.
        EXPECT_NEAR(Number(grid, 1, 0), 2.0 + c.Delta, 1e-9) << c.Right << "," << c.Up;
        EXPECT_DOUBLE_EQ(Number(grid, 0, 0), 1.0);
        // One DragBy gives exactly one change, carrying the dragged row, and one update.
        EXPECT_EQ(owner.Changes, (std::vector<Change>{{1, VRN_DSP_LIST_DRAGGED}}));
        EXPECT_EQ(owner.Updates, 1);
    }
}

TEST(ListGridMouse, DragsOutsideTheCellsAndBoundsAndSnapping)
{
    RecordingOwner owner;
    VrnDspListGridModel grid(VRN_DSP_LIST_NUMBERS, 0, false, &owner);
    grid.LoadValues(Numbers({1.0}), true);
    EXPECT_FALSE(grid.DragBy(0, 1, false, false)); // no drag started
    grid.BeginDrag(-1, 0, false);                  // a column title
    // Row -1 is a title and has no value, so the drag is refused just as if none had been started,
    // and the owner hears nothing.
    EXPECT_FALSE(grid.DragBy(0, 1, false, false));
    EXPECT_TRUE(owner.Changes.empty());

    ASSERT_TRUE(grid.InsertColumnBounds(0, 0.0, 1.25));
    grid.BeginDrag(0, 0, false);
    // Five pixels up would give 1.0 + 0.5 = 1.5, which is over the maximum of 1.25.
    grid.DragBy(0, 5, false, false);
    EXPECT_DOUBLE_EQ(Number(grid, 0, 0), 1.25); // clamped to the column's maximum
    // The same drag goes on without a new BeginDrag, and the next step counts from the clamped
    // 1.25 rather than from 1.5. The result 0.95 is 4.75 steps of 0.2 and rounds to 5 steps, or
    // 1.0. Counting from 1.5 would give 1.2 instead.
    grid.SetSnapStep(0.2);
    grid.DragBy(0, -3, false, false); // 1.25 - 0.3 = 0.95, snapped
    EXPECT_NEAR(Number(grid, 0, 0), 1.0, 1e-12);
}

// Column 0 holds the weight, and the other columns hold coordinates already multiplied by it.
// Changing the weight alone would move the point, so a normal drag scales the coordinates along
// with it, while an independent drag leaves them as they are.
TEST(ListGridMouse, WeightDragKeepsTheEuclideanPointUnlessWIsIndependent)
{
    for (const bool independent : {false, true}) {
        RecordingOwner owner;
        VrnDspListGridModel grid(VRN_DSP_LIST_CTLPTS, VRN_DSP_PT_TYPE_P3, false, &owner);
        VrnDspListValues values;
        VrnDspListCtlPt point;
        point.PtType = VRN_DSP_PT_TYPE_P3;
        // With weight 2 the Euclidean point is (2, -1, 0.5).
        point.Slots[0] = 2, point.Slots[1] = 4, point.Slots[2] = -2, point.Slots[3] = 1;
        values.CtlPts = {point};
        grid.LoadValues(values, true);
        grid.BeginDrag(0, 0, independent);
        grid.DragBy(0, 10, false, false); // weight 2 -> 3
        EXPECT_NEAR(Number(grid, 0, 0), 3.0, 1e-9);
        if (independent) {
            EXPECT_DOUBLE_EQ(Number(grid, 0, 1), 4.0);
            EXPECT_DOUBLE_EQ(Number(grid, 0, 3), 1.0);
        } else {
            // Dividing by the new weight must give the old point. The stored coordinates go from
            // 4, -2 and 1 to 6, -3 and 1.5, a factor of 3 / 2.
            EXPECT_NEAR(Number(grid, 0, 1) / Number(grid, 0, 0), 2.0, 1e-9);
            EXPECT_NEAR(Number(grid, 0, 2) / Number(grid, 0, 0), -1.0, 1e-9);
            EXPECT_NEAR(Number(grid, 0, 3) / Number(grid, 0, 0), 0.5, 1e-9);
        }
    }
}

// A Ctrl-click adds an unselected row and makes it the pick row; a second click on the same row
// removes it. When the last selected row goes, the pick row becomes -1.
TEST(ListGridMouse, CtrlClicksToggleTheSelectionAndThePickRow)
{
    RecordingOwner owner;
    VrnDspListGridModel grid(VRN_DSP_LIST_NUMBERS, 0, false, &owner);
    grid.LoadValues(Numbers({1, 2, 3, 4}), true);
    grid.ToggleRowSelection(1, VRN_DSP_LIST_MOD_CTRL);
    grid.ToggleRowSelection(3, VRN_DSP_LIST_MOD_CTRL);
    EXPECT_EQ(grid.SelectedRows(), (std::set<int>{1, 3}));
    EXPECT_EQ(grid.PickRow(), 3);
    grid.ToggleRowSelection(3, VRN_DSP_LIST_MOD_CTRL);
    EXPECT_EQ(grid.PickRow(), 1); // the last row still selected
    grid.ToggleRowSelection(1, VRN_DSP_LIST_MOD_CTRL);
    EXPECT_EQ(grid.PickRow(), -1);
    // With nothing left selected the change is reported with row -1, not with the row that was
    // clicked.
    EXPECT_EQ(owner.Changes.back(), (Change{-1, VRN_DSP_LIST_SELECTION_TOGGLED}));
    // Toggling reports changes but does not ask for an update, unlike a drag.
    EXPECT_EQ(owner.Updates, 0);
    EXPECT_EQ(grid.ReadValues().SelectedRows, std::vector<int>{});
}

// The rows go from A, B to A, Cone, B, then Box, A, Cone, B, and finally Box, Torus, A, Cone, B.
// InsertNamedRow returns the index where the new row ended up.
TEST(ListGridMouse, ObjectMenuChoicesNameRows)
{
    RecordingOwner owner;
    VrnDspListGridModel names(0x80040, 0, false, &owner);
    VrnDspListValues values;
    values.Strings = {"A", "B"};
    names.LoadValues(values, true);
    names.SetPickRow(0);

    EXPECT_EQ(names.InsertNamedRow(0, "Cone", false), 1); // after the row
    EXPECT_EQ(names.InsertNamedRow(0, "Box", true), 0);   // Shift: before it
    // The pick row is index 0 here, which Box now occupies, so Torus lands at 1, after Box and not
    // after A.
    EXPECT_EQ(names.InsertNamedRow(-1, "Torus", false), 1); // title: after the pick row
    EXPECT_EQ(names.ReadValues().Strings,
              (std::vector<std::string>{"Box", "Torus", "A", "Cone", "B"}));

    names.ReplaceRowName(2, "Sphere");
    EXPECT_EQ(names.Cell(2, 0), "Sphere");
    // Row -1 is the title, which has no name to replace. The owner gets an error and still gets a
    // change report with row -1, while the row count stays at 5.
    names.ReplaceRowName(-1, "Sphere");
    EXPECT_EQ(owner.Errors, std::vector<std::string>{"Cannot replace top label.\n"});
    EXPECT_EQ(owner.Changes.back(), (Change{-1, VRN_DSP_LIST_OBJECT_REPLACED}));
    EXPECT_EQ(names.RowCount(), 5);
}

// An insertion moves later bounds one column to the right. The first call puts -1 to 1 at column
// 1; the second puts 5 to 6 at column 0, so the earlier pair ends up at column 2 and an open bound
// at column 1. No owner is needed for this.
TEST(ListGridMouse, BoundsAreInsertedNotReplaced)
{
    VrnDspListGridModel grid(VRN_DSP_LIST_CTLPTS, VRN_DSP_PT_TYPE_E3, false, nullptr);
    ASSERT_TRUE(grid.InsertColumnBounds(1, -1.0, 1.0));
    ASSERT_TRUE(grid.InsertColumnBounds(0, 5.0, 6.0));
    EXPECT_DOUBLE_EQ(grid.ColumnMinimum(0), 5.0);
    EXPECT_DOUBLE_EQ(grid.ColumnMaximum(2), 1.0);
    EXPECT_LT(grid.ColumnMinimum(1), -1e20); // an open bound moved up
    EXPECT_FALSE(grid.InsertColumnBounds(22, 0.0, 1.0)); // past the end of the lists
    EXPECT_FALSE(grid.InsertColumnBounds(-1, 0.0, 1.0));
    // A refused insertion leaves the existing bounds as they were.
    EXPECT_DOUBLE_EQ(grid.ColumnMinimum(0), 5.0);
}

// Acceptance depends on the pair, not on the object type alone: type 7 is taken by 0x80040 but
// refused by 0x80881 and by a list of strings.
TEST(ListGridMouse, PicksAcceptedByListType)
{
    struct Case {
        std::uint64_t ListType;
        int ObjectType;
        bool Accepted;
    };
    const Case cases[] = {
        {VRN_DSP_LIST_POINTS, 0, true},  {VRN_DSP_LIST_CTLPTS, 8, true},
        {0x80040, 7, true},              {0x80040, 8, false},
        {0x80040, 0, false},             {0x800c1, 1, true},
        {0x80881, 7, false},             {0x81000, 13, true},
        {0xbdccd, 18, true},             {0xbdccd, 2, false},
        {VRN_DSP_LIST_STRINGS, 7, false}, {VRN_DSP_LIST_NUMBERS, 0, false},
        {0x80200, 7, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspListAcceptsPick(c.ListType, c.ObjectType), c.Accepted)
            << std::hex << c.ListType << " " << std::dec << c.ObjectType;
}

TEST(ListGridMouse, ListTypeNamesForMessages)
{
    EXPECT_EQ(VrnDspListTypeName(0x80040, false), "Crv");
    EXPECT_EQ(VrnDspListTypeName(0x800c1, false), "Crv/Srf/Poly");
    EXPECT_EQ(VrnDspListTypeName(VRN_DSP_LIST_CTLPTS, true), "Arrow");
    EXPECT_EQ(VrnDspListTypeName(VRN_DSP_LIST_CTLPTS, false), "Control Point");
    EXPECT_EQ(VrnDspListTypeName(VRN_DSP_LIST_KEY_FRAMES, false), "Animation Key Frame");
    EXPECT_EQ(VrnDspListTypeName(0x80000, false), "???");
}

// Titles show the time with two decimals and cells show values with four. Column 2 holds the third
// rotation, 90 * 2 = 180 in the last row, and column 3 the first translation. Column 6 is not set
// by the loop and shows its default of 1.
TEST(ListGridMouse, KeyFramesFillRowsTitledByTimeFromTheTop)
{
    RecordingOwner owner;
    VrnDspListGridModel grid(VRN_DSP_LIST_KEY_FRAMES, 0, false, &owner);
    std::vector<VrnDspKeyFrameRow> frames(3);
    for (int i = 0; i < 3; i++) {
        frames[i].Time = 0.5 * i;
        frames[i].Rotation[2] = 90.0 * i;
        frames[i].Translation[0] = i;
    }
    grid.LoadKeyFrames(frames);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.RowTitles(), (std::vector<std::string>{"0.00", "0.50", "1.00"}));
    EXPECT_EQ(grid.Cell(2, 2), "180.0000");
    EXPECT_EQ(grid.Cell(1, 3), "1.0000");
    EXPECT_EQ(grid.Cell(0, 6), "1.0000");

    grid.ClickKeyFrame(2, 0);
    EXPECT_EQ(grid.ActiveKeyFrame(), 2);
    EXPECT_EQ(owner.Changes.back(), (Change{2, VRN_DSP_LIST_ROW_SELECTED}));
    // The busy state must be over once the click returns.
    EXPECT_FALSE(grid.KeyFrameClickBusy());

    // Fewer key frames: rows go from the top and the active one stays inside.
    frames.resize(1);
    // Row 2 was active and no longer exists, so the active key frame moves back to row 0.
    grid.LoadKeyFrames(frames);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ActiveKeyFrame(), 0);
    EXPECT_EQ(grid.RowTitles(), std::vector<std::string>{"0.00"});
    // The only key frame is not deleted.
    EXPECT_TRUE(grid.HandleKey('d', false, false));
    // The key counts as handled even though the deletion is refused; the user gets a warning
    // instead.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(owner.Warnings.back(), "Cannot remove last key frame.\n");
}
