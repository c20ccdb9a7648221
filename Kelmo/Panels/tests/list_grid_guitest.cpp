// The list grid on a real window: values shown in cells and read back, the
// editing keys through the toolkit's key events, typed cells, picks and the
// point-type switch, each change reported to the owner.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelMdlrListValues.h"
#include "VrnMdlrInputStacks.h"
#include "ModelerTestSupport.h"
#include "VrnDB.h"
#include "VrnDspTestMode.h"
#include "VrnMdlrViewHost.h"
#include "WxGuiSuite.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

// Plays the grid's owner. Change codes and Update calls are kept apart, because the grid can
// report a change without asking for an update: a cell that fails its check adds a code and leaves
// Updates as it was.
struct RecordingUpdater : VrnDspPanelMdlrUpdaterClass {
    std::vector<int> Codes;
    int Updates = 0;
    bool Enabled = true;
    // Hands back the previous state, so a caller that switches updates off for a while can restore
    // what it found instead of always switching them on.
    bool SetUpdatesEnabled(bool On) override
    {
        const bool previous = Enabled;
        Enabled = On;
        return previous;
    }
    void SetChangedWidget(int, int Value, int) override { Codes.push_back(Value); }
    // The expectation sits inside the callback, so an update sent with another event number fails
    // whichever test set it off.
    void Update(wxWindow *, bool, int Event, int) override
    {
        EXPECT_EQ(Event, 2);
        ++Updates;
    }
    bool IsWXYZOptionOn() override { return false; }
};

// Owner is a member of the fixture, so it is still there when TearDown destroys the frame and the
// grids in it, which hold its address.
class ListGridTest : public WxGuiSuiteOn<testing::Test>
{
  protected:
    void SetUp() override
    {
        WxGuiSuiteOn<testing::Test>::SetUp();
        // A skip in the base class does not leave this function by itself. Returning here keeps
        // Frame null, which TearDown has to allow for.
        if (IsSkipped())
            return;
        Frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(400, 300));
    }
    void TearDown() override
    {
        if (Frame != nullptr)
            Frame->Destroy();
        // Destroy on a top-level window only schedules its deletion, so pending events are run
        // before the base class takes its own setup down.
        Flush();
        WxGuiSuiteOn<testing::Test>::TearDown();
    }
    // The grid is a child of Frame and goes with it, so a test need not destroy it unless the
    // destruction itself matters. Values may be null, which starts an empty grid. The last
    // constructor argument is fixed to false here; a test that needs true builds its grid
    // directly.
    VrnDspPanelMdlrListClass *Make(VrnMdlrExprType Type, const VrnDspListValues *Values, int PtType = 1104)
    {
        auto *grid = new VrnDspPanelMdlrListClass(Frame, &Owner, Type, wxSize(380, 260), Values, PtType, false);
        Frame->Show();
        Flush();
        return grid;
    }
    wxFrame *Frame = nullptr;
    RecordingUpdater Owner;
};

