// The panel of a modelling function on real windows: the controls built
// from the function's row, values moved both ways, the function re-run only
// when a value changed, Apply making a named object, and a plug-in that
// throws leaving the panel usable.
#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "FixturePluginLoad.h"
#include "ModelerTestSupport.h"
#include "PaintWait.h"
#include "PanelFixturePlugin.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspSpin.h"
#include "VrnDspColorMap.h"
#include "VrnDspCmdLine.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspKeyCodes.h"
#include "VrnDspObjPicker.h"
#include "VrnDspTestMode.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWxBitmapButton.h"
#include "VrnDspWxColorMap.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrProgramHooks.h"
#include "VrnMdlrServices.h"
#include "WxGuiSuite.h"
#include "cagd.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{

class FuncPanelTest : public WxGuiSuiteOn<testing::Test>
{
  protected:
    void SetUp() override
    {
        WxGuiSuiteOn<testing::Test>::SetUp();
        if (IsSkipped())
            return;
        ProbeCalls().clear();
        ProbeThrows() = false;
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_PROBE"}, ProbeFunction);
        MakeProbeRow(rows[0]);
        Row = rows;
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 1, "Probes", nullptr, 1082));
        VrnMdlrInstallProgramHooks();
        Frame = new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(320, 700));
    }
    void TearDown() override
    {
        // Hidden at once: the toolkit destroys a frame only when idle, and a
        // frame left on the screen would cover the next test's.
        if (Frame != nullptr) {
            Frame->Hide();
            Frame->Destroy();
        }
        Flush();
        VrnMdlrRemoveProgramHooks();
        WxGuiSuiteOn<testing::Test>::TearDown();
    }

    VrnDspPanelMdlrFuncClass *Open(const char *ResultName = nullptr)
    {
        auto *record = new VrnMdlrFuncInfoStruct{};
        VrnMdlrInitFuncInfo(record, static_cast<int>(Row->Id), ResultName);
        VrnDspPanelMdlrFuncClass *panel =
            VrnDspBuildFuncPanel(Frame, static_cast<int>(Row->Id), record, false);
        Frame->Show();
        Flush();
        return panel;
    }
    static wxWindow *Control(VrnDspPanelMdlrFuncClass *Panel, int Param, int Slot = 0)
    {
        return Panel->ParamRecord(Param)->Controls[static_cast<std::size_t>(Slot)];
    }
    static VrnDspWxRealSpinCtrlClass *Field(VrnDspPanelMdlrFuncClass *Panel, int Param,
                                            int Slot = 0)
    {
        return dynamic_cast<VrnDspWxRealSpinCtrlClass *>(Control(Panel, Param, Slot));
    }
    static ProbeData &Data(VrnDspPanelMdlrFuncClass *Panel)
    {
        return *static_cast<ProbeData *>(Panel->Record()->_LclData);
    }
    std::vector<std::string> Errors() const { return Log.Frame.TextsAt(kKelmoLogError); }

    // Registers a function of the parameters (type word and name each) and
    // opens its panel, which owns the call record.
    VrnDspPanelMdlrFuncClass *
    OpenFunction(const char *StrId, void (*Function)(VrnMdlrFuncInfoStruct *),
                 const std::vector<std::pair<VrnMdlrExprType, const char *>> &Params,
                 VrnMdlrFuncFlags ExtraFlags = 0)
    {
        VrnMdlrFuncTableStruct *rows = Rows.Group({StrId}, Function);
        rows[0].NumParams = static_cast<int>(Params.size());
        rows[0].Flags = VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON | ExtraFlags;
        for (std::size_t i = 0; i < Params.size(); i++) {
            rows[0].ParamObjType[i] = Params[i].first;
            rows[0].ParamName[i] = Params[i].second;
            rows[0].ParamHelp[i] = "help";
        }
        EXPECT_TRUE(VrnMdlrRegistry().Register(rows, 1, StrId, nullptr, 1082));
        auto *record = new VrnMdlrFuncInfoStruct{};
        VrnMdlrInitFuncInfo(record, static_cast<int>(rows[0].Id), nullptr);
        VrnDspPanelMdlrFuncClass *panel =
            VrnDspBuildFuncPanel(Frame, static_cast<int>(rows[0].Id), record, false);
        Frame->Show();
        Flush();
        return panel;
    }

    InstalledRecordingFrame Log;
    ScopedEcho Echo{0};
    FixtureRows Rows;
    ScopedRegistry Fresh;
    ScopedSceneDb SceneDb;
    VrnMdlrFuncTableStruct *Row = nullptr;
    wxFrame *Frame = nullptr;
    bool Flag = false;
};

TEST_F(FuncPanelTest, ControlsFollowTheRow)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->ParamRecordCount(), kProbeCount);
    // The name field takes the first id; the numbers follow.
    EXPECT_EQ(Control(panel, 0)->GetId(), kVrnDspPanelMdlrFirstParamId);
    EXPECT_EQ(panel->GetNameCtrl(), Control(panel, 0));
    EXPECT_TRUE(panel->GetNameCtrl()->GetValue().StartsWith("Probe_@"));
    for (int i = 1; i <= 3; i++)
        ASSERT_NE(Field(panel, i), nullptr) << i;
    EXPECT_EQ(Field(panel, 1)->GetId(), kVrnDspPanelMdlrFirstParamId + 1);
    // "C3" packs the three numbers into one row; the integer opens the next.
    wxSizer *numbers = Field(panel, 1)->GetContainingSizer();
    EXPECT_EQ(Field(panel, 2)->GetContainingSizer(), numbers);
    EXPECT_EQ(Field(panel, 3)->GetContainingSizer(), numbers);
    EXPECT_NE(Control(panel, 4)->GetContainingSizer(), numbers);
    EXPECT_NE(dynamic_cast<wxSpinCtrl *>(Control(panel, 4)), nullptr);
    // "D2": two fields and no third.
    EXPECT_NE(Field(panel, 5, 0), nullptr);
    EXPECT_NE(Field(panel, 5, 1), nullptr);
    EXPECT_EQ(Control(panel, 5, 2), nullptr);
    auto *mode = dynamic_cast<wxChoice *>(Control(panel, 6));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetStringSelection(), "third");
    // The check group: "Select All", three items from the text, a closing slot.
    const VrnMdlrPanelParamStruct *kinds = panel->ParamRecord(7);
    ASSERT_EQ(kinds->Controls.size(), 5u);
    EXPECT_EQ(kinds->Controls[0]->GetId(), kVrnDspPanelMdlrSelectAllId);
    EXPECT_FALSE(static_cast<wxCheckBox *>(kinds->Controls[0])->GetValue());
    EXPECT_TRUE(static_cast<wxCheckBox *>(kinds->Controls[1])->GetValue());
    EXPECT_FALSE(static_cast<wxCheckBox *>(kinds->Controls[2])->GetValue());
    EXPECT_EQ(kinds->Controls[4], nullptr);
    EXPECT_EQ(static_cast<wxChoice *>(Control(panel, 8))->GetStringSelection(), "General");
    // Update shown and on; three buttons sharing 200 pixels.
    auto *update = dynamic_cast<wxCheckBox *>(panel->FindWindow(kVrnDspPanelMdlrUpdateId));
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->GetValue());
    EXPECT_EQ(panel->FindWindow(kVrnDspPanelMdlrNegateId), nullptr);
    for (int id : {kVrnDspPanelMdlrOkId, kVrnDspPanelMdlrApplyId, kVrnDspPanelMdlrCancelId}) {
        wxWindow *button = panel->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->GetSize().GetWidth(), 66) << id;
    }
    // Local data made once, then the first preview.
    ASSERT_EQ(ProbeCalls().size(), 2u);
    EXPECT_EQ(ProbeCalls()[0].Event, VRN_MDLR_EVENT_CREATE_LOCAL_DATA);
    EXPECT_EQ(ProbeCalls()[1].Event, VRN_MDLR_EVENT_INTERMEDIATE);
}

TEST_F(FuncPanelTest, EditingAnObjectLeavesOneWiderOkButton)
{
    VrnDspPanelMdlrFuncClass *panel = Open("PROBE1");
    EXPECT_EQ(panel->FindWindow(kVrnDspPanelMdlrApplyId), nullptr);
    EXPECT_EQ(panel->FindWindow(kVrnDspPanelMdlrCancelId), nullptr);
    EXPECT_EQ(panel->FindWindow(kVrnDspPanelMdlrOkId)->GetSize().GetWidth(), 66);
    EXPECT_EQ(panel->GetNameCtrl()->GetValue(), "PROBE1");
    EXPECT_FALSE(panel->GetNameCtrl()->IsEnabled());
}

