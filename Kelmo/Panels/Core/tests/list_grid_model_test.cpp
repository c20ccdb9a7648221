// The list grid's cells: load and read round trips, picks, cell checks,
// editing keys and the control-point type switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VrnDspListGridModel.h"

namespace {

// What the tests compare of a report: the row and the code, in the order the calls came.
struct Change {
    int Row, Code;
    bool operator==(const Change &Other) const { return Row == Other.Row && Code == Other.Code; }
};

// Stands in for the panel. The third argument of SetChangedWidget is dropped, so the modifiers go
// unchecked in these tests.
struct RecordingOwner : VrnDspListGridOwner {
    std::vector<Change> Changes;
    std::vector<std::string> Warnings;
    int Updates = 0;
    void SetChangedWidget(int Row, int Code, int) override { Changes.push_back({Row, Code}); }
    void Update() override { ++Updates; }
    void Warn(const std::string &Message) override { Warnings.push_back(Message); }
};

// Slot 0 is the weight and the coordinates start at slot 1, so a point without a weight still
// needs a leading value. The caller must not give more values than Slots holds.
VrnDspListCtlPt Point(int PtType, std::vector<double> Slots)
{
    VrnDspListCtlPt point;
    point.PtType = PtType;
    for (std::size_t i = 0; i < Slots.size(); ++i)
        point.Slots[i] = Slots[i];
    return point;
}

// Serves number lists and point lists alike; a point list takes three numbers for each row.
VrnDspListValues Numbers(std::vector<double> Values)
{
    VrnDspListValues values;
    values.Numbers = std::move(Values);
    return values;
}

} // namespace

TEST(ListGridModel, NumbersAndPointsRoundTrip)
{
    VrnDspListGridModel numbers(VRN_DSP_LIST_NUMBERS, 0, false, nullptr);
    numbers.LoadValues(Numbers({1.5, -2, 1e-7}), true);
    EXPECT_EQ(numbers.ColCount(), 1);
    EXPECT_EQ(numbers.ColumnTitles(), std::vector<std::string>{"Value"});
    // Loaded numbers keep a short form, unlike the six decimals a clamped or snapped cell gets.
    EXPECT_EQ(numbers.Cell(2, 0), "1e-07");
    EXPECT_EQ(numbers.CellState(0, 0), VrnDspCellState::Loaded);
    EXPECT_EQ(numbers.ReadValues().Numbers, (std::vector<double>{1.5, -2, 1e-7}));

    VrnDspListGridModel points(VRN_DSP_LIST_POINTS, 0, false, nullptr);
    points.LoadValues(Numbers({1, 2, 3, 4, 5, 6}), true);
    EXPECT_EQ(points.RowCount(), 2);
    EXPECT_EQ(points.ColumnTitles()[1], "   Y   ");
    RecordingOwner owner;
    VrnDspListGridModel edited(VRN_DSP_LIST_POINTS, 0, false, &owner);
    edited.LoadValues(Numbers({1, 2, 3}), true);
    edited.EditCell(0, 1, "oops"); // reported, but no run on a bad number
    edited.EditCell(0, 2, "4");
    // Both edits are reported, but only the second, which parses, leads to an Update.
    EXPECT_EQ(owner.Changes, (std::vector<Change>{{0, VRN_DSP_LIST_CELL_EDITED}, {0, VRN_DSP_LIST_CELL_EDITED}}));
    EXPECT_EQ(owner.Updates, 1);
    // With one row loaded the pick is 1, one past the last row, which is where a new row would go.
    EXPECT_EQ(edited.PickRow(), 1);

    // SetCell takes any text; ValidateCell then reports the failure and marks the cell.
    points.SetCell(1, 2, "oops");
    EXPECT_FALSE(points.ValidateCell(1, 2, false));
    EXPECT_EQ(points.CellState(1, 2), VrnDspCellState::Invalid);
    // A cell that does not parse reads as 0.
    EXPECT_EQ(points.ReadValues().Numbers, (std::vector<double>{1, 2, 3, 4, 5, 0}));
}