// Runs the editing keys twice over: first by calling HandleKey, which needs no focus, then by one
// simulated key press that has to find its way through the toolkit.
TEST_F(ListGridTest, CellsFollowValuesKeysAndEdits)
{
    VrnDspListValues values;
    values.Numbers = {1, 2, 3};
    VrnDspPanelMdlrListClass *grid = Make(VRN_DSP_LIST_NUMBERS, &values);
    EXPECT_EQ(grid->GetName(), "grid");
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetColLabelValue(0), "Value");
    EXPECT_EQ(grid->GetCellValue(2, 0), "3");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), wxColour(255, 255, 200));
    EXPECT_EQ(grid->Model().PickRow(), 2);
    EXPECT_TRUE(Owner.Codes.empty()); // building the grid reports nothing

    EXPECT_TRUE(grid->HandleKey('c', false, false));
    // The copy made by 'c' stands next to its source, so moving it up swaps two equal 3s. The
    // values stay 1, 2, 3, 3 and the move shows only in the reported codes.
    EXPECT_TRUE(grid->HandleKey(WXK_UP, false, true));
    EXPECT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(grid->ReadValues().Numbers, (std::vector<double>{1, 2, 3, 3}));
    EXPECT_TRUE(grid->HandleKey('D', true, false));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    // One code for each key that was handled, in the order pressed: 4 for the copy, 6 for the
    // move, 8 for emptying the grid. Each of them also asked for one update.
    EXPECT_EQ(Owner.Codes, (std::vector<int>{4, 6, 8}));
    EXPECT_EQ(Owner.Updates, 3);
    EXPECT_FALSE(grid->HandleKey('x', false, false));

    // A key pressed on the focused grid reaches the key table.
    grid->SetFocus();
    // The focus change has to be processed before the key is sent, or the key could go to another
    // window.
    Flush();
    wxUIActionSimulator keys;
    // The simulator sends the key to whichever window has the focus, not to the grid as such, so
    // it arrives only when the events are flushed afterwards.
    keys.Char('a');
    Flush();
    // A desktop's window manager may keep the focus elsewhere; the test
    // display (Xvfb, no window manager) always gives it.
    if (grid->GetNumberRows() == 0 && !DisplayRequired())
        GTEST_SKIP() << "no keyboard focus under this display";
    EXPECT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(Owner.Codes.back(), VRN_DSP_LIST_ROW_APPENDED);
}

// SetCellValue raises no event by itself, so the test writes the text and then sends the changed
// event that the cell editor would send after typing.
TEST_F(ListGridTest, TypedCellIsCheckedAndColoured)
{
    VrnDspListValues values;
    values.Numbers = {0, 0, 0};
    VrnDspPanelMdlrListClass *grid = Make(VRN_DSP_LIST_POINTS, &values);
    Owner.Codes.clear();
    Owner.Updates = 0;
    grid->SetCellValue(0, 1, "abc");
    wxGridEvent bad(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 0, 1);
    grid->ProcessWindowEvent(bad);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), wxColour(255, 155, 100));
    EXPECT_EQ(Owner.Updates, 0);
    grid->SetCellValue(0, 1, "2.5");
    wxGridEvent good(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 0, 1);
    grid->ProcessWindowEvent(good);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), wxColour(200, 255, 200));
    // Both edits are reported with code 1, but only the one that reads as a number leads to an
    // update: two codes, one update.
    EXPECT_EQ(Owner.Codes, (std::vector<int>{1, 1}));
    EXPECT_EQ(Owner.Updates, 1);
    // A point takes three numbers in a row, so row 0, column 1 is Numbers[1].
    EXPECT_EQ(grid->ReadValues().Numbers[1], 2.5);
}

TEST_F(ListGridTest, PickedPointsAndPointTypeSwitch)
{
    VrnDspPanelMdlrListClass *grid = Make(VRN_DSP_LIST_CTLPTS, nullptr);
    EXPECT_EQ(grid->GetNumberCols(), 3);
    const double a[3] = {1, 2, 3};
    const double b[3] = {4, 5, 6};
    grid->AppendRow("NONE", a, true);
    // With two rows in the grid the second call gives 2, so the result is not the index of the new
    // row, which would be 1.
    EXPECT_EQ(grid->AppendRow("NONE", b, true), 2);
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetCellValue(1, 2), "6");

    // Going to the rational type puts a weight column in front, filled with 1, and the coordinates
    // move one column to the right: the 6 read at (1, 2) above is now at (1, 3).
    grid->SetPointType(VRN_DSP_PT_TYPE_P3);
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetColLabelValue(0), "   W   ");
    EXPECT_EQ(grid->GetCellValue(0, 0), "1");
    EXPECT_EQ(grid->GetCellValue(1, 3), "6");
}