TEST_F(FuncPanelTest, AnEditedObjectIsShownFromItsPanelAndFreedByOkOrCancel)
{
    EXPECT_EQ(Open()->FindWindow(kVrnDspPanelMdlrShowId), nullptr) << "nothing edited";
    const double at[3] = {0, 0, 0};
    const std::string name = SceneDb.AddGeometry(VPGenPtObject("EDITED", at, nullptr))->GetName();
    auto edited = [&] { return SceneDb.Db->FindObjectByName(name.c_str(), false, false, false); };

    edited()->BeingEdited = true;
    VrnDspPanelMdlrFuncClass *panel = Open(name.c_str());
    auto *show = dynamic_cast<wxCheckBox *>(panel->FindWindow(kVrnDspPanelMdlrShowId));
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->GetValue());
    ProbeCalls().clear();
    show->SetValue(false);
    wxCommandEvent uncheck(wxEVT_CHECKBOX, kVrnDspPanelMdlrShowId);
    uncheck.SetEventObject(show);
    show->GetEventHandler()->ProcessEvent(uncheck);
    EXPECT_FALSE(edited()->IsVisible());
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(ProbeCalls()[0].Event, VRN_MDLR_EVENT_INTERMEDIATE);

    // A failed Ok keeps the panel, and the object, in the edit.
    ProbeThrows() = true;
    panel->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    EXPECT_FALSE(panel->IsClosing());
    EXPECT_TRUE(edited()->BeingEdited);
    ProbeThrows() = false;
    // Cancel ends it: the object can be edited again.
    panel->OnCommand(kVrnDspPanelMdlrCancelId, nullptr);
    EXPECT_TRUE(panel->IsClosing());
    EXPECT_FALSE(edited()->BeingEdited);
    Flush();

    edited()->BeingEdited = true;
    panel = Open(name.c_str());
    panel->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    EXPECT_TRUE(panel->IsClosing());
    ASSERT_NE(edited(), nullptr);
    EXPECT_FALSE(edited()->BeingEdited);
}

TEST_F(FuncPanelTest, OkWaitsUntilTheTransformPanelIsClosed)
{
    auto *notebook = new wxAuiNotebook(Frame);
    notebook->AddPage(new wxPanel(notebook), "Trfm");
    auto *record = new VrnMdlrFuncInfoStruct{};
    VrnMdlrInitFuncInfo(record, static_cast<int>(Row->Id), nullptr);
    VrnDspPanelMdlrFuncClass *panel =
        VrnDspBuildFuncPanel(notebook, static_cast<int>(Row->Id), record, false);
    notebook->AddPage(panel, "Probe", true);
    Frame->Show();
    Flush();
    {
        StderrCapture prompts; // the information box logs its text in test mode
        panel->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
        EXPECT_NE(prompts.Text().find("Please close Object Transformation panel first."),
                  std::string::npos)
            << prompts.Text();
    }
    EXPECT_FALSE(panel->IsClosing());
    notebook->DeletePage(0);
    // Closing takes the page out; the panel goes once the toolkit is idle.
    panel->SetPageCloser([notebook](VrnDspPanelMdlrFuncClass *Page) {
        notebook->RemovePage(static_cast<std::size_t>(notebook->GetPageIndex(Page)));
        Page->Hide();
        wxTheApp->ScheduleForDestruction(Page);
        return true;
    });
    panel->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    EXPECT_TRUE(panel->IsClosing());
}

// Ok, Apply or Cancel triggered by a plug-in on every open panel runs each
// panel's function once with that event, as its button would.
TEST_F(FuncPanelTest, TriggeredButtonsRunTheFunctionOnce)
{
    const struct {
        int Event;
        bool Closes;
        std::size_t Objects;
    } cases[] = {{VRN_MDLR_EVENT_OK, true, 1},
                 {VRN_MDLR_EVENT_APPLY, false, 1},
                 {VRN_MDLR_EVENT_CANCEL, true, 0}};
    for (const auto &row : cases) {
        const std::size_t before = SceneDb.Scene->GeomRoot->Children.size();
        VrnDspPanelMdlrFuncClass *panel = Open();
        ProbeCalls().clear();
        EXPECT_EQ(KelmoMdlrDllTriggerActiveModelingFunc(nullptr, row.Event), 1);
        ASSERT_EQ(ProbeCalls().size(), 1u) << row.Event;
        EXPECT_EQ(ProbeCalls()[0].Event, row.Event);
        EXPECT_EQ(panel->IsClosing(), row.Closes) << row.Event;
        EXPECT_EQ(SceneDb.Scene->GeomRoot->Children.size() - before, row.Objects) << row.Event;
        if (!row.Closes)
            panel->Destroy();
        Flush();
        wxTheApp->ProcessIdle(); // a closed panel goes when the toolkit is idle
        ASSERT_TRUE(VrnMdlrOpenPanels().empty());
    }
}

TEST_F(FuncPanelTest, ASingleActionRunOffersOnlyApply)
{
    char program[] = "Kelmo", flag[] = "-D", function[] = "VRN_MDLR_PROBE", mode[] = "1";
    char *single[] = {program, flag, function, mode, nullptr};
    ASSERT_EQ(VrnDspConfigParseCmdLine(4, single), std::nullopt);
    VrnDspPanelMdlrFuncClass *panel = Open();
    char *plain[] = {program, nullptr};
    VrnDspConfigParseCmdLine(1, plain);
    VrnDspConfigResetDefaults();
    EXPECT_EQ(panel->FindWindow(kVrnDspPanelMdlrOkId), nullptr);
    EXPECT_EQ(panel->FindWindow(kVrnDspPanelMdlrCancelId), nullptr);
    ASSERT_NE(panel->FindWindow(kVrnDspPanelMdlrApplyId), nullptr);
    EXPECT_EQ(panel->FindWindow(kVrnDspPanelMdlrApplyId)->GetSize().GetWidth(), 100);
    EXPECT_NE(Open()->FindWindow(kVrnDspPanelMdlrOkId), nullptr) << "an ordinary run";
}

TEST_F(FuncPanelTest, ValuesRoundTripThroughTheControls)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    panel->SetUpdatesEnabled(false);
    double number = -2.5, shownNumber = 0;
    panel->SetParamControl(2, &number);
    EXPECT_EQ(panel->GetParamControl(2, &shownNumber), VRN_MDLR_NUMERIC_EXPR);
    EXPECT_EQ(shownNumber, -2.5);
    // The missing third field reads as 0.
    double point[3] = {4, 5, 6}, shownPoint[3] = {9, 9, 9};
    panel->SetParamControl(5, point);
    panel->GetParamControl(5, shownPoint);
    EXPECT_EQ(shownPoint[0], 4);
    EXPECT_EQ(shownPoint[1], 5);
    EXPECT_EQ(shownPoint[2], 0);
    int count = 17, shownCount = 0;
    panel->SetParamControl(4, &count);
    panel->GetParamControl(4, &shownCount);
    EXPECT_EQ(shownCount, 17);
    int closed = 1, shownClosed = 0;
    panel->SetParamControl(9, &closed);
    panel->GetParamControl(9, &shownClosed);
    EXPECT_EQ(shownClosed, 1);
    // End conditions: 3 shows "Periodic" and reads back as 3.
    int end = 3, shownEnd = -1;
    panel->SetParamControl(8, &end);
    EXPECT_EQ(static_cast<wxChoice *>(Control(panel, 8))->GetStringSelection(), "Periodic");
    panel->GetParamControl(8, &shownEnd);
    EXPECT_EQ(shownEnd, 3);
    // New choice items only when the plug-in marks them changed.
    VrnMdlrSelectionParam &mode = Data(panel).Mode;
    VornFree(mode.Options);
    mode.Options = VornStrdup("x;y");
    mode.Selected = 1;
    panel->SetParamControl(6, &mode);
    EXPECT_EQ(static_cast<wxChoice *>(Control(panel, 6))->GetCount(), 3u);
    mode.OptionsChanged = 1;
    panel->SetParamControl(6, &mode);
    EXPECT_EQ(static_cast<wxChoice *>(Control(panel, 6))->GetStringSelection(), "y");
    EXPECT_EQ(mode.OptionsChanged, 0);
    // A check group writes its states and the closing byte.
    VrnMdlrCheckGroupParam &kinds = Data(panel).Kinds;
    const uint8_t states[3] = {0, 1, 1};
    std::memcpy(kinds.Options, states, 3);
    panel->SetParamControl(7, &kinds);
    std::memset(kinds.Options, 7, 4);
    panel->GetParamControl(7, &kinds);
    EXPECT_EQ(kinds.Options[0], 0);
    EXPECT_EQ(kinds.Options[1], 1);
    EXPECT_EQ(kinds.Options[2], 1);
    EXPECT_EQ(kinds.Options[3], VRN_MDLR_CHECK_GROUP_END);
    // A text comes back as a new copy.
    char *name = VornStrdup("Renamed");
    panel->SetParamControl(0, &name);
    char *shownName = nullptr;
    panel->GetParamControl(0, &shownName);
    ASSERT_NE(shownName, nullptr);
    EXPECT_STREQ(shownName, "Renamed");
    EXPECT_NE(shownName, name);
    VornFree(name);
    VornFree(shownName);
    // Out of range: nothing stored.
    EXPECT_EQ(panel->GetParamControl(kProbeCount, &shownNumber), VRN_MDLR_NO_EXPR);
    EXPECT_EQ(panel->GetParamControl(-1, &shownNumber), VRN_MDLR_NO_EXPR);
    panel->SetParamControl(40, &number);
}

