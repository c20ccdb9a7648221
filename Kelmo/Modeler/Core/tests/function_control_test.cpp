// What plug-ins control of calls: idle and animation-step callbacks, the
// intermediate-update switch, redraw suspension, calling a function by id
// and OK, Apply or Cancel pressed on open panels.
#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrFunctionControl.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrServices.h"

namespace
{

// Filled by the plain callback functions below, which have no test object to write to, and emptied
// in SetUp.
std::vector<int> IdleCalls;
std::vector<int> Events;

// Data is the pointer given at registration, here to an int. That int has to live for as long as
// the callback stays registered.
void IdleOne(void *Data)
{
    IdleCalls.push_back(*static_cast<int *>(Data));
}

void Called(VrnMdlrFuncInfoStruct *FI)
{
    Events.push_back(FI->Event);
}

// Keeps the suspension state that the refresh service reads and sets through the frame hooks.
class SuspendingFrame : public VrnDspSceneFrameHooks
{
  public:
    bool RedrawSuspended() override { return Suspended; }
    void SetRedrawSuspended(bool Value) override { Suspended = Value; }
    bool Suspended = false;
};

// An open panel that records the events it was told to run.
class RunRecordingPanel : public VrnMdlrPanelInterface
{
  public:
    // Links the record and the panel both ways: the record points to the panel, and the panel
    // joins the list of open panels. The record must outlive the panel, because the destructor
    // writes to it.
    explicit RunRecordingPanel(VrnMdlrFuncInfoStruct *FI) : FI(FI)
    {
        FI->Panel = this;
        VrnMdlrAddOpenPanel(this);
    }
    // Undoes both links, so neither the list nor the record is left pointing to a destroyed panel.
    ~RunRecordingPanel() override
    {
        VrnMdlrRemoveOpenPanel(this);
        FI->Panel = nullptr;
    }
    VrnMdlrFuncInfoStruct *Record() override { return FI; }
    VrnMdlrExprType GetParamControl(int, void *) override { return VRN_MDLR_NO_EXPR; }
    void SetParamControl(int, const void *) override {}
    bool OptionOn(VrnMdlrPanelOption) const override { return false; }
    double PointSize() const override { return 1.0; }
    // Answers the previous state, which the panel-update service passes on to its caller.
    bool SetUpdatesEnabled(bool Enabled) override
    {
        const bool was = UpdatesOn;
        UpdatesOn = Enabled;
        return was;
    }
    // Updates and Runs are kept apart, so a test can tell a request to refresh the panel from an
    // order to run its function.
    void Update(bool, int Event, int) override { Updates.push_back(Event); }
    int GetPreviewGeometry(VPObjectStruct *[2]) override { return 0; }
    void RunFunc(int Event) override { Runs.push_back(Event); }

    VrnMdlrFuncInfoStruct *FI;
    bool UpdatesOn = true;
    std::vector<int> Updates, Runs;
};

class FunctionControlTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        IdleCalls.clear();
        Events.clear();
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_PLAIN", "VRN_MDLR_SETTINGS"}, Called);
        // Marks the second row as a settings function, whose panel the active-panel trigger is
        // expected to pass over.
        rows[1].Flags = VRN_MDLR_FLAG_SETTINGS;
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 2, "Control", nullptr, 1082));
        Plain = static_cast<int>(rows[0].Id);
        Settings = static_cast<int>(rows[1].Id);
    }
    // Puts the shared updates switch back on after the test that turns it off.
    void TearDown() override { VrnMdlrSetIntermediateUpdates(1); }

    ScopedRegistry Fresh;
    int Plain = 0, Settings = 0;
    bool Flag = false;
};