// Sends four kinds of holder through the whole chain: holder to values, values to grid, grid to
// values, values to a new holder. Comparing the values taken from the first and the last holder
// catches a loss at any step.
TEST_F(ListGridTest, HoldersRoundTripThroughTheGrid)
{
    KelmoMdlrDllListValsClass numbers(VRN_MDLR_NUMERIC_TABLE_EXPR, 2);
    numbers.SetNumber(0, 0.25);
    numbers.SetNumber(1, -8);
    KelmoMdlrDllListValsClass points(VRN_MDLR_PT_VEC_TABLE_EXPR, 1);
    const double corner[3] = {1, -2, 3.5};
    points.SetPtVec(0, corner);
    KelmoMdlrDllListValsClass ctlPts(VRN_MDLR_CTLPT_TABLE_EXPR, 2);
    for (int i = 0; i < 2; ++i) {
        CagdCtlPtStruct *point = ctlPts.GetCtlPt(i);
        point->PtType = static_cast<CagdPointType>(VRN_DSP_PT_TYPE_P3);
        // The weights are 2 and 3, not 1, so a step that divided the coordinates by the weight or
        // lost the weight would change the numbers compared below. The points come out as 2, 4, 0,
        // -1 and 3, 4, 6, -1.
        point->Coords[0] = 2 + i;
        point->Coords[1] = 4, point->Coords[2] = 6 * i, point->Coords[3] = -1;
    }
    KelmoMdlrDllListValsClass names(0x80040, 2);
    // Only the first of two names is set. The other has to come back as an empty string and still
    // count as a row, which the last line of the test checks.
    names.SetString(0, "Circle");

    for (KelmoMdlrDllListValsClass *holder : {&numbers, &points, &ctlPts, &names}) {
        const VrnDspListValues before = VrnDspListValuesFromHolder(*holder);
        VrnDspPanelMdlrListClass *grid = Make(holder->GetType(), &before);
        // A row appended and deleted again leaves the values as they were.
        grid->HandleKey('a', false, false);
        grid->HandleKey('d', false, false);
        // Starts with length 0, so the length compared below can only come from the grid's values.
        KelmoMdlrDllListValsClass after(holder->GetType(), 0);
        VrnDspListValuesToHolder(grid->ReadValues(), after);
        ASSERT_EQ(after.GetLength(), holder->GetLength()) << holder->GetType();
        const VrnDspListValues back = VrnDspListValuesFromHolder(after);
        EXPECT_EQ(back.Numbers, before.Numbers);
        EXPECT_EQ(back.Strings, before.Strings);
        // Must hold before the loop, which uses one index for both vectors.
        ASSERT_EQ(back.CtlPts.size(), before.CtlPts.size());
        for (std::size_t i = 0; i < back.CtlPts.size(); ++i) {
            EXPECT_EQ(back.CtlPts[i].PtType, VRN_DSP_PT_TYPE_P3);
            for (int slot = 0; slot < 4; ++slot)
                EXPECT_EQ(back.CtlPts[i].Slots[slot], before.CtlPts[i].Slots[slot]);
        }
        grid->Destroy();
    }
    EXPECT_EQ(VrnDspListValuesFromHolder(names).Strings, (std::vector<std::string>{"Circle", ""}));
}