// The panel shows the values again after every run, and every typed key
// runs the function: an integer field being typed into keeps its text (an
// emptied one stays empty instead of showing "0" before the caret), and a
// value that differs is shown.
TEST_F(FuncPanelTest, AnIntegerFieldBeingTypedIntoKeepsItsText)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    panel->SetUpdatesEnabled(false);
    auto *spin = static_cast<wxSpinCtrl *>(Control(panel, 4));
    int count = 5000;
    panel->SetParamControl(4, &count);
    ASSERT_EQ(spin->GetTextValue(), "5000");
    // Emptied by the user: the function reads what the toolkit makes of no
    // text and shows it back.
    spin->SetValue(wxString());
    int read = -1;
    panel->GetParamControl(4, &read);
    panel->SetParamControl(4, &read);
    EXPECT_EQ(spin->GetTextValue(), "");
    // Typing goes on where it was.
    for (const char *typed : {"5", "57", "573", "5731", "57310"}) {
        spin->SetValue(wxString(typed));
        panel->GetParamControl(4, &read);
        panel->SetParamControl(4, &read);
        EXPECT_EQ(spin->GetTextValue(), typed);
    }
    EXPECT_EQ(read, 57310);
    // Another value is shown.
    count = 80;
    panel->SetParamControl(4, &count);
    EXPECT_EQ(spin->GetTextValue(), "80");
    count = 0;
    panel->SetParamControl(4, &count);
    EXPECT_EQ(spin->GetTextValue(), "0");
}

TEST_F(FuncPanelTest, OnlyAChangedValueRunsTheFunction)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    ProbeCalls().clear();
    Field(panel, 2)->SetValue(1.25);
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(ProbeCalls()[0].Event, VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(ProbeCalls()[0].Major, 2);
    EXPECT_EQ(Data(panel).B, 1.25);
    // The same value again, from the field or from the host: no run.
    Field(panel, 2)->SetValue(1.25);
    double same = 1.25;
    panel->SetParamControl(2, &same);
    EXPECT_EQ(ProbeCalls().size(), 1u);
    // A point field reports its place among the point's fields.
    Field(panel, 5, 1)->SetValue(7);
    ASSERT_EQ(ProbeCalls().size(), 2u);
    EXPECT_EQ(ProbeCalls()[1].Major, 5);
    EXPECT_EQ(ProbeCalls()[1].Minor, 1);
    // With Update off nothing runs.
    panel->SetUpdatesEnabled(false);
    Field(panel, 1)->SetValue(3);
    EXPECT_EQ(ProbeCalls().size(), 2u);
}

TEST_F(FuncPanelTest, ApplyMakesANamedObjectAndProposesANewName)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    panel->GetNameCtrl()->ChangeValue("Probe_@000042");
    Field(panel, 1)->SetValue(3);
    wxCommandEvent click(wxEVT_BUTTON, kVrnDspPanelMdlrApplyId);
    wxWindow *apply = panel->FindWindow(kVrnDspPanelMdlrApplyId);
    click.SetEventObject(apply);
    apply->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(ProbeCalls().back().Event, VRN_MDLR_EVENT_APPLY);
    VrnDspDbObjectClass *made = SceneDb.Db->FindObjectByName("Probe_@000042", true, false, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(panel->Record()->RunCount > 0, true);
    const wxString proposed = panel->GetNameCtrl()->GetValue();
    EXPECT_NE(proposed, "Probe_@000042");
    EXPECT_TRUE(proposed.StartsWith("Probe_@"));
    EXPECT_FALSE(panel->IsClosing());
}

TEST_F(FuncPanelTest, AThrowingPluginIsReportedAndThePanelStaysUsable)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    ProbeThrows() = true;
    Field(panel, 1)->SetValue(2);
    ASSERT_GE(Errors().size(), 2u);
    // Reported by the host's guard, with the plug-in (here none) and the
    // function, then as an aborted modelling function.
    EXPECT_EQ(Errors()[Errors().size() - 2],
              "Plug-in \"unknown\": function \"Label of VRN_MDLR_PROBE\" failed "
              "with an exception (plug-in fault); the call was abandoned.\n");
    EXPECT_EQ(Errors().back(), "Unexpected fatal error occurred during a modeler function "
                               "\"Label of VRN_MDLR_PROBE\"! Modeling function aborted.\n");
    // Ok fails the same way and leaves the panel open.
    int closed = 0;
    panel->SetPageCloser([&closed](VrnDspPanelMdlrFuncClass *) { return ++closed > 0; });
    panel->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    EXPECT_FALSE(panel->IsClosing());
    EXPECT_EQ(closed, 0);
    ProbeThrows() = false;
    ProbeCalls().clear();
    Field(panel, 1)->SetValue(4);
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(Data(panel).A, 4);
    panel->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    EXPECT_TRUE(panel->IsClosing());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ProbeCalls().back().Event, VRN_MDLR_EVENT_OK);
}

TEST_F(FuncPanelTest, ResetParamsReloadsTheDefaultsAndKeepsTheProposedName)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    panel->GetNameCtrl()->ChangeValue("Mine");
    Field(panel, 3)->SetValue(9);
    static_cast<wxChoice *>(Control(panel, 6))->SetSelection(0);
    ProbeCalls().clear();
    panel->OnCommand(kVrnDspPanelMdlrResetParamsId, nullptr);
    // New local data (event 1), then one run with event 5: the reload itself
    // runs nothing.
    ASSERT_EQ(ProbeCalls().size(), 2u);
    EXPECT_EQ(ProbeCalls()[0].Event, VRN_MDLR_EVENT_CREATE_LOCAL_DATA);
    EXPECT_EQ(ProbeCalls()[1].Event, VRN_MDLR_EVENT_RESET_PARAMS);
    EXPECT_EQ(Field(panel, 3)->GetRealValue(), 0.0);
    EXPECT_EQ(static_cast<wxChoice *>(Control(panel, 6))->GetSelection(), 2);
    EXPECT_EQ(panel->GetNameCtrl()->GetValue(), "Mine");
    EXPECT_TRUE(panel->OptionOn(VrnMdlrPanelOption::Update));
}