// The grid starts as E3 each time, and the type of the loaded points replaces it. Type 1108 has
// five coordinates, and those past Z are titled by number.
TEST(ListGridModel, ControlPointColumnsByType)
{
    struct Case {
        int PtType;
        std::vector<std::string> Titles;
    } cases[] = {
        {VRN_DSP_PT_TYPE_E3, {"   X   ", "   Y   ", "   Z   "}},
        {VRN_DSP_PT_TYPE_P3, {"   W   ", "   X   ", "   Y   ", "   Z   "}},
        {1108, {"   X   ", "   Y   ", "   Z   ", "   4   ", "   5   "}},
    };
    for (const Case &c : cases) {
        VrnDspListGridModel grid(VRN_DSP_LIST_CTLPTS, VRN_DSP_PT_TYPE_E3, false, nullptr);
        VrnDspListValues values;
        values.CtlPts = {Point(c.PtType, {2, 1, 2, 3, 4, 5}), Point(c.PtType, {0.5, 6, 7, 8, 9, 10})};
        grid.LoadValues(values, true);
        EXPECT_EQ(grid.ColumnTitles(), c.Titles) << c.PtType;
        EXPECT_EQ(grid.PtType(), c.PtType);
        const VrnDspListValues read = grid.ReadValues();
        ASSERT_EQ(read.CtlPts.size(), 2u);
        // An odd type number has a weight.
        const bool rational = c.PtType & 1;
        // Without a weight column slot 0 has nowhere to be shown: the 0.5 loaded there reads back
        // as 0, so the comparison starts at slot 1.
        for (int slot = rational ? 0 : 1; slot <= VrnDspPtTypeCoords(c.PtType); ++slot)
            EXPECT_EQ(read.CtlPts[1].Slots[slot], values.CtlPts[1].Slots[slot]) << c.PtType << " " << slot;
        if (!rational) {
            EXPECT_EQ(read.CtlPts[1].Slots[0], 0.0);
        }
        EXPECT_EQ(read.CtlPts[1].PtType, c.PtType);
    }
}

// A pair row is filled by two picks. The first sets X1 to Z1 and marks Info with "1st_Pt"; the
// second sets X2 to Z2 in the same row, and only then does the next pick start a new row.
TEST(ListGridModel, PairRowsFillAndKeepInfo)
{
    RecordingOwner owner;
    VrnDspListGridModel grid(VRN_DSP_LIST_CTLPTS, VRN_DSP_PT_TYPE_E3, true, &owner);
    // Pair mode overrides the E3 given to the constructor.
    EXPECT_EQ(grid.PtType(), VRN_DSP_PT_TYPE_PAIR);
    EXPECT_EQ(grid.ColumnTitles(), (std::vector<std::string>{"   X1   ", "   Y1   ", "   Z1   ", "   X2   ",
                                                             "   Y2   ", "   Z2   ", "Info"}));
    const double first[7] = {1, 2, 3, 0, 0, 0, 0};
    const double second[7] = {4, 5, 6, 0, 0, 0, 0};
    EXPECT_EQ(grid.AppendRow("NONE", first, grid.PickRow(), true), 0);
    EXPECT_EQ(grid.Cell(0, 6), "1st_Pt");
    EXPECT_FALSE(grid.FirstPointNext());
    EXPECT_EQ(grid.AppendRow("NONE", second, grid.PickRow(), true), 1);
    // Two picks, still one row.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cell(0, 3), "4");
    EXPECT_EQ(grid.Cell(0, 5), "6");
    EXPECT_EQ(grid.Cell(0, 6), "0");
    EXPECT_TRUE(grid.FirstPointNext());

    // A text in Info is kept as the item's text; a number drops it.
    grid.SetCell(0, 6, "axis");
    VrnDspListValues read = grid.ReadValues();
    ASSERT_EQ(read.CtlPts.size(), 1u);
    EXPECT_TRUE(read.CtlPts[0].HasInfo);
    EXPECT_EQ(read.CtlPts[0].Info, "axis");
    // Slots 1 to 3 hold the first point and 4 to 6 the second, so slot 5 is Y2.
    EXPECT_EQ(read.CtlPts[0].Slots[5], 5.0);
    // Loading what was just read brings the text back into Info.
    grid.LoadValues(read, false);
    EXPECT_EQ(grid.Cell(0, 6), "axis");
    grid.SetCell(0, 6, "2");
    EXPECT_FALSE(grid.ReadValues().CtlPts[0].HasInfo);

    // Shift+d while the second point is awaited clears all and waits for a first point.
    grid.AppendRow("NONE", first, grid.PickRow(), true);
    EXPECT_FALSE(grid.FirstPointNext());
    EXPECT_TRUE(grid.HandleKey('d', true, false));
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_TRUE(grid.FirstPointNext());
    EXPECT_EQ(owner.Changes.back(), (Change{0, VRN_DSP_LIST_ALL_DELETED}));
}

