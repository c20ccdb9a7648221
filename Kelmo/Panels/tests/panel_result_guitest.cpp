// What a running plug-in reads from and changes on its open panel through the
// plug-in API: table cells, a pointer kept in the panel, the options row, and
// controls refreshed from the function's result object.
#include <cstring>
#include <functional>
#include <string>

#include <wx/choice.h>
#include <wx/frame.h>

#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDspObjPicker.h"
#include "VrnDspObjPickerMenu.h"
#include "VrnDspObjectDropHooks.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrProgramHooks.h"
#include "VrnMdlrRecords.h"
#include "VrnMdlrServices.h"
#include "WxGuiSuite.h"
#include "cagd.h"
#include "misc.h"
#include "vp.h"

namespace
{

// A plug-in's local data: a name, a choice, a control-point table, a curve
// picker and a table of numbers.
class ResultData : public VrnMdlrLclDataClass
{
  public:
    // Points and Numbers are built with length 2 before this body runs, so filling elements 0 and
    // 1 is within range.
    explicit ResultData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        Mode.Options = VornStrdup("one;two;three");
        Mode.Selected = 1;
        for (int i = 0; i < 2; i++) {
            Points.GetCtlPt(i)->PtType = CAGD_PT_E3_TYPE;
            Points.GetCtlPt(i)->Coords[1] = i;
        }
        Numbers.GetNumbers()[0] = 1.5;
        Numbers.GetNumbers()[1] = -2.0;
        // The order here is the parameter order: ResultFunction reads parameter i into
        // ParamPtr[i], so each holder must match the type given for that number in SetUp.
        void *holders[] = {&Name, &Mode, &Points, &Profile, &Numbers, &Curves};
        for (int i = 0; i < 6; i++)
            ParamPtr[i] = holders[i];
    }
    VrnMdlrSelectionParam Mode;
    KelmoMdlrDllListValsClass Points{VRN_MDLR_CTLPT_TABLE_EXPR, 2};
    VrnMdlrObjectParam Profile;
    KelmoMdlrDllListValsClass Numbers{VRN_MDLR_NUMERIC_TABLE_EXPR, 2};
    KelmoMdlrDllListValsClass Curves{VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, 0};
};

void ResultFunction(VrnMdlrFuncInfoStruct *FI)
{
    // Local data is made once for each record; later calls find it and keep the values it holds.
    if (FI->_LclData == nullptr)
        FI->LclData(new ResultData(FI));
    // As plug-ins do: a run reads its parameters, which the host writes back.
    if (FI->Event != VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        for (int i = 0; i < 6; i++)
            KelmoMdlrDllGetInputParameter(FI, i, FI->_LclData->ParamPtr[i], 0);
}

// Parameter numbers, in the same order as the holders in ResultData and the types and names in
// SetUp. A new parameter needs its place in all of them, and the loops that count to 6 must
// follow.
enum { kName, kMode, kPoints, kProfile, kNumbers, kCurves };

CagdCrvStruct *Line(int Length)
{
    CagdCrvStruct *crv = BzrCrvNew(Length, CAGD_PT_E3_TYPE);
    // Points[0] is kept for weights, which this point type does not have, so x is in Points[1] and
    // y in Points[2].
    for (int i = 0; i < Length; i++)
        crv->Points[1][i] = i, crv->Points[2][i] = 1.0;
    return crv;
}

// The log, registry and scene members are destroyed after TearDown has run, so they outlast the
// panel that uses them.
class PanelResultTest : public WxGuiSuiteOn<testing::Test>
{
  protected:
    void SetUp() override
    {
        WxGuiSuiteOn<testing::Test>::SetUp();
        if (IsSkipped())
            return;
        // Connects the plug-in API to the host's services. It comes before the panel is built
        // because ResultFunction reads its parameters through that API.
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_RESULTS"}, ResultFunction);
        const VrnMdlrExprType words[] = {VRN_MDLR_STRING_EXPR, VRN_MDLR_SELECT_EXPR,
                                         VRN_MDLR_CTLPT_TABLE_EXPR, VRN_MDLR_CURVE_EXPR,
                                         VRN_MDLR_NUMERIC_TABLE_EXPR,
                                         VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR};
        const char *names[] = {"Name", "Mode", "Points", "Profile", "Numbers", "Curves"};
        rows[0].NumParams = 6;
        rows[0].Flags = VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON;
        for (int i = 0; i < 6; i++) {
            rows[0].ParamObjType[i] = words[i];
            rows[0].ParamName[i] = names[i];
            rows[0].ParamHelp[i] = "help";
        }
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 1, "Results", nullptr, 1082));
        // The Id is read only after registration has succeeded, and kept for the test that builds
        // a second panel of the same function.
        FuncId = static_cast<int>(rows[0].Id);
        VrnMdlrInstallProgramHooks();
        Frame = new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(320, 700));
        auto *record = new VrnMdlrFuncInfoStruct{};
        VrnMdlrInitFuncInfo(record, static_cast<int>(rows[0].Id), nullptr);
        Panel = VrnDspBuildFuncPanel(Frame, static_cast<int>(rows[0].Id), record, false);
        ASSERT_NE(Panel, nullptr);
        Frame->Show();
        Flush();
    }
    void TearDown() override
    {
        if (Frame != nullptr) {
            Frame->Hide();
            Frame->Destroy();
        }
        // The frame's deletion is only scheduled by Destroy. Running it here lets the panel go
        // while the program hooks are still installed.
        Flush();
        VrnMdlrRemoveProgramHooks();
        WxGuiSuiteOn<testing::Test>::TearDown();
    }
    VrnMdlrFuncInfoStruct *Record() { return Panel->Record(); }
    wxWindow *Control(int Param) { return Panel->ParamRecord(Param)->Controls[0]; }
    // Gives null when the parameter's first control is not a list grid, so a wrong parameter
    // number shows up as a null pointer.
    VrnDspPanelMdlrListClass *Grid(int Param)
    {
        return dynamic_cast<VrnDspPanelMdlrListClass *>(Control(Param));
    }
    std::string Cell(int Param, int Row, int Column)
    {
        char buffer[512];
        // The buffer is filled with 'x' and ended at its last byte, so a call that writes nothing
        // returns 511 of them. That tells an untouched buffer from an empty cell.
        std::memset(buffer, 'x', sizeof buffer);
        buffer[511] = '\0';
        KelmoMdlrDllGetListGridCellValue(Record(), Param, Row, Column, buffer);
        return buffer;
    }

    InstalledRecordingFrame Log;
    ScopedEcho Echo{0};
    FixtureRows Rows;
    ScopedRegistry Fresh;
    ScopedSceneDb SceneDb;
    wxFrame *Frame = nullptr;
    VrnDspPanelMdlrFuncClass *Panel = nullptr;
    int FuncId = 0;
    bool Flag = false;
};