// A plug-in whose local data cannot be made when Reset asks for fresh
// values: the guard reports it naming the plug-in and the function, and the
// panel goes on with the values it had.
TEST_F(FuncPanelTest, ResetWhoseLocalDataThrowsIsReportedAndThePanelGoesOn)
{
    ASSERT_TRUE(LoadFixturePlugin(KELMO_KIT_FIXTURE));
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableByStrId("VRN_MDLR_KIT_UNMAKEABLE");
    ASSERT_NE(row, nullptr);
    auto call = [](const char *StrId) {
        VrnMdlrFuncInfoStruct record{};
        record.Event = VRN_MDLR_EVENT_OK;
        VrnMdlrGetFuncTableByStrId(StrId)->ModelingFunc(&record);
    };
    auto *record = new VrnMdlrFuncInfoStruct{};
    VrnMdlrInitFuncInfo(record, static_cast<int>(row->Id), nullptr);
    VrnDspPanelMdlrFuncClass *panel =
        VrnDspBuildFuncPanel(Frame, static_cast<int>(row->Id), record, false);
    ASSERT_NE(panel, nullptr);
    Frame->Show();
    Flush();
    Field(panel, 1)->SetValue(3);
    VrnMdlrLclDataClass *before = panel->Record()->_LclData;
    ASSERT_NE(before, nullptr);

    call("VRN_MDLR_KIT_ARM");
    panel->OnCommand(kVrnDspPanelMdlrResetParamsId, nullptr);
    call("VRN_MDLR_KIT_DISARM");
    ASSERT_GE(Errors().size(), 2u);
    EXPECT_EQ(Errors()[Errors().size() - 2],
              "Plug-in \"KelmoDllKitFixture_64.so\": function \"Unmakeable\" failed with an "
              "exception (no local data); the call was abandoned.\n");
    EXPECT_EQ(Errors().back(), "Unexpected fatal error occurred during a modeler function "
                               "\"Local data that cannot be made\"! Modeling function aborted.\n");
    EXPECT_EQ(panel->Record()->_LclData, before);
    EXPECT_EQ(Field(panel, 1)->GetRealValue(), 3.0);

    // Apply still runs the function on those values.
    panel->OnCommand(kVrnDspPanelMdlrApplyId, nullptr);
    EXPECT_FALSE(panel->IsClosing());
    const std::vector<std::string> infos = Log.Frame.TextsAt(kKelmoLogInfo);
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [](const std::string &Text) {
        return Text.find("unmakeable ran with 3") != std::string::npos;
    })) << ::testing::PrintToString(infos);
}

TEST_F(FuncPanelTest, SelectAllFollowsTheItemsOfItsGroup)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    const VrnMdlrPanelParamStruct *kinds = panel->ParamRecord(7);
    auto click = [](wxWindow *Box, bool State) {
        static_cast<wxCheckBox *>(Box)->SetValue(State);
        wxCommandEvent event(wxEVT_CHECKBOX, Box->GetId());
        event.SetEventObject(Box);
        event.SetInt(State ? 1 : 0);
        Box->GetEventHandler()->ProcessEvent(event);
    };
    ProbeCalls().clear();
    click(kinds->Controls[2], true);
    EXPECT_TRUE(static_cast<wxCheckBox *>(kinds->Controls[0])->GetValue());
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(ProbeCalls()[0].Major, 7);
    EXPECT_EQ(ProbeCalls()[0].Minor, 2);
    click(kinds->Controls[0], false);
    for (int i = 1; i <= 3; i++)
        EXPECT_FALSE(static_cast<wxCheckBox *>(kinds->Controls[i])->GetValue()) << i;
    EXPECT_EQ(Data(panel).Kinds.Options[0], 0);
    EXPECT_EQ(Data(panel).Kinds.Options[3], VRN_MDLR_CHECK_GROUP_END);
}

TEST_F(FuncPanelTest, ParameterButtonsCycleThroughFiveIds)
{
    static const char *const labels[] = {"b1", "b2", "b3", "b4", "b5", "b6"};
    VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_BUTTONS"}, ProbeFunction);
    rows[0].NumParams = 6;
    rows[0].Flags = VRN_MDLR_FLAG_UPDATE_ON;
    for (int i = 0; i < 6; i++) {
        rows[0].ParamObjType[i] = VRN_MDLR_BUTTON_EXPR;
        rows[0].ParamName[i] = labels[i];
    }
    ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 1, "Buttons", nullptr, 1082));
    auto *record = new VrnMdlrFuncInfoStruct{};
    VrnMdlrInitFuncInfo(record, static_cast<int>(rows[0].Id), nullptr);
    VrnDspPanelMdlrFuncClass *panel =
        VrnDspBuildFuncPanel(Frame, static_cast<int>(rows[0].Id), record, false);
    const int ids[] = {20509, 20510, 20511, 20512, 20513, 20509};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(Control(panel, i)->GetId(), ids[i]) << i;
    // The sixth button reaches the function as the first id; the parameter
    // tells which one it was.
    ProbeCalls().clear();
    wxCommandEvent press(wxEVT_BUTTON, 20509);
    press.SetEventObject(Control(panel, 5));
    Control(panel, 5)->GetEventHandler()->ProcessEvent(press);
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(ProbeCalls()[0].Major, 5);
}

TEST_F(FuncPanelTest, RangesNarrowFieldsAndNameThemInTheToolTip)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    ProbeCalls().clear();
    // The field showing 0 moves to the minimum, which runs the function once.
    ASSERT_TRUE(panel->SetParamRange(1, 5, 2, 0));
    EXPECT_EQ(Field(panel, 2)->GetRealValue(), 1.0);
    EXPECT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(Field(panel, 2)->GetToolTipText(), "help\nValid range [ 1 :: 5 ]");
    ASSERT_TRUE(panel->SetParamRange(0, 2.3197171528332553e+25, 2, 0));
    EXPECT_EQ(Field(panel, 2)->GetToolTipText(), "help\nValid range [ 0 :: -- ]");
    // A minimum above the maximum ends at the maximum.
    ASSERT_TRUE(panel->SetParamRange(8, 6, 1, 0));
    EXPECT_EQ(Field(panel, 1)->GetRealValue(), 6.0);
    // The point's second field, but no third field: it was not made.
    EXPECT_TRUE(panel->SetParamRange(0, 1, 5, 1));
    EXPECT_FALSE(panel->SetParamRange(0, 1, 5, 2));
    EXPECT_FALSE(panel->SetParamRange(0, 1, 6, 0));  // a choice
    EXPECT_FALSE(panel->SetParamRange(0, 1, 99, 0)); // no such parameter
    ASSERT_TRUE(panel->SetIntParamRange(-2147483647, 2147483647, 4));
    EXPECT_EQ(Control(panel, 4)->GetToolTipText(), "help\nValid range [ -- :: -- ]");
    ASSERT_TRUE(panel->SetIntParamRange(5, 9, 4));
    EXPECT_EQ(static_cast<wxSpinCtrl *>(Control(panel, 4))->GetValue(), 5);
    EXPECT_FALSE(panel->SetIntParamRange(0, 1, 8)); // an end condition
}

TEST_F(FuncPanelTest, EnablingReachesTheControlOrOneOfSeveral)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    panel->EnableParamControl(5, 1, false);
    EXPECT_TRUE(Control(panel, 5, 0)->IsEnabled());
    EXPECT_FALSE(Control(panel, 5, 1)->IsEnabled());
    panel->EnableParamControl(7, -1, false);
    for (int i = 0; i <= 3; i++)
        EXPECT_FALSE(Control(panel, 7, i)->IsEnabled()) << i;
    panel->EnableParamControl(7, 9, true); // past the items: nothing
    EXPECT_FALSE(Control(panel, 7, 1)->IsEnabled());
    // A text becomes read-only and stays enabled.
    panel->EnableParamControl(0, 0, false);
    EXPECT_TRUE(Control(panel, 0)->IsEnabled());
    EXPECT_FALSE(panel->GetNameCtrl()->IsEditable());
    panel->EnableParamControl(6, -1, false);
    EXPECT_FALSE(Control(panel, 6)->IsEnabled());
    panel->EnableParamControl(60, 0, false);
}