// The longest string sets the number of columns, here three. Shorter rows are filled up with empty
// cells, so reading gives "d;e;" and ";;" instead of the strings that were loaded.
TEST(ListGridModel, StringListsSplitAndJoinColumns)
{
    VrnDspListGridModel grid(VRN_DSP_LIST_STRINGS, 0, false, nullptr);
    VrnDspListValues values;
    values.Strings = {"a;b;c", "d;e", ""};
    grid.LoadValues(values, true);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.ReadValues().Strings, (std::vector<std::string>{"a;b;c", "d;e;", ";;"}));

    // A list of object names has one column only, and the text after the ';' is lost.
    VrnDspListGridModel names(0x80040, 0, false, nullptr);
    values.Strings = {"Circle", "Line;extra"};
    names.LoadValues(values, true);
    EXPECT_EQ(names.ColumnTitles(), std::vector<std::string>{"Name"});
    EXPECT_EQ(names.ReadValues().Strings, (std::vector<std::string>{"Circle", "Line"}));
}

TEST(ListGridModel, PickFillsRationalRowWithWeightOne)
{
    RecordingOwner owner;
    VrnDspListGridModel grid(VRN_DSP_LIST_CTLPTS, VRN_DSP_PT_TYPE_P3, false, &owner);
    const double picked[4] = {0.5, -1, 2, 9};
    // The return value is the next row to pick, not the row just filled.
    EXPECT_EQ(grid.AppendRow("NONE", picked, 0, true), 1);
    EXPECT_EQ(grid.Cell(0, 0), "1");
    EXPECT_EQ(grid.Cell(0, 1), "0.5");
    EXPECT_EQ(grid.Cell(0, 3), "2");
    EXPECT_EQ(owner.Changes, (std::vector<Change>{{0, VRN_DSP_LIST_PICKED}}));
    EXPECT_EQ(owner.Updates, 1);
}

TEST(ListGridModel, BoundsAndSnapping)
{
    VrnDspListGridModel grid(VRN_DSP_LIST_NUMBERS, 0, false, nullptr);
    grid.LoadValues(Numbers({0}), true);
    grid.SetColumnBounds(0, -1, 1);
    grid.SetCell(0, 0, "-3");
    // A value out of bounds is no error: -3 is replaced by the bound -1, the check succeeds and
    // the cell counts as edited.
    EXPECT_TRUE(grid.ValidateCell(0, 0, false));
    EXPECT_EQ(grid.Cell(0, 0), "-1.000000");
    EXPECT_EQ(grid.CellState(0, 0), VrnDspCellState::Edited);

    // Wide bounds keep the clamp out of the snapping cases.
    grid.SetColumnBounds(0, -10, 10);
    grid.SetSnapStep(0.2);
    // Values go to the nearest multiple of 0.2: 0.29 is 1.45 steps and gives 0.2, 0.31 is 1.55
    // steps and gives 0.4. The half step 0.1 goes up.
    const struct {
        const char *Typed, *Shown;
    } cases[] = {{"0.29", "0.200000"}, {"0.31", "0.400000"}, {"-0.31", "-0.400000"}, {"0.1", "0.200000"}};
    for (const auto &c : cases) {
        grid.SetCell(0, 0, c.Typed);
        grid.ValidateCell(0, 0, false);
        EXPECT_EQ(grid.Cell(0, 0), c.Shown) << c.Typed;
    }
}