TEST_F(ListGridTest, AClickInAViewAppendsThePickedPoint)
{
    VrnMdlrInputStacksClass stacks;
    // The stacks must be in place before Make, because the grid puts its mouse handler on them
    // while it is being built. The handler's UserData is the grid, which is how the test knows
    // whose entry it sees.
    VrnMdlrSetInputStacks(&stacks);
    VrnDspPanelMdlrListClass *names = Make(0x80040, nullptr);
    ASSERT_EQ(stacks.MouseStack().Count(), 1u);
    EXPECT_EQ(stacks.MouseStack().Top().UserData, names);

    // A list of curve names takes a click that picked a curve, by its name,
    // and nothing else.
    VPObjectStruct *curve = VPGenCrvObject("Arc", BzrCrvNew(3, CAGD_PT_E3_TYPE), nullptr);
    VPObjectStruct *point = VPGenPtObject("Dot", std::array<double, 3>{}.data(), nullptr);
    VrnMdlrMouseEventStruct pick{};
    pick.Type = 1;
    pick.Data = names;
    // The cast gives the braced list a single element type; a plain nullptr beside the two
    // pointers would not compile. The curve comes last, and one row at the end shows that the
    // empty pick and the point added nothing.
    for (VPObjectStruct *picked : {static_cast<VPObjectStruct *>(nullptr), point, curve}) {
        pick.PObj = picked;
        // Called directly with the grid in Data, so this part does not depend on how the stack
        // passes events on.
        VrnDspPanelMdlrListClass::OnViewMouse(&pick);
    }
    ASSERT_EQ(names->GetNumberRows(), 1);
    EXPECT_EQ(names->GetCellValue(0, 0), "Arc");
    VPFreeObject(curve);
    VPFreeObject(point);
    // Taken off while names is still alive, so that the next grid's handler is again the only
    // entry and gets the clicks dispatched below.
    stacks.RemoveMouseHandlerOf(names);

    VrnDspPanelMdlrListClass *grid = Make(VRN_DSP_LIST_CTLPTS, nullptr, VRN_DSP_PT_TYPE_P3);
    ASSERT_EQ(stacks.MouseStack().Count(), 1u);
    EXPECT_EQ(stacks.MouseStack().Top().UserData, grid);

    VrnMdlrMouseEventStruct click{};
    click.Coord[0] = 0.5, click.Coord[1] = -1, click.Coord[2] = 2;
    click.Modifiers = 2;
    click.Type = 1;
    EXPECT_TRUE(stacks.DispatchMouse(click, nullptr));
    click.Type = 64; // motion: taken, no row
    EXPECT_TRUE(stacks.DispatchMouse(click, nullptr));
    click.Type = 4096;
    EXPECT_FALSE(stacks.DispatchMouse(click, nullptr));
    ASSERT_EQ(grid->GetNumberRows(), 1);
    // A click in a view brings three coordinates and no weight. For this point type the row gets
    // weight 1 in column 0, and Coord[0] to Coord[2] go to columns 1 to 3.
    EXPECT_EQ(grid->GetCellValue(0, 0), "1");
    EXPECT_EQ(grid->GetCellValue(0, 1), "0.5");
    EXPECT_EQ(grid->GetCellValue(0, 3), "2");
    // One past the only row, which means that the next pick appends instead of replacing.
    EXPECT_EQ(grid->Model().PickRow(), 1);

    // When the grid goes, its own entry goes; a handler pushed above it stays.
    stacks.PushMouseHandler([](VrnMdlrMouseEventStruct *) { return 0; }, 1, 15, nullptr, nullptr);
    grid->Destroy();
    names->Destroy();
    Flush();
    ASSERT_EQ(stacks.MouseStack().Count(), 1u);
    // The handler pushed last has a null UserData, so this tells it from the grid's own entry.
    EXPECT_EQ(stacks.MouseStack().Top().UserData, nullptr);
    // The stacks are a local of this test, so the program must stop pointing at them before the
    // function returns.
    VrnMdlrSetInputStacks(nullptr);
}

TEST_F(ListGridTest, RightDragChangesTheNumberUnderThePointer)
{
    VrnDspListValues values;
    values.Numbers = {1.0, 2.0};
    VrnDspPanelMdlrListClass *grid = Make(VRN_DSP_LIST_NUMBERS, &values);
    Owner.Codes.clear();
    // Starts the drag on row 1, whose value is 2.0. Capturing the mouse keeps the motion events
    // coming when the pointer leaves the grid window.
    grid->RightClick(1, 0, 0);
    EXPECT_TRUE(grid->GetGridWindow()->HasCapture());
    wxMouseEvent move(wxEVT_MOTION);
    // A made-up motion event has no button down, so the held right button must be set for it to
    // count as a drag.
    move.SetRightDown(true);
    move.SetPosition(wxPoint(50, 50));
    // The first motion only gives the drag its starting point. The value changes with the second
    // one, so a single code is reported: 2.0 + 0.3 + 0.02 = 2.32.
    grid->GetGridWindow()->GetEventHandler()->ProcessEvent(move);
    move.SetPosition(wxPoint(52, 47)); // 3 up, 2 right: 0.3 + 0.02
    grid->GetGridWindow()->GetEventHandler()->ProcessEvent(move);
    double value = 0.0;
    ASSERT_TRUE(grid->GetCellValue(1, 0).ToDouble(&value));
    // The number has been through the cell's text and back, so it is compared within a tolerance.
    EXPECT_NEAR(value, 2.32, 1e-9);
    EXPECT_EQ(Owner.Codes, std::vector<int>{VRN_DSP_LIST_DRAGGED});
    wxMouseEvent up(wxEVT_RIGHT_UP);
    grid->GetGridWindow()->GetEventHandler()->ProcessEvent(up);
    EXPECT_FALSE(grid->GetGridWindow()->HasCapture());
    EXPECT_EQ(grid->Model().PickRow(), 2); // the next pick appends
}