TEST_F(FuncPanelTest, OptionsRowStatesAndTheirRuns)
{
    Row->Flags |= VRN_MDLR_FLAG_NEGATE | VRN_MDLR_FLAG_POINT_SIZE;
    VrnDspPanelMdlrFuncClass *panel = Open();
    auto tick = [](wxWindow *Box, bool State) {
        static_cast<wxCheckBox *>(Box)->SetValue(State);
        wxCommandEvent event(wxEVT_CHECKBOX, Box->GetId());
        event.SetEventObject(Box);
        Box->GetEventHandler()->ProcessEvent(event);
    };
    // Update and Negate share the first row.
    wxWindow *update = panel->FindWindow(kVrnDspPanelMdlrUpdateId);
    wxWindow *negate = panel->FindWindow(kVrnDspPanelMdlrNegateId);
    auto *ptSize =
        dynamic_cast<VrnDspWxRealSpinCtrlClass *>(panel->FindWindow(kVrnDspPanelMdlrPtSizeId));
    ASSERT_NE(negate, nullptr);
    ASSERT_NE(ptSize, nullptr);
    EXPECT_EQ(update->GetContainingSizer(), negate->GetContainingSizer());
    ProbeCalls().clear();
    tick(negate, true);
    EXPECT_TRUE(panel->OptionOn(VrnMdlrPanelOption::Negate));
    ASSERT_EQ(ProbeCalls().size(), 1u);
    // The point size is stored, and the run names no parameter.
    ptSize->SetValue(0.2);
    EXPECT_DOUBLE_EQ(panel->PointSize(), 0.2);
    ASSERT_EQ(ProbeCalls().size(), 2u);
    EXPECT_EQ(ProbeCalls()[1].Major, -1);
    // Update off: no runs; on again: one run at once.
    tick(update, false);
    Field(panel, 1)->SetValue(8);
    EXPECT_EQ(ProbeCalls().size(), 2u);
    tick(update, true);
    EXPECT_EQ(ProbeCalls().size(), 3u);
    EXPECT_EQ(Data(panel).A, 8);
}

// A function of one file parameter.
class FileData : public VrnMdlrLclDataClass
{
  public:
    explicit FileData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        File.Filter = "RE:TEXT file (*.txt)|*.txt"; // the plug-in's constant: never freed
        ParamPtr[0] = &File;
        ParamPtr[1] = &Folder;
    }
    ~FileData() override { VornFree(Folder); }
    VrnMdlrFileParam File;
    char *Folder = VornStrdup("D,/tmp/start");
};

void FileFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new FileData(FI));
    ProbeCalls().push_back({FI->Event, FI->IntermediateWidgetMajor, FI->IntermediateWidgetMinor});
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        return;
    for (int i = 0; i < 2; i++)
        KelmoMdlrDllGetInputParameter(FI, i, FI->_LclData->ParamPtr[i], 0);
}

TEST_F(FuncPanelTest, TheFileButtonPutsTheChosenPathIntoItsText)
{
    static const char *const names[] = {"Input", "Output"};
    static const char *const helps[] = {"the file to read", "the folder to write into"};
    VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_READER"}, FileFunction);
    rows[0].NumParams = 2;
    rows[0].Flags = VRN_MDLR_FLAG_UPDATE_ON;
    rows[0].ParamObjType[0] = VRN_MDLR_FILENAME_EXPR;
    rows[0].ParamObjType[1] = VRN_MDLR_DIRECTORY_EXPR;
    for (int i = 0; i < 2; i++) {
        rows[0].ParamName[i] = names[i];
        rows[0].ParamHelp[i] = helps[i];
    }
    ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 1, "Readers", nullptr, 1082));
    auto *record = new VrnMdlrFuncInfoStruct{};
    VrnMdlrInitFuncInfo(record, static_cast<int>(rows[0].Id), nullptr);
    VrnDspPanelMdlrFuncClass *panel =
        VrnDspBuildFuncPanel(Frame, static_cast<int>(rows[0].Id), record, false);
    wxWindow *button = Control(panel, 0, 1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), kVrnDspPanelMdlrFileButtonId);
    EXPECT_EQ(button->GetName(), "RE:TEXT file (*.txt)|*.txt");
    auto press = [button]() {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    };
    ProbeCalls().clear();
    press(); // no answer queued: the dialog is cancelled
    EXPECT_EQ(static_cast<wxTextCtrl *>(Control(panel, 0))->GetValue(), "");
    EXPECT_TRUE(ProbeCalls().empty());
    VrnDspTestMode::QueueAnswer("/tmp/models/a.txt");
    press();
    EXPECT_EQ(static_cast<wxTextCtrl *>(Control(panel, 0))->GetValue(), "/tmp/models/a.txt");
    ASSERT_FALSE(ProbeCalls().empty());
    EXPECT_EQ(ProbeCalls().back().Major, 0);
    VrnMdlrFileParam read;
    panel->GetParamControl(0, &read);
    EXPECT_STREQ(read.GetFileName(), "/tmp/models/a.txt");
    // A directory shows the part after the comma; its button carries the rest.
    wxWindow *folder = Control(panel, 1, 1);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetName(), "D");
    EXPECT_EQ(static_cast<wxTextCtrl *>(Control(panel, 1))->GetValue(), "/tmp/start");
    VrnDspTestMode::QueueAnswer("/tmp");
    wxCommandEvent choose(wxEVT_BUTTON, folder->GetId());
    choose.SetEventObject(folder);
    folder->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(static_cast<wxTextCtrl *>(Control(panel, 1))->GetValue(), "/tmp");
    EXPECT_EQ(ProbeCalls().back().Major, 1);
    VrnDspTestMode::ClearAnswers();
}

// A function of one point-list parameter; it records each run's change code.
class TableData : public VrnMdlrLclDataClass
{
  public:
    explicit TableData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        const double first[3] = {1, 2, 3};
        const double second[3] = {4, 5, 6};
        Points.SetPtVec(0, first);
        Points.SetPtVec(1, second);
        ParamPtr[0] = &Points;
    }
    KelmoMdlrDllListValsClass Points{VRN_MDLR_PT_VEC_TABLE_EXPR, 2};
};

std::vector<int> &TableChangeCodes()
{
    static std::vector<int> codes;
    return codes;
}

void TableFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new TableData(FI));
    ProbeCalls().push_back({FI->Event, FI->IntermediateWidgetMajor, FI->IntermediateWidgetMinor});
    TableChangeCodes().push_back(FI->ChangedValue);
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        return;
    KelmoMdlrDllGetInputParameter(FI, 0, FI->_LclData->ParamPtr[0], 0);
}

TEST_F(FuncPanelTest, APointListParameterGetsAListGrid)
{
    VrnDspPanelMdlrFuncClass *panel = OpenFunction(
        "VRN_MDLR_POLYLINE", TableFunction, {{VRN_MDLR_PT_VEC_TABLE_EXPR, "Points"}});
    VrnMdlrFuncInfoStruct *record = panel->Record();
    auto *grid = dynamic_cast<VrnDspPanelMdlrListClass *>(Control(panel, 0));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetCellValue(1, 2), "6");

    // Duplicating the last row runs the function once, told which row and what changed.
    ProbeCalls().clear();
    TableChangeCodes().clear();
    EXPECT_TRUE(grid->HandleKey('c', false, false));
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(ProbeCalls()[0].Event, VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(ProbeCalls()[0].Major, 0);
    EXPECT_EQ(ProbeCalls()[0].Minor, 2);
    EXPECT_EQ(TableChangeCodes()[0], VRN_DSP_LIST_DUPLICATED);
    auto *data = static_cast<TableData *>(record->_LclData);
    ASSERT_EQ(data->Points.GetLength(), 3);
    EXPECT_EQ(data->Points.GetPtVec(2)[0], 4);

    // Values set by the function show in the grid.
    KelmoMdlrDllListValsClass one(VRN_MDLR_PT_VEC_TABLE_EXPR, 1);
    const double at[3] = {7, 8, 9};
    one.SetPtVec(0, at);
    panel->SetParamControl(0, &one);
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(grid->GetCellValue(0, 0), "7");
}

// What the screen shows of Shown once it has been drawn again, saved under
// Name in the screenshot folder. The X server keeps what earlier windows left
// until the window's own paint has run, so the capture waits for it.
wxImage ScreenShot(wxWindow *Shown, const char *Name)
{
    wxGetTopLevelParent(Shown)->Raise();
    EXPECT_TRUE(RepaintAndWait(Shown)) << "the panel was never painted";
    // Read from the X server itself: the toolkit's screen context may hand
    // back what it read the first time.
    const wxRect area = Shown->GetScreenRect();
    wxImage shot(area.GetWidth(), area.GetHeight());
    Display *display = XOpenDisplay(nullptr);
    EXPECT_NE(display, nullptr);
    if (display == nullptr)
        return shot;
    XImage *pixels = XGetImage(display, DefaultRootWindow(display), area.GetX(), area.GetY(),
                               static_cast<unsigned>(area.GetWidth()),
                               static_cast<unsigned>(area.GetHeight()), AllPlanes, ZPixmap);
    if (pixels != nullptr) {
        for (int y = 0; y < area.GetHeight(); y++)
            for (int x = 0; x < area.GetWidth(); x++) {
                const unsigned long pixel = XGetPixel(pixels, x, y);
                shot.SetRGB(x, y, static_cast<unsigned char>((pixel >> 16) & 0xff),
                            static_cast<unsigned char>((pixel >> 8) & 0xff),
                            static_cast<unsigned char>(pixel & 0xff));
            }
        XDestroyImage(pixels);
    }
    XCloseDisplay(display);
    EXPECT_NE(pixels, nullptr);
    std::filesystem::create_directories(KELMO_SCREENSHOT_DIR);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(shot.SaveFile(std::string(KELMO_SCREENSHOT_DIR) + "/" + Name, wxBITMAP_TYPE_PNG));
    return shot;
}