TEST_F(FunctionControlTest, IdleCallbacksRunInOrderAndRemovalTakesTheFirstOnly)
{
    int one = 1, two = 2;
    // The third argument selects removal: false adds the callback, true takes it out.
    KelmoMdlrDllRegisterIdleFunc(nullptr, IdleOne, false, &one);
    KelmoMdlrDllRegisterIdleFunc(nullptr, IdleOne, false, &two);
    EXPECT_TRUE(VrnMdlrRunIdleFunctions());
    EXPECT_EQ(IdleCalls, (std::vector<int>{1, 2}));
    // Both entries use the same function, and removal goes by function, not by data. The first
    // entry, with 1, goes and the one with 2 stays.
    KelmoMdlrDllRegisterIdleFunc(nullptr, IdleOne, true, nullptr);
    IdleCalls.clear();
    VrnMdlrRunIdleFunctions();
    EXPECT_EQ(IdleCalls, (std::vector<int>{2}));
    KelmoMdlrDllRegisterIdleFunc(nullptr, IdleOne, true, nullptr);
    // With the last callback gone the run answers false, so the caller can tell that there was no
    // idle work.
    EXPECT_FALSE(VrnMdlrRunIdleFunctions());

    // Static, because a lambda that is passed as a plain function pointer cannot capture a local
    // variable.
    static std::vector<double> seen;
    auto step = [](const VrnMdlrAnimTimingStruct *Timing, void *) {
        seen.push_back(Timing != nullptr ? Timing->Current : -1.0);
        return true;
    };
    // Removing a callback that was not registered answers false.
    EXPECT_FALSE(KelmoMdlrDllSetAnimationUpdateFunc(nullptr, step, false));
    EXPECT_TRUE(KelmoMdlrDllSetAnimationUpdateFunc(nullptr, step, true));
    const VrnMdlrAnimTimingStruct timing{0.0, 2.0, 0.5, 1.5};
    VrnMdlrRunAnimationUpdateFuncs(&timing);
    // Null timing is passed on to the callback, which notes it as -1. Step callbacks must
    // therefore expect a null pointer.
    VrnMdlrRunAnimationUpdateFuncs(nullptr);
    EXPECT_EQ(seen, (std::vector<double>{1.5, -1.0}));
    // Takes the callback out again, so that it does not run in later tests.
    EXPECT_TRUE(KelmoMdlrDllSetAnimationUpdateFunc(nullptr, step, false));
}

TEST_F(FunctionControlTest, UpdateAndRefreshSwitchesAnswerTheirPreviousState)
{
    // 255 asks for the current state without changing it, as the next line confirms. 0 and 1 set
    // the switch and answer what it was before.
    EXPECT_EQ(KelmoMdlrDllEnableIntermediateUpdate(nullptr, 255), 1);
    EXPECT_EQ(VrnMdlrIntermediateUpdates(), 1);
    EXPECT_EQ(KelmoMdlrDllEnableIntermediateUpdate(nullptr, 0), 1);
    {
        // With updates off an intermediate call is skipped.
        VrnMdlrScopedFuncInfo record(Plain, "Edited");
        // The record has a result name and so starts with the intermediate event, the kind that
        // the switch holds back.
        VrnMdlrInvokeFunc(Plain, record.Get(), false, false, 0);
        EXPECT_TRUE(Events.empty());
    }

    SuspendingFrame frame;
    VrnDspSetFrameHooks(&frame);
    // The service speaks of refresh being enabled, the frame of redraw being suspended, so the
    // values are opposite: not suspended reads as 1.
    EXPECT_EQ(KelmoMdlrDllEnableIntermediateRefresh(nullptr, 0), 1);
    EXPECT_TRUE(frame.Suspended);
    EXPECT_EQ(KelmoMdlrDllEnableIntermediateRefresh(nullptr, 255), 0);
    // Answers 0, the state before the call, although the call itself lifts the suspension.
    EXPECT_EQ(KelmoMdlrDllEnableIntermediateRefresh(nullptr, 1), 0);
    EXPECT_FALSE(frame.Suspended);
    // The hooks were installed by address, so they are removed before the local frame goes away.
    VrnDspSetFrameHooks(nullptr);
}