TEST_F(ListGridTest, PointTypeMenuAndCtrlClicksReachTheHolder)
{
    VrnDspTestMode::Set(true);
    VrnDspListValues values;
    for (int i = 0; i < 3; ++i) {
        VrnDspListCtlPt point;
        point.PtType = VRN_DSP_PT_TYPE_E3;
        point.Slots[1] = i;
        values.CtlPts.push_back(point);
    }
    VrnDspPanelMdlrListClass *grid = Make(VRN_DSP_LIST_CTLPTS, &values);
    // Must be queued before the click, because the menu takes its choice from the queue during
    // that call.
    VrnDspTestMode::QueueAnswer(std::to_string(VRN_DSP_PT_TYPE_P3));
    grid->RightClick(-1, 1, 0); // a column title: the point-type menu
    EXPECT_EQ(grid->Model().PtType(), VRN_DSP_PT_TYPE_P3);
    EXPECT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetCellValue(2, 0), "1"); // all weights were 0

    // Rows are clicked in the order 2, 0 but the holder lists them as 0, 2: the selection comes
    // out in row order, and row 1, never clicked, is not in it.
    EXPECT_FALSE(grid->ClickCell(2, VRN_DSP_LIST_MOD_CTRL));
    EXPECT_FALSE(grid->ClickCell(0, VRN_DSP_LIST_MOD_CTRL));
    KelmoMdlrDllListValsClass holder(VRN_MDLR_CTLPT_TABLE_EXPR, 0);
    VrnDspListValuesToHolder(grid->ReadValues(), holder);
    ASSERT_EQ(holder.SelectedRows().GetNumItems(), 2u);
    EXPECT_EQ(holder.SelectedRows()[0], 0);
    EXPECT_EQ(holder.SelectedRows()[1], 2);
    ASSERT_EQ(holder.GetLength(), 3);
    EXPECT_EQ(holder.GetCtlPt(2)->PtType, VRN_DSP_PT_TYPE_P3);
}

TEST_F(ListGridTest, PairInfoTravelsAsTheHoldersAttribute)
{
    KelmoMdlrDllListValsClass holder(VRN_MDLR_CTLPT_TABLE_EXPR, 2);
    for (int i = 0; i < 2; ++i)
        holder.GetCtlPt(i)->PtType = static_cast<CagdPointType>(VRN_DSP_PT_TYPE_PAIR);
    // Only the first point gets a text, so the two edits below cover removing an existing
    // attribute and adding one where there was none.
    AttrIDSetStrAttrib(&holder.GetCtlPt(0)->Attr, 197, "tip");
    const VrnDspListValues values = VrnDspListValuesFromHolder(holder);
    auto *grid = new VrnDspPanelMdlrListClass(Frame, &Owner, VRN_MDLR_CTLPT_TABLE_EXPR,
                                              wxSize(380, 260), &values, VRN_DSP_PT_TYPE_PAIR,
                                              true);
    EXPECT_EQ(grid->GetColLabelValue(6), "Info");
    EXPECT_EQ(grid->GetCellValue(0, 6), "tip");
    grid->Model().EditCell(0, 6, "0");    // a number removes the text
    grid->Model().EditCell(1, 6, "base"); // a text is kept
    VrnDspListValuesToHolder(grid->ReadValues(), holder);
    // The values go back into the same holder, which already had "tip" on this point. Leaving the
    // attribute alone would not be enough; it has to be taken off.
    EXPECT_EQ(AttrIDGetStrAttrib(holder.GetCtlPt(0)->Attr, 197), nullptr);
    ASSERT_NE(AttrIDGetStrAttrib(holder.GetCtlPt(1)->Attr, 197), nullptr);
    EXPECT_STREQ(AttrIDGetStrAttrib(holder.GetCtlPt(1)->Attr, 197), "base");
    // A copy into another holder owns its own attribute.
    KelmoMdlrDllListValsClass copy(VRN_MDLR_CTLPT_TABLE_EXPR, 1);
    copy.SetCtlPt(0, holder.GetCtlPt(1));
    // Emptying the source before reading the copy shows that the copy does not lean on the
    // source's attribute.
    holder.Reset(0, VRN_MDLR_NO_EXPR);
    EXPECT_STREQ(AttrIDGetStrAttrib(copy.GetCtlPt(0)->Attr, 197), "base");
}