// One run of keys where each step builds on the rows and the pick the last one left, so the steps
// cannot be reordered or dropped alone.
TEST(ListGridModel, EditingKeys)
{
    RecordingOwner owner;
    VrnDspListGridModel grid(VRN_DSP_LIST_NUMBERS, 0, false, &owner);
    grid.LoadValues(Numbers({10, 20, 30}), true);
    grid.SelectRow(1);
    // Leaves only the reports of the keys for the comparison at the end.
    owner.Changes.clear();

    EXPECT_TRUE(grid.HandleKey('C', false, false)); // lower-cased without Shift
    EXPECT_EQ(grid.ReadValues().Numbers, (std::vector<double>{10, 20, 20, 30}));
    // The pick moves from row 1 to the copy below it.
    EXPECT_EQ(grid.PickRow(), 2);

    // The empty row takes the place of the picked one, which moves down, and the pick stays on 2.
    // The next key deletes that empty row again.
    EXPECT_TRUE(grid.HandleKey('i', false, false));
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(2, 0), "");
    EXPECT_EQ(grid.PickRow(), 2);

    EXPECT_TRUE(grid.HandleKey('d', false, false));
    EXPECT_EQ(grid.ReadValues().Numbers, (std::vector<double>{10, 20, 20, 30}));

    // The last argument makes the cursor key carry the row along: the 20 in row 2 changes places
    // with the 30, and the pick follows.
    EXPECT_TRUE(grid.HandleKey(VRN_DSP_KEY_DOWN, false, true));
    EXPECT_EQ(grid.ReadValues().Numbers, (std::vector<double>{10, 20, 30, 20}));
    EXPECT_EQ(grid.PickRow(), 3);
    EXPECT_TRUE(grid.HandleKey(VRN_DSP_KEY_DOWN, false, true)); // at the end: no move
    EXPECT_TRUE(grid.HandleKey(VRN_DSP_KEY_UP, false, true));
    EXPECT_EQ(grid.PickRow(), 2);
    EXPECT_EQ(grid.ReadValues().Numbers, (std::vector<double>{10, 20, 20, 30}));
    EXPECT_FALSE(grid.HandleKey(VRN_DSP_KEY_UP, false, false)); // the grid's own cursor key

    // The new row goes below the picked row 2 and not to the end of the list.
    EXPECT_TRUE(grid.HandleKey('a', false, false));
    EXPECT_EQ(grid.PickRow(), 3);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(3, 0), "");

    // Moves are reported with the row they started from, added rows with the place they got. The
    // second press of Down moved nothing and is absent.
    EXPECT_EQ(owner.Changes, (std::vector<Change>{{2, VRN_DSP_LIST_DUPLICATED},
                                                  {2, VRN_DSP_LIST_ROW_INSERTED},
                                                  {2, VRN_DSP_LIST_ROW_DELETED},
                                                  {2, VRN_DSP_LIST_MOVED_DOWN},
                                                  {3, VRN_DSP_LIST_MOVED_UP},
                                                  {3, VRN_DSP_LIST_ROW_APPENDED}}));

    EXPECT_FALSE(grid.HandleKey('x', false, false));
    // Five rows and six presses: the last one meets an empty grid, which stays at 0 rows with the
    // pick at 0.
    for (int i = 0; i < 6; ++i)
        grid.HandleKey('d', false, false);
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.PickRow(), 0);
}

// After an append the pick equals the row count, so there is no row under it; the keys must then
// work on the last row or add behind it.
TEST(ListGridModel, KeysPastTheLastRowActOnTheEnd)
{
    VrnDspListGridModel grid(VRN_DSP_LIST_NUMBERS, 0, false, nullptr);
    grid.LoadValues(Numbers({}), true);
    const double value = 7;
    grid.AppendRow("NONE", &value, 0, true);
    ASSERT_EQ(grid.PickRow(), 1); // append mode
    EXPECT_TRUE(grid.HandleKey('a', false, false));
    EXPECT_EQ(grid.RowCount(), 2);
    // The new row gets index 1, the old row count, and not 2, as adding below the pick would give.
    EXPECT_EQ(grid.PickRow(), 1);
    grid.AppendRow("NONE", &value, 2, true);
    EXPECT_TRUE(grid.HandleKey('c', false, false));
    // The 0 is the empty row from the 'a' key, and the copy is made of the last row.
    EXPECT_EQ(grid.ReadValues().Numbers, (std::vector<double>{7, 0, 7, 7}));
    grid.AppendRow("NONE", &value, 4, true);
    EXPECT_TRUE(grid.HandleKey('d', false, false));
    // Five rows before the key, so the last one was deleted.
    EXPECT_EQ(grid.RowCount(), 4);
}