TEST_F(FuncPanelTest, APanelKeyBindingClosesThePanel)
{
    TempFolder folder;
    ScopedEnv home("HOME", folder.Path.c_str());
    const std::string file = folder.Path + "/Test.cfg";
    std::ofstream(file) << "AppName \"Kelmo\"\n";
    char name[6] = "Kelmo";
    char *argv[2] = {name, nullptr};
    VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, argv, file.c_str()));
    // Ctrl+Q on a function panel (column 0x40 + 2) closes it.
    VrnDspGetConfig()->KeyTable().Set(VrnDspNormalizeKeyCode('Q'), 0x42, 266);

    VrnDspPanelMdlrFuncClass *panel = Open();
    ProbeCalls().clear();
    EXPECT_FALSE(panel->HandleKey('Q', false, false, false)); // no binding without Ctrl
    EXPECT_FALSE(panel->HandleKey(WXK_CONTROL, false, false, true));
    EXPECT_TRUE(ProbeCalls().empty());
    EXPECT_TRUE(panel->HandleKey('Q', false, false, true));
    ASSERT_EQ(ProbeCalls().size(), 1u);
    EXPECT_EQ(ProbeCalls()[0].Event, VRN_MDLR_EVENT_CANCEL);
    EXPECT_TRUE(panel->IsClosing());
    VrnDspSetConfig(nullptr);
    VrnDspConfigResetDefaults();
}

// A function of one control-point table of twelve points on a 3 x 4 grid.
class CtlPtData : public VrnMdlrLclDataClass
{
  public:
    explicit CtlPtData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        for (int i = 0; i < 12; i++) {
            CagdCtlPtStruct *point = Points.GetCtlPt(i);
            point->PtType = CAGD_PT_E3_TYPE;
            point->Coords[1] = i % 3, point->Coords[2] = i / 3, point->Coords[3] = 0.5 * i;
        }
        ParamPtr[0] = &Points;
    }
    KelmoMdlrDllListValsClass Points{VRN_MDLR_CTLPT_TABLE_EXPR, 12};
};

void CtlPtFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new CtlPtData(FI));
    ProbeCalls().push_back({FI->Event, FI->IntermediateWidgetMajor, FI->IntermediateWidgetMinor});
    if (FI->Event != VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        KelmoMdlrDllGetInputParameter(FI, 0, FI->_LclData->ParamPtr[0], 0);
}

// The number of elements of the preview list, its mesh's vertices, and
// whether a current point was given; the objects are freed.
struct PreviewShape {
    int Elements = -1;
    int Points = 0;
    int MeshKind = -1;
    bool Current = false;
};
PreviewShape ShapeOf(VrnDspPanelMdlrFuncClass *Panel)
{
    VPObjectStruct *objects[2] = {nullptr, nullptr};
    EXPECT_EQ(Panel->GetPreviewGeometry(objects), 2);
    PreviewShape shape;
    shape.Current = objects[1] != nullptr;
    if (objects[0] != nullptr) {
        shape.Elements = VPListObjectLength(objects[0]);
        const VPObjectStruct *points = VPListObjectGet(objects[0], 0);
        shape.Points = points != nullptr ? VPVrtxListLen(points->U.Pl->PVertex) : 0;
        if (shape.Elements > 1)
            shape.MeshKind = static_cast<int>(VPListObjectGet(objects[0], 1)->ObjType);
    }
    VPFreeObject(objects[0]);
    VPFreeObject(objects[1]);
    return shape;
}

TEST_F(FuncPanelTest, ControlPointTablesPreviewTheirPointsAndMesh)
{
    VrnDspPanelMdlrFuncClass *panel = OpenFunction(
        "VRN_MDLR_PATCH", CtlPtFunction, {{VRN_MDLR_CTLPT_TABLE_EXPR, "Points"}});
    VrnMdlrFuncInfoStruct *record = panel->Record();
    auto *grid = dynamic_cast<VrnDspPanelMdlrListClass *>(Control(panel, 0));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 12);

    // One point per row and a polyline through them, the pick row marked.
    PreviewShape shape = ShapeOf(panel);
    EXPECT_EQ(shape.Elements, 2);
    EXPECT_EQ(shape.Points, 12);
    EXPECT_EQ(shape.MeshKind, VP_OBJ_POLY);
    EXPECT_TRUE(shape.Current);

    KelmoMdlrDllSetListSemanticSize(record, 0, 3, 4);
    shape = ShapeOf(panel);
    EXPECT_EQ(shape.Elements, 2); // the points and a 3 x 4 control mesh
    grid->HandleKey('d', false, false);
    ASSERT_EQ(grid->GetNumberRows(), 11);
    shape = ShapeOf(panel);
    EXPECT_EQ(shape.Elements, 1); // too few points for the mesh
    EXPECT_EQ(shape.Points, 11);
    KelmoMdlrDllSetListSemanticSize(record, 0, -2, -1);
    shape = ShapeOf(panel);
    EXPECT_EQ(shape.Elements, -1);
    EXPECT_FALSE(shape.Current);

    // Column bounds are inserted; indices the panel does not have are refused.
    EXPECT_TRUE(KelmoMdlrDllSetRealInputDomain(record, 0.0, 5.0, 0, 1));
    EXPECT_FALSE(KelmoMdlrDllSetRealInputDomain(record, 0.0, 5.0, 7, 0));
    EXPECT_FALSE(KelmoMdlrDllSetRealInputDomain(record, 0.0, 5.0, 0, 40));
    EXPECT_FALSE(KelmoMdlrDllSetIntInputDomain(record, 0, 5, 0, 0));
    grid->Model().EditCell(0, 1, "9");
    grid->ShowCells();
    double value = 0.0;
    ASSERT_TRUE(grid->GetCellValue(0, 1).ToDouble(&value));
    EXPECT_DOUBLE_EQ(value, 5.0);

    // A row of a table of several rows is greyed and read-only; -1 stops editing.
    EXPECT_TRUE(KelmoMdlrDllEnableInputParameter(record, false, 0, 2));
    EXPECT_TRUE(grid->IsReadOnly(2, 0));
    EXPECT_FALSE(grid->IsReadOnly(1, 0));
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 1), wxColour(230, 230, 230));
    EXPECT_TRUE(KelmoMdlrDllEnableInputParameter(record, false, 0, -1));
    EXPECT_FALSE(grid->IsEditable());
    EXPECT_TRUE(KelmoMdlrDllEnableInputParameter(record, true, 0, 99)); // no such row: nothing
}

wchar_t *WideCopy(const wchar_t *Text)
{
    auto *copy = static_cast<wchar_t *>(VornMalloc((std::wcslen(Text) + 1) * sizeof(wchar_t)));
    std::wcscpy(copy, Text);
    return copy;
}

// A function of the picking and richer controls: an object, a hierarchy
// choice, a colour map, a font, a text with symbols, a button and an
// animation player.
class PickerData : public VrnMdlrLclDataClass
{
  public:
    explicit PickerData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        Profile.Name = VornStrdup("Arc");
        Level.Options = VornStrdup("Top;Middle;Bottom");
        Level.Selected = 1;
        for (unsigned char red : {10, 200}) {
            VrnMdlrColorEntryStruct entry;
            entry.Red = red, entry.Green = 20, entry.Blue = 30;
            Colours.Map.Append(entry);
        }
        void *holders[] = {&Profile, &Level, &Colours, &Face, &Text, nullptr, &Time};
        for (int i = 0; i < 7; i++)
            ParamPtr[i] = holders[i];
    }
    ~PickerData() override
    {
        VornFree(Face);
        VornFree(Text);
    }
    VrnMdlrObjectParam Profile;
    VrnMdlrSelectionParam Level;
    VrnMdlrColorMapParam Colours;
    char *Face = VornStrdup("Liberation Sans");
    // The panel frees and replaces the texts it writes back.
    wchar_t *Text = WideCopy(L"x\u00b2");
    double Time = 0.5;
};

void PickerFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new PickerData(FI));
    ProbeCalls().push_back({FI->Event, FI->IntermediateWidgetMajor, FI->IntermediateWidgetMinor});
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        return;
    // Every parameter but the button, which holds no value.
    for (int i : {0, 1, 2, 3, 4, 6})
        KelmoMdlrDllGetInputParameter(FI, i, FI->_LclData->ParamPtr[i], 0);
}

TEST_F(FuncPanelTest, PickersColourMapsAndPlayerButtons)
{
    // Curves of some length: a parameter drops a curve of none.
    auto curve = [](int Length) {
        CagdCrvStruct *crv = BzrCrvNew(Length, CAGD_PT_E3_TYPE);
        for (int i = 0; i < Length; i++)
            crv->Points[1][i] = i, crv->Points[2][i] = i * i;
        return crv;
    };
    VrnDspDbObjectClass *arcObject = SceneDb.AddGeometry(VPGenCrvObject("Arc", curve(3), nullptr));
    VrnDspDbObjectClass *lineObject =
        SceneDb.AddGeometry(VPGenCrvObject("Line", curve(2), nullptr));
    const std::string arc = arcObject->GetName();
    const std::string line = lineObject->GetName();
    VrnDspPanelMdlrFuncClass *panel = OpenFunction(
        "VRN_MDLR_PICKERS", PickerFunction,
        {{VRN_MDLR_CURVE_EXPR, "Profile"},
         {VRN_MDLR_HIERARCHY_SELECT_EXPR, "Level"},
         {VRN_MDLR_COLOR_MAP_EXPR, "Colours"},
         {VRN_MDLR_FONTNAME_EXPR, "Face"},
         {VRN_MDLR_UNICODE_STRING_EXPR, "Text|ST"},
         {VRN_MDLR_BUTTON_EXPR, "Paint"},
         {VRN_MDLR_ANIM_PLAYER_EXPR, "Time"}},
        VRN_MDLR_FLAG_HIDE_PARAMS | VRN_MDLR_FLAG_HIDE_PARAMS_ON);
    VrnMdlrFuncInfoStruct *record = panel->Record();
    auto &data = *static_cast<PickerData *>(record->_LclData);

    // The object picker shows the holder's object and gives back the one chosen.
    auto *profile = dynamic_cast<VrnDspWxHierarchyToolBarClass *>(Control(panel, 0));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(VrnDspCountMenuLeafItems(profile->GetDropDownMenu()), 2); // the scene's curves
    EXPECT_EQ(profile->GetSelectedItemId(), -1); // "Arc" alone names no object
    VornFree(data.Profile.Name);
    data.Profile.Name = VornStrdup(arc.c_str());
    panel->SetParamControl(0, &data.Profile);
    EXPECT_EQ(profile->GetObjectName().utf8_string(), arc);
    profile->SelectItemByName(wxString::FromUTF8(line));
    panel->GetParamControl(0, &data.Profile);
    EXPECT_EQ(std::string(data.Profile.Name), line);

    // The hierarchy picker: the holder's choice, a new item list on request.
    auto *level = dynamic_cast<VrnDspWxHierarchyToolBarClass *>(Control(panel, 1));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetSelectedItemId(), 1);
    level->SelectItem(2);
    panel->GetParamControl(1, &data.Level);
    EXPECT_EQ(data.Level.Selected, 2);
    VornFree(data.Level.Options);
    data.Level.Options = VornStrdup("Left;Right");
    data.Level.OptionsChanged = 1;
    data.Level.Selected = 0;
    panel->SetParamControl(1, &data.Level);
    EXPECT_EQ(level->CountChoices(), 2);
    EXPECT_EQ(data.Level.OptionsChanged, 0);

    // The colour map reaches the holder only after its dialog's Ok.
    auto *colours = dynamic_cast<VrnDspWxColorMapButtonClass *>(Control(panel, 2));
    ASSERT_NE(colours, nullptr);
    ASSERT_EQ(colours->Maps->Map.Count(), 2u);
    EXPECT_EQ(colours->Maps->Map[1].Red, 200);
    colours->Maps->Map.Append(VrnDspRGBColorStruct(1, 2, 3));
    panel->GetParamControl(2, &data.Colours);
    EXPECT_EQ(data.Colours.Map.GetNumItems(), 2u);
    colours->Result = kVrnDspDialogOk;
    panel->GetParamControl(2, &data.Colours);
    ASSERT_EQ(data.Colours.Map.GetNumItems(), 3u);
    EXPECT_EQ(data.Colours.Map[2].Blue, 3);

    // Font and Symbol buttons beside their texts.
    auto *font = dynamic_cast<wxButton *>(Control(panel, 3, 1));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetId(), kVrnDspPanelMdlrFontButtonId);
    auto *symbol = dynamic_cast<wxButton *>(Control(panel, 4, 1));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetLabel(), "Symbol");

    // The player's eight buttons in their order.
    const int playerIds[8] = {20514, 20515, 20519, 20518, 20517, 20516, 20521, 20520};
    for (int i = 0; i < 8; i++) {
        ASSERT_NE(Control(panel, 6, i + 1), nullptr);
        EXPECT_EQ(Control(panel, 6, i + 1)->GetId(), playerIds[i]);
    }

    // The Font and Symbol buttons fill their texts from their dialogs.
    VrnDspTestMode::QueueAnswer("Liberation Serif");
    panel->OnCommand(kVrnDspPanelMdlrFontButtonId, font);
    EXPECT_EQ(static_cast<wxTextCtrl *>(Control(panel, 3))->GetValue(), "Liberation Serif");
    auto *text = static_cast<wxTextCtrl *>(Control(panel, 4));
    text->SetInsertionPoint(1);
    VrnDspTestMode::QueueAnswer("\xce\xa9");
    panel->OnCommand(kVrnDspPanelMdlrSymbolButtonId, symbol);
    EXPECT_EQ(text->GetValue(), wxString::FromUTF8("x\xce\xa9\xc2\xb2"));
    VrnDspTestMode::ClearAnswers();

    // A button takes a colour; other parameters and unknown indices refuse it.
    EXPECT_FALSE(panel->SetParamButtonColor(1, *wxRED));
    EXPECT_FALSE(panel->SetParamButtonColor(40, *wxRED));
    ASSERT_TRUE(panel->SetParamButtonColor(5, wxColour(200, 30, 30)));
    wxWindow *paint = Control(panel, 5);
    ASSERT_NE(dynamic_cast<VrnDspWxBitmapButton *>(paint), nullptr);
    EXPECT_EQ(paint->GetId(), kVrnDspPanelMdlrParamButtonId);
    EXPECT_EQ(panel->FindParamOfControl(paint, nullptr), 5);
    // The plug-in's services reach the same button.
    KelmoMdlrDllChangeButtonText(record, 5, "Paint");
    KelmoMdlrDllSetParamButtonColor(record, 5, 200, 30, 30);
    EXPECT_EQ(Control(panel, 5), paint);
    // Apply with "Hide Params" on hides the object the picker names, and no other.
    ASSERT_NE(panel->FindWindow(kVrnDspPanelMdlrHideParamsId), nullptr);
    panel->OnCommand(kVrnDspPanelMdlrApplyId, nullptr);
    EXPECT_FALSE(lineObject->IsVisible());
    EXPECT_TRUE(arcObject->IsVisible());

    // The panel as a person sees it, kept as a test artefact.
    panel->Layout();
    const wxImage shot = ScreenShot(panel, "function_panel_pickers.png");
    const wxRect area = panel->GetScreenRect();
    const wxRect swatch(paint->GetScreenPosition() - area.GetPosition(), paint->GetSize());
    int red = 0;
    for (int y = swatch.GetTop(); y <= swatch.GetBottom() && y < shot.GetHeight(); y++)
        for (int x = swatch.GetLeft(); x <= swatch.GetRight() && x < shot.GetWidth(); x++)
            if (x >= 0 && y >= 0 && shot.GetRed(x, y) == 200 && shot.GetGreen(x, y) == 30 &&
                shot.GetBlue(x, y) == 30)
                red++;
    EXPECT_GT(red, 50); // the swatch is drawn in the button
}

// A function whose parameters have no value holders: their controls start empty.
void HolderlessFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new VrnMdlrLclDataClass(FI));
}