TEST_F(PanelResultTest, CellValuesComeFromTheOpenPanelsGrid)
{
    ASSERT_NE(Grid(kNumbers), nullptr);
    // What the grid shows now, not what the local data held when it loaded.
    Grid(kNumbers)->SetCellValue(1, 0, "7.25");
    EXPECT_EQ(Cell(kNumbers, 0, 0), "1.5");
    EXPECT_EQ(Cell(kNumbers, 1, 0), "7.25");
    EXPECT_EQ(Cell(kPoints, 1, 0), Grid(kPoints)->GetCellValue(1, 0).utf8_string());

    // A cell outside the grid is refused with a warning; a parameter without
    // a grid gives nothing. The buffer keeps what it held either way.
    const std::string untouched(511, 'x');
    // The grid has two rows and one column, so these are one row too far, one column too far and a
    // negative row. Each adds one warning.
    for (auto [row, column] : {std::pair{2, 0}, std::pair{0, 1}, std::pair{-1, 0}})
        EXPECT_EQ(Cell(kNumbers, row, column), untouched) << row << "," << column;
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogWarning).size(), 3u);
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogWarning).back(),
              "Cannot get data from grid (cell location is not valid).\n");
    EXPECT_EQ(Cell(kMode, 0, 0), untouched);
    // Still three: asking a choice for a cell is passed over without a warning.
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogWarning).size(), 3u);
}

TEST_F(PanelResultTest, ExtraDataSwapsAndRefreshesThePickers)
{
    // The curve enters the scene after the panel was built, so the picker's menu is still empty
    // until something refreshes it.
    SceneDb.AddGeometry(VPGenCrvObject("Arc", Line(3), nullptr));
    auto *picker = dynamic_cast<VrnDspWxHierarchyToolBarClass *>(Control(kProfile));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(VrnDspCountMenuLeafItems(picker->GetDropDownMenu()), 0);
    auto *choice = dynamic_cast<wxChoice *>(Control(kMode));
    ASSERT_NE(choice, nullptr);

    int first = 1, second = 2;
    // Each call returns the pointer that was kept before: null the first time, then the address of
    // first.
    EXPECT_EQ(KelmoMdlrDllSetPanelExtraData(Record(), &first), nullptr);
    EXPECT_EQ(KelmoMdlrDllSetPanelExtraData(Record(), &second), &first);
    // The swap refreshed the picker from the scene; the choice kept its items.
    EXPECT_EQ(VrnDspCountMenuLeafItems(picker->GetDropDownMenu()), 1);
    EXPECT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetSelection(), 1);

    // No panel: nothing kept.
    VrnMdlrFuncInfoStruct bare{};
    EXPECT_EQ(KelmoMdlrDllSetPanelExtraData(&bare, &first), nullptr);
    EXPECT_EQ(KelmoMdlrDllGetPanelCommonState(&bare), nullptr);
}