TEST_F(FunctionControlTest, FunctionsAreCalledByIdAndPanelsTriggered)
{
    KelmoMdlrDllCallFunctionById(nullptr, Plain, nullptr, true);
    EXPECT_EQ(Events, (std::vector<int>{VRN_MDLR_EVENT_INITIAL}));
    // An unknown id runs nothing, so the count stays at the one call above.
    KelmoMdlrDllCallFunctionById(nullptr, 987654, nullptr, true);
    EXPECT_EQ(Events.size(), 1u);

    // Records come before panels, so that at the end of the test the panels are destroyed first
    // and can still write to their records.
    VrnMdlrScopedFuncInfo plainRecord(Plain, nullptr), settingsRecord(Settings, nullptr);
    RunRecordingPanel plainPanel(plainRecord.Get()), settingsPanel(settingsRecord.Get());
    // Triggering by record stores the event in PostAction and does not run the panel at once. The
    // Runs check below holds Cancel alone, without this Apply.
    KelmoMdlrDllTriggerModelingFunc(plainRecord.Get(), VRN_MDLR_EVENT_APPLY);
    EXPECT_EQ(plainRecord.Get()->PostAction, VRN_MDLR_EVENT_APPLY);
    // Two panels are open, but the answer is 1 and the settings panel is not told to run.
    EXPECT_EQ(KelmoMdlrDllTriggerActiveModelingFunc(nullptr, VRN_MDLR_EVENT_CANCEL), 1);
    EXPECT_EQ(plainPanel.Runs, (std::vector<int>{VRN_MDLR_EVENT_CANCEL}));
    EXPECT_TRUE(settingsPanel.Runs.empty()); // settings panels are left alone

    KelmoMdlrDllRequestIntermediateUpdate(plainRecord.Get(), true);
    EXPECT_EQ(plainPanel.Updates, (std::vector<int>{VRN_MDLR_EVENT_INTERMEDIATE}));
    // Answers the state before the call, so a caller can restore it later. A null record answers
    // false.
    EXPECT_TRUE(KelmoMdlrDllEnablePanelUpdate(plainRecord.Get(), 0)); // was on
    EXPECT_FALSE(plainPanel.UpdatesOn);
    EXPECT_FALSE(KelmoMdlrDllEnablePanelUpdate(nullptr, 1));
}

} // namespace

namespace
{

// Local data that fills parameter slots 0 and 2 and leaves slot 1 out, as a function would that
// forgets to read one of its parameters.
class TwoOfThreeRead : public VrnMdlrLclDataClass
{
  public:
    explicit TwoOfThreeRead(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        // The slots point at this object's own fields, so they are valid for as long as the object
        // is.
        ParamPtr[0] = &Radius;
        ParamPtr[2] = &Count;
    }
    double Radius = 1;
    int Count = 0;
};

TEST_F(FunctionControlTest, AParameterThePanelShowsButTheFunctionNeverReadIsWarnedAbout)
{
    VrnMdlrFuncTableStruct row{};
    row.ToolTip = "Make a ring";
    row.NumParams = 4;
    row.ParamObjType[0] = VRN_MDLR_NUMERIC_EXPR;
    row.ParamObjType[1] = VRN_MDLR_NUMERIC_EXPR;
    row.ParamObjType[2] = VRN_MDLR_INTEGER_EXPR;
    row.ParamObjType[3] = VRN_MDLR_TITLE_EXPR; // shows no value: never warned about
    VrnMdlrFuncInfoStruct record{};
    record.FuncTbl = &row;
    record.LclData(new TwoOfThreeRead(&record));
    EXPECT_TRUE(VrnMdlrCheckParamsFetched(&record, &row, row.NumParams)); // no panel: no check
    {
        // While this panel exists the record points to it, and that is what turns the check on.
        // Its destructor clears the link again.
        RunRecordingPanel panel(&record);
        EXPECT_FALSE(VrnMdlrCheckParamsFetched(&record, &row, row.NumParams));
    }
    // Slot 1 is reported as number 2, since the message counts from one. The title in slot 3 and
    // the earlier check without a panel add no warnings.
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogWarning),
              (std::vector<std::string>{
                  "Warning: Parameter number 2 was not fetched and used by function \"Make a ring\"\n"}));
    // This record is a plain struct and not a scoped one, so its local data has to be deleted by
    // hand.
    delete record._LclData;
}

} // namespace