TEST_F(FuncPanelTest, TableOptionsShapeTheirGrids)
{
    VrnDspPanelMdlrFuncClass *panel = OpenFunction(
        "VRN_MDLR_TABLES", HolderlessFunction,
        {{VRN_MDLR_CTLPT_TABLE_EXPR, "Points|E4,M1,W220,XF"},
         {VRN_MDLR_PT_VEC_TABLE_EXPR | (VrnMdlrExprType(1) << 35), "Hidden"},
         {VRN_MDLR_NUMERIC_TABLE_EXPR, "Values|F%.2f"},
         {VRN_MDLR_NUMERIC_TABLE_EXPR, "Unsafe|F%n%s"}});
    auto grid = [panel](int Param) {
        return dynamic_cast<VrnDspPanelMdlrListClass *>(Control(panel, Param));
    };
    ASSERT_NE(grid(0), nullptr);
    EXPECT_EQ(grid(0)->Model().PtType(), 1106);
    EXPECT_EQ(grid(0)->GetNumberCols(), 4);
    EXPECT_EQ(grid(0)->GetSize().GetWidth(), 220);
    EXPECT_EQ(grid(0)->GetSize().GetHeight(), panel->GetLineHeight() + 4 + 45);
    EXPECT_FALSE(grid(0)->AutoColWidth);
    // Columns of automatic width share the panel's width; "XF" keeps them.
    const int fixedWidth = grid(0)->GetColSize(0);
    wxWindow *area = panel->ControlParent();
    wxSizeEvent resized(area->GetSize(), area->GetId());
    resized.SetEventObject(area);
    area->GetEventHandler()->ProcessEvent(resized);
    EXPECT_EQ(grid(2)->GetColSize(0), std::max(area->GetClientSize().GetWidth() - 60, 55));
    EXPECT_EQ(grid(0)->GetColSize(0), fixedWidth);
    // Bit 35: the grid exists and holds values but is not shown.
    ASSERT_NE(grid(1), nullptr);
    EXPECT_FALSE(grid(1)->IsShown());
    // A format from the options, and a refused one that keeps the default.
    grid(2)->HandleKey('a', false, false);
    grid(2)->Model().EditCell(0, 0, "1.23456");
    grid(2)->LoadValues(grid(2)->ReadValues(), false);
    EXPECT_EQ(grid(2)->GetCellValue(0, 0), "1.23");
    grid(3)->HandleKey('a', false, false);
    grid(3)->Model().EditCell(0, 0, "1.23456");
    grid(3)->LoadValues(grid(3)->ReadValues(), false);
    EXPECT_EQ(grid(3)->GetCellValue(0, 0), "1.23456");

    // What a running function changes on a grid: titles, a row's colour, the
    // number format (refused unless it is one real conversion).
    VrnMdlrFuncInfoStruct *record = panel->Record();
    KelmoMdlrDllSetListGridParams(record, 2, 1, L"first;second;third", 0);
    ASSERT_EQ(grid(2)->GetNumberRows(), 3);
    EXPECT_EQ(grid(2)->GetRowLabelValue(2), "third");
    KelmoMdlrDllSetListTitle(record, 2, 2, 0, "Weight");
    EXPECT_EQ(grid(2)->GetColLabelValue(0), "Weight");
    KelmoMdlrDllSetListTitle(record, 2, 2, 5, "Past");
    EXPECT_EQ(grid(2)->GetNumberCols(), 1);
    KelmoMdlrDllSetListEntryColor(record, 2, 1, 10, 200, 30);
    EXPECT_EQ(grid(2)->GetCellBackgroundColour(1, 0), wxColour(10, 200, 30));
    KelmoMdlrDllSetListPrintfFormatStr(record, 2, "%s");
    grid(2)->Model().EditCell(1, 0, "2.5");
    grid(2)->LoadValues(grid(2)->ReadValues(), false);
    EXPECT_EQ(grid(2)->GetCellValue(1, 0), "2.50");
    KelmoMdlrDllSetListPrintfFormatStr(record, 2, "%.1f");
    grid(2)->LoadValues(grid(2)->ReadValues(), false);
    EXPECT_EQ(grid(2)->GetCellValue(1, 0), "2.5");
}

// Thirty-eight text rows (far taller than the frame) and a row wider than it: the
// parameters scroll in their own area, down and sideways, while Ok, Apply
// and Cancel stay whole in the panel's view below them.
TEST_F(FuncPanelTest, ButtonsStayInViewBelowParametersThatScroll)
{
    std::vector<std::pair<VrnMdlrExprType, const char *>> params(38,
                                                                 {VRN_MDLR_STRING_EXPR, "Text"});
    params.push_back({VRN_MDLR_STRING_EXPR, "Wide|W600"});
    VrnDspPanelMdlrFuncClass *panel = OpenFunction("VRN_MDLR_LONG", HolderlessFunction, params);
    const wxRect view(wxPoint(0, 0), panel->GetClientSize());
    ASSERT_GT(view.GetHeight(), 100);
    auto *area = dynamic_cast<wxScrolledWindow *>(panel->ControlParent());
    ASSERT_NE(area, nullptr);
    const auto inView = [&](const wxWindow *Window) {
        const wxRect rect(panel->ScreenToClient(Window->GetScreenPosition()), Window->GetSize());
        return view.Contains(rect);
    };
    for (int id : {kVrnDspPanelMdlrOkId, kVrnDspPanelMdlrApplyId, kVrnDspPanelMdlrCancelId}) {
        wxWindow *button = panel->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->GetParent(), panel) << id;
        EXPECT_TRUE(inView(button)) << id;
    }
    // The area scrolls both ways; the last row comes into view at its end
    // and the buttons have not moved.
    const wxSize virtualSize = area->GetVirtualSize();
    EXPECT_GT(virtualSize.GetHeight(), area->GetClientSize().GetHeight());
    EXPECT_GT(virtualSize.GetWidth(), area->GetClientSize().GetWidth());
    wxWindow *last = Control(panel, 38);
    EXPECT_FALSE(inView(last));
    const wxPoint okBefore = panel->FindWindow(kVrnDspPanelMdlrOkId)->GetPosition();
    area->Scroll(0, virtualSize.GetHeight());
    Flush();
    const wxRect shown(area->GetScreenPosition(), area->GetClientSize());
    const wxRect lastRect(last->GetScreenPosition(), last->GetSize());
    EXPECT_TRUE(shown.Contains(wxPoint(lastRect.GetLeft(), lastRect.GetBottom())));
    EXPECT_EQ(panel->FindWindow(kVrnDspPanelMdlrOkId)->GetPosition(), okBefore);
    EXPECT_TRUE(inView(panel->FindWindow(kVrnDspPanelMdlrOkId)));
}

TEST_F(FuncPanelTest, AScreenshotShowsTheControls)
{
    VrnDspPanelMdlrFuncClass *panel = Open();
    const wxRect area = panel->GetScreenRect();
    ASSERT_GT(area.GetWidth(), 100);
    const wxImage shot = ScreenShot(panel, "function_panel.png");
    // The title line's blue-grey and the real fields' light green are drawn.
    auto holds = [&shot](const wxRect &Where, unsigned char R, unsigned char G, unsigned char B) {
        for (int y = Where.GetTop(); y <= Where.GetBottom(); y++)
            for (int x = Where.GetLeft(); x <= Where.GetRight(); x++)
                if (shot.GetRed(x, y) == R && shot.GetGreen(x, y) == G && shot.GetBlue(x, y) == B)
                    return true;
        return false;
    };
    const wxRect inPanel(wxPoint(0, 0), area.GetSize());
    wxWindow *field = Field(panel, 1);
    const wxRect fieldArea(field->GetScreenPosition() - area.GetPosition(), field->GetSize());
    EXPECT_TRUE(holds(inPanel.Intersect(fieldArea), field->GetBackgroundColour().Red(),
                      field->GetBackgroundColour().Green(), field->GetBackgroundColour().Blue()));
    std::set<unsigned> colours;
    for (int y = 0; y < shot.GetHeight(); y += 3)
        for (int x = 0; x < shot.GetWidth(); x += 3)
            colours.insert(static_cast<unsigned>(shot.GetRed(x, y)) << 16 |
                           static_cast<unsigned>(shot.GetGreen(x, y)) << 8 | shot.GetBlue(x, y));
    EXPECT_GT(colours.size(), 10u);
}

} // namespace