// A refused key still returns true, so the caller treats it as handled and does not pass it on.
TEST(ListGridModel, RefusedEdits)
{
    RecordingOwner owner;
    VrnDspListGridModel strings(VRN_DSP_LIST_STRINGS, 0, false, &owner);
    VrnDspListValues values;
    values.Strings = {"a;b", "c;d"};
    strings.LoadValues(values, true);
    strings.SelectRow(0);
    EXPECT_TRUE(strings.HandleKey('d', false, false));
    EXPECT_TRUE(strings.HandleKey('c', false, false));
    EXPECT_TRUE(strings.HandleKey('a', false, false));
    EXPECT_TRUE(strings.HandleKey(VRN_DSP_KEY_DOWN, false, false));
    EXPECT_EQ(strings.RowCount(), 2);
    // Four keys were pressed but only two warnings came.
    EXPECT_EQ(owner.Warnings, (std::vector<std::string>{"Cannot remove data from grid.\n",
                                                        "Cannot change data in grid.\n"}));

    owner.Warnings.clear();
    VrnDspListGridModel frames(VRN_DSP_LIST_KEY_FRAMES, 0, false, &owner);
    values.Strings = {"0"};
    frames.LoadValues(values, true);
    // A key frame list must keep one row, and this refusal has a message of its own.
    EXPECT_TRUE(frames.HandleKey('d', false, false));
    EXPECT_EQ(frames.RowCount(), 1);
    EXPECT_EQ(owner.Warnings, std::vector<std::string>{"Cannot remove last key frame.\n"});
}

TEST(ListGridModel, PointTypeSwitch)
{
    RecordingOwner owner;
    VrnDspListGridModel grid(VRN_DSP_LIST_CTLPTS, VRN_DSP_PT_TYPE_E3, false, &owner);
    VrnDspListValues values;
    values.CtlPts = {Point(VRN_DSP_PT_TYPE_E3, {0, 1, 2, 3}), Point(VRN_DSP_PT_TYPE_E3, {0, 4, 5, 6})};
    grid.LoadValues(values, true);

    // All weights are 0 here, so the new W column is filled with 1 and the coordinates move one
    // column right.
    grid.SetPointType(VRN_DSP_PT_TYPE_P3);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cell(0, 0), "1");
    EXPECT_EQ(grid.Cell(1, 0), "1");
    EXPECT_EQ(grid.Cell(1, 3), "6");
    EXPECT_EQ(owner.Updates, 1);

    grid.SetPointType(VRN_DSP_PT_TYPE_E3);
    EXPECT_EQ(grid.ColumnTitles().front(), "   X   ");
    // Without the W column Z moves from column 3 back to column 2.
    EXPECT_EQ(grid.Cell(1, 2), "6");

    // A P2 list with one weight set keeps every weight, zeros too.
    values.CtlPts = {Point(1103, {0, 1, 2}), Point(1103, {2, 4, 5})};
    // Here one weight is 2, so the 0 of the other point is taken as meant and not replaced by 1.
    grid.LoadValues(values, true);
    grid.SetPointType(VRN_DSP_PT_TYPE_P3);
    EXPECT_EQ(grid.Cell(0, 0), "0");
    EXPECT_EQ(grid.Cell(1, 0), "2");

    // An unknown type number is ignored and the grid stays as it was.
    grid.SetPointType(2000);
    EXPECT_EQ(grid.PtType(), VRN_DSP_PT_TYPE_P3);
}

TEST(ListGridModel, AColumnTitleTheFunctionGaveStaysWhenValuesLoadAgain)
{
    // A table of circles (X, Y, R): the function titles the third column once,
    // at its first call, and every later update loads the rows anew.
    VrnDspListGridModel circles(VRN_DSP_LIST_POINTS, 0, false, nullptr);
    ASSERT_TRUE(circles.SetColumnTitle(2, "R"));
    // A point list has columns 0 to 2, so a title for column 3 is refused.
    EXPECT_FALSE(circles.SetColumnTitle(3, "W"));
    // Both kinds of load have to keep the title: the first, which creates the grid, and a later
    // update.
    for (const bool create : {true, false}) {
        circles.LoadValues(Numbers({-3, 0, 1, 3, 0, -1}), create);
        ASSERT_EQ(circles.ColumnTitles().size(), 3u);
        EXPECT_EQ(circles.ColumnTitles()[0], "   X   ");
        EXPECT_EQ(circles.ColumnTitles()[2], "R") << create;
    }
    // Names given to a name list's columns stay too.
    VrnDspListGridModel names(VRN_DSP_LIST_STRINGS, 0, false, nullptr);
    // The titles are given before any row is loaded; the two columns of the rows then match them.
    names.SetColumnTitles({"Name", "Kind"});
    VrnDspListValues rows;
    rows.Strings = {"a;curve", "b;surface"};
    names.LoadValues(rows, false);
    EXPECT_EQ(names.ColumnTitles(), (std::vector<std::string>{"Name", "Kind"}));
}