namespace
{

// A panel whose name control shows a fixed text.
class NamedPanel : public RunRecordingPanel
{
  public:
    // Keeps the pointer without copying the text, so Shown must outlive the panel. The test passes
    // a string literal.
    NamedPanel(VrnMdlrFuncInfoStruct *FI, const char *Shown) : RunRecordingPanel(FI), Shown(Shown) {}
    // Value is the address of the caller's string. The old string is freed and replaced by a new
    // copy, which then belongs to the caller.
    VrnMdlrExprType GetParamControl(int Index, void *Value) override
    {
        if (Index != 0)
            return VRN_MDLR_NO_EXPR;
        char **name = static_cast<char **>(Value);
        VornFree(*name);
        *name = VornStrdup(Shown);
        return VRN_MDLR_STRING_EXPR;
    }
    const char *Shown;
};

// Creates the base class's data and nothing more, as the test needs a place for the name and no
// geometry.
void MakeNameData(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new VrnMdlrLclDataClass(FI));
}

TEST_F(FunctionControlTest, AnOpenPanelIsFoundByTheNameItsControlShows)
{
    VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_NAMED"}, MakeNameData);
    rows[0].DefaultName = "Box";
    rows[0].NumParams = 1;
    rows[0].ParamObjType[0] = VRN_MDLR_STRING_EXPR;
    rows[0].ParamName[0] = "Name";
    ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 1, "Named", nullptr, 1082));
    VrnMdlrScopedFuncInfo record(static_cast<int>(rows[0].Id), nullptr);
    // Makes the record's local data before the panel opens and before its name control is looked
    // up.
    VrnMdlrMakeLocalData(record.Get());
    NamedPanel panel(record.Get(), "Box_7");
    // The lookup compares with what the control shows and ignores case: box_7 finds Box_7, while
    // Box_8 finds nothing.
    EXPECT_EQ(KelmoMdlrDllGetObjectPanelFuncInfo(nullptr, "box_7"), record.Get());
    EXPECT_EQ(KelmoMdlrDllGetObjectPanelFuncInfo(nullptr, "Box_8"), nullptr);
}

} // namespace

namespace
{

class AnimationRecordingHost : public VrnMdlrCallHost
{
  public:
    // Notes the object whose animation is to be played. A null entry stands for the whole scene.
    void PrepareAnimationPlay(VrnDspDbObjectClass *Object) override { Prepared.push_back(Object); }
    std::vector<VrnDspDbObjectClass *> Prepared;
};

TEST_F(FunctionControlTest, ActivateAnimationPlaysTheObjectOrTheScene)
{
    ScopedSceneDb db;
    const double at[3] = {0.0, 0.0, 0.0};
    VrnDspDbObjectClass *ball = db.AddGeometry(VPGenPtObject("Ball", at, nullptr));
    // Made outside the scene on purpose, so no scene object belongs to it, and the test has to
    // free it itself.
    VPObjectStruct *loose = VPGenPtObject("Loose", at, nullptr);
    AnimationRecordingHost host;
    VrnMdlrSetCallHost(&host);
    // The service receives kernel geometry and must find the scene object that holds it: the host
    // is given ball, not its KernelObj.
    EXPECT_TRUE(KelmoMdlrDllActivateAnimation(nullptr, ball->KernelObj));
    EXPECT_TRUE(KelmoMdlrDllActivateAnimation(nullptr, nullptr));
    EXPECT_TRUE(KelmoMdlrDllActivateAnimation(nullptr, loose)) << "no scene object: the scene";
    VrnMdlrSetCallHost(nullptr);
    VPFreeObject(loose);
    EXPECT_EQ(host.Prepared, (std::vector<VrnDspDbObjectClass *>{ball, nullptr, nullptr}));
}

} // namespace