TEST_F(PanelResultTest, RefreshingFromTheResultReloadsChoicesAndControlPoints)
{
    auto *choice = dynamic_cast<wxChoice *>(Control(kMode));
    ASSERT_NE(choice, nullptr);
    // The options are split at semicolons and the last argument is the index to select, so three
    // items become two with "right" chosen.
    KelmoMdlrDllRefreshPanelParams(Record(), kMode, "left;right", 1);
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(1), "right");
    EXPECT_EQ(choice->GetSelection(), 1);

    // Without a result object the control points stay.
    ASSERT_EQ(Grid(kPoints)->GetNumberRows(), 2);
    KelmoMdlrDllRefreshPanelParams(Record(), -1, nullptr, 0);
    EXPECT_EQ(Grid(kPoints)->GetNumberRows(), 2);

    // A periodic rational result of four points and order three: six rows,
    // the last two repeating the first two, the weight in the first column.
    CagdCrvStruct *crv = BspPeriodicCrvNew(4, 3, true, CAGD_PT_P2_TYPE);
    // Only the four points of the curve are set: weights 1 to 4, x 0 to 30, y 0 to -3. The grid
    // then shows 4 + 3 - 1 = 6 rows.
    for (int i = 0; i < 4; i++) {
        crv->Points[0][i] = 1.0 + i;
        crv->Points[1][i] = 10.0 * i;
        crv->Points[2][i] = -i;
    }
    BspKnotUniformPeriodic(4, 3, crv->KnotVector);
    VrnDspDbObjectClass *object = SceneDb.AddGeometry(VPGenCrvObject("Ring", crv, nullptr));
    // The result is found in the scene by this name, so it is taken from the stored object and not
    // written out again. Before this line the record named no result.
    Record()->InsertedName = VornStrdup(object->GetName().c_str());
    KelmoMdlrDllRefreshPanelParams(Record(), kPoints, nullptr, 0);
    VrnDspPanelMdlrListClass *grid = Grid(kPoints);
    ASSERT_EQ(grid->GetNumberRows(), 6);
    ASSERT_GE(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetCellValue(1, 0), "2");
    // The coordinate is shown as stored and not divided by the weight: row 1 has weight 2 and
    // shows 10, not 5.
    EXPECT_EQ(grid->GetCellValue(1, 1), "10");
    EXPECT_EQ(grid->GetCellValue(3, 2), "-3");
    for (int col = 0; col < 3; col++) {
        EXPECT_EQ(grid->GetCellValue(4, col), grid->GetCellValue(0, col));
        EXPECT_EQ(grid->GetCellValue(5, col), grid->GetCellValue(1, col));
    }
    EXPECT_EQ(choice->GetCount(), 2u); // only the named parameter changed
}

TEST_F(PanelResultTest, CommonStateFollowsTheOptionsRow)
{
    VrnMdlrPanelCommonStateStruct *state = KelmoMdlrDllGetPanelCommonState(Record());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->Update);
    EXPECT_FALSE(state->Negate);
    EXPECT_DOUBLE_EQ(state->PointSize, Panel->PointSize());
    Panel->SetNegateState(true);
    Panel->SetUpdatesEnabled(false);
    // Asked for again after the two setters, so the checks do not rely on the earlier pointer
    // following the panel.
    state = KelmoMdlrDllGetPanelCommonState(Record());
    EXPECT_TRUE(state->Negate);
    EXPECT_FALSE(state->Update);
}

TEST_F(PanelResultTest, ObjectPickersAndObjectListsTakeDroppedNames)
{
    VrnDspWxHierarchyToolBarClass *picker = nullptr;
    wxWindow *list = nullptr;
    int listKind = 0;
    std::function<void(const std::string &)> append;
    VrnDspObjectDropMakers makers;
    makers.OnPicker = [&](VrnDspWxHierarchyToolBarClass *Picker) { picker = Picker; };
    makers.OnList = [&](wxWindow *List, int Kind, std::function<void(const std::string &)> Append) {
        list = List, listKind = Kind, append = std::move(Append);
    };
    // The makers are called while a panel is being built. The fixture's own panel already exists,
    // so a second one is needed to see them at work.
    VrnDspSetObjectDropMakers(std::move(makers));
    auto *record = new VrnMdlrFuncInfoStruct{};
    VrnMdlrInitFuncInfo(record, FuncId, nullptr);
    VrnDspPanelMdlrFuncClass *second = VrnDspBuildFuncPanel(Frame, FuncId, record, false);
    // The makers refer to locals of this test, so they are removed as soon as the panel is built
    // and before an ASSERT can leave the function.
    VrnDspSetObjectDropMakers({});
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(picker, second->ParamRecord(kProfile)->Controls[0]);
    auto *grid = dynamic_cast<VrnDspPanelMdlrListClass *>(second->ParamRecord(kCurves)->Controls[0]);
    ASSERT_NE(grid, nullptr);
    // Names are dropped on the inner window that draws the cells, not on the grid object around
    // it.
    EXPECT_EQ(list, grid->GetGridWindow());
    EXPECT_EQ(listKind, 1);
    // A dropped name becomes the list's last named row.
    ASSERT_TRUE(append);
    const int rows = grid->GetNumberRows();
    append("Arc");
    ASSERT_EQ(grid->GetNumberRows(), rows + 1);
    // Searches every row, so the check does not depend on which row took the name; the row count
    // above shows that exactly one was added.
    bool named = false;
    for (int row = 0; row < grid->GetNumberRows(); row++)
        named = named || grid->GetCellValue(row, 0) == "Arc";
    EXPECT_TRUE(named);
}

} // namespace