TEST_F(ListGridTest, KeyFramesShowTheirTimesAndAClickMakesOneActive)
{
    VrnDspPanelMdlrListClass *grid = Make(VRN_DSP_LIST_KEY_FRAMES, nullptr);
    std::vector<VrnDspKeyFrameRow> frames(2);
    frames[1].Time = 2.25;
    frames[1].Scale = 3.0;
    Owner.Codes.clear();
    // Key frames come in through this call and not through the constructor's values. The time
    // becomes the row label and not a cell, and the scale is shown with four decimals.
    grid->LoadKeyFrames(frames);
    EXPECT_TRUE(Owner.Codes.empty()); // loading reports nothing
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetRowLabelValue(1), "2.25");
    EXPECT_EQ(grid->GetColLabelValue(6), "Scale");
    EXPECT_EQ(grid->GetCellValue(1, 6), "3.0000");
    EXPECT_TRUE(grid->ClickCell(1, 0));
    EXPECT_EQ(grid->Model().ActiveKeyFrame(), 1);
    EXPECT_EQ(Owner.Codes, std::vector<int>{VRN_DSP_LIST_ROW_SELECTED});
    // Up and Down do not move through key frames.
    EXPECT_TRUE(grid->HandleKey(WXK_UP, false, false));
}

TEST_F(ListGridTest, ShiftClickOnAStringEditsItInADialog)
{
    VrnDspListValues values;
    values.Strings = {"first", "second"};
    VrnDspPanelMdlrListClass *grid = Make(VRN_DSP_LIST_STRINGS, &values);
    Owner.Codes.clear();
    // The dialog takes its text from the queue, so the answer has to be there before the click
    // that opens it.
    VrnDspTestMode::QueueAnswer("changed");
    EXPECT_TRUE(grid->ClickCell(1, VRN_DSP_LIST_MOD_SHIFT, 0));
    EXPECT_EQ(grid->GetCellValue(1, 0), "changed");
    // The click selects the row before the dialog's text is stored, so two codes come in that
    // order.
    EXPECT_EQ(Owner.Codes, (std::vector<int>{VRN_DSP_LIST_ROW_SELECTED, VRN_DSP_LIST_CELL_EDITED}));
    // This answer closes the dialog without accepting it; it is not taken as text, and the cell
    // keeps "first".
    VrnDspTestMode::QueueAnswer("Cancel");
    grid->ClickCell(0, VRN_DSP_LIST_MOD_SHIFT, 0);
    EXPECT_EQ(grid->GetCellValue(0, 0), "first");
    VrnDspTestMode::ClearAnswers();
}

// Typed cells snap to the scene's translate step only while its snapping is
// on; the rest of the key table acts on the real grid.
TEST_F(ListGridTest, TypedValuesSnapToTheScenesStepAndTheKeyTableActs)
{
    ScopedSceneDb scene;
    VrnDspGridShadowPropsStruct &settings = scene.Db->GridShadowSettings;
    settings.TranslationSnapStep = 0.2;
    VrnDspListValues values;
    values.Numbers = {0, 5};
    VrnDspPanelMdlrListClass *grid = Make(VRN_DSP_LIST_NUMBERS, &values);
    // Writes the text, sends the changed event by hand and reads the cell again, so the result is
    // the text left by the handler and not the text typed.
    auto type = [grid](const char *Text) {
        grid->SetCellValue(0, 0, Text);
        wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 0, 0);
        grid->ProcessWindowEvent(changed);
        return grid->GetCellValue(0, 0).utf8_string();
    };
    settings.SnapToGrid = 0;
    EXPECT_EQ(type("0.29"), "0.29");
    settings.SnapToGrid = 1;
    // The value goes to the nearest multiple of 0.2: 0.29 / 0.2 = 1.45 gives 1 step, 0.31 / 0.2 =
    // 1.55 gives 2. A half step, 0.1 / 0.2 = 0.5, goes away from zero. Snapped values show six
    // decimals, while unsnapped text stays as typed.
    const struct {
        const char *Typed, *Shown;
    } cases[] = {{"0.29", "0.200000"}, {"0.31", "0.400000"}, {"-0.31", "-0.400000"}, {"0.1", "0.200000"}};
    for (const auto &c : cases)
        EXPECT_EQ(type(c.Typed), c.Shown) << c.Typed;

    // 'i' inserts an empty row before the pick; Alt+Down moves the picked row down.
    grid->Model().SelectRow(0);
    EXPECT_TRUE(grid->HandleKey('i', false, false));
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetCellValue(0, 0), "");
    // The rows are now empty, 0.2 and 5. Moving row 1 down gives empty, 5 and 0.2, and the pick
    // goes along with its row to 2.
    grid->Model().SelectRow(1);
    EXPECT_TRUE(grid->HandleKey(WXK_DOWN, false, true));
    EXPECT_EQ(grid->GetCellValue(2, 0), "0.200000");
    EXPECT_EQ(grid->Model().PickRow(), 2);
}

// Keeps the callback and its data instead of calling it, so the test decides when a step of the
// transformation is reported.
struct RecordingViewHost : VrnMdlrViewHost {
    std::vector<std::pair<VrnDspDbObjectClass *, bool>> Calls;
    void (*Done)(void *, bool) = nullptr;
    void *DoneData = nullptr;
    std::vector<void *> Forgotten;
    void SetTransformObject(VrnDspDbObjectClass *Object, bool On) override
    {
        Calls.emplace_back(Object, On);
    }
    void SetTransformObjectNotified(VrnDspDbObjectClass *Object, bool On,
                                    void (*Callback)(void *, bool), void *Data, bool) override
    {
        Calls.emplace_back(Object, On);
        Done = Callback;
        DoneData = Data;
    }
    void ForgetTransformNotification(void *Data) override { Forgotten.push_back(Data); }
};

TEST_F(ListGridTest, ShiftClickOnAnObjectNamePutsItIntoTransformation)
{
    ScopedSceneDb scene;
    const double at[3] = {0, 0, 0};
    VrnDspDbObjectClass *dot = scene.AddGeometry(VPGenPtObject("Dot", at, nullptr));
    RecordingViewHost views;
    VrnMdlrSetViewHost(&views);
    VrnDspListValues values;
    values.Strings = {dot->GetName(), "Nothing", ""};
    VrnDspPanelMdlrListClass *grid = Make(0x800c1, &values);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(grid->ClickCell(row, VRN_DSP_LIST_MOD_SHIFT, 0));
    ASSERT_EQ(views.Calls.size(), 1u); // rows naming no object do nothing
    EXPECT_EQ(views.Calls[0].first, dot);
    EXPECT_TRUE(views.Calls[0].second);
    // Each step of the transformation that follows updates the owner, until
    // the grid goes.
    ASSERT_NE(views.Done, nullptr);
    const int updates = Owner.Updates;
    // Plays the host reporting one step, with the data pointer the grid handed over.
    views.Done(views.DoneData, false);
    EXPECT_EQ(Owner.Updates, updates + 1);
    grid->Destroy();
    // On its way out the grid withdraws with the same data pointer it registered. Otherwise the
    // host could still call back into a grid that is gone.
    EXPECT_EQ(views.Forgotten, std::vector<void *>{views.DoneData});
    VrnMdlrSetViewHost(nullptr);
}

} // namespace
