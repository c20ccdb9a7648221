// A call of a modelling function: the record's set-up and release, events,
// the intermediate-updates switch, the status result and the frame's part.
#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrServices.h"
#include "vp.h"

namespace
{

// A modelling function is a plain function pointer, so RecordCall keeps its notes in file-level
// variables. SetUp resets them, as they outlive each test.
std::vector<int> SeenEvents;
int StatusToLeave = 0;
bool LocalDataDeleted = false;

class FixtureLocalData : public VrnMdlrLclDataClass
{
  public:
    using VrnMdlrLclDataClass::VrnMdlrLclDataClass;
    // Leaves a mark that can still be read once the record and its data are gone.
    ~FixtureLocalData() override { LocalDataDeleted = true; }
};

// The modelling function under test. It notes the event, leaves the status the test chose, creates
// its local data on the first call with a record, and adds one object to the undo list per call,
// so the list's length counts the calls.
void RecordCall(VrnMdlrFuncInfoStruct *FI)
{
    SeenEvents.push_back(FI->Event);
    FI->Status = StatusToLeave;
    if (FI->_LclData == nullptr)
        FI->LclData(new FixtureLocalData(FI));
    FI->UndoList.Append(VPGenNUMValObject(static_cast<double>(FI->Event)));
}

// Logs cursor changes in order, so a switch to busy and back reads as true, false.
class RecordingCallHost : public VrnMdlrCallHost
{
  public:
    void SetBusyCursor(bool Busy) override { Cursor.push_back(Busy); }
    void RefreshAll() override { Refreshes++; }
    std::vector<bool> Cursor;
    int Refreshes = 0;
};

class FuncCallTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        SeenEvents.clear();
        StatusToLeave = 0;
        LocalDataDeleted = false;
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        // Both rows start with RecordCall. The second then loses its function, to give a
        // registered row that has nothing to run.
        VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_CALLED", "VRN_MDLR_NULL"}, RecordCall);
        rows[1].ModelingFunc = nullptr;
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 2, "Calls", nullptr, 1082));
        // The ids are read from the rows once registration has succeeded.
        Called = static_cast<int>(rows[0].Id);
        NullFunction = static_cast<int>(rows[1].Id);
        VrnMdlrSetCallHost(&Host);
    }
    // The host pointer must not outlive Host, and the updates switch is shared state that one of
    // the tests turns off.
    void TearDown() override
    {
        VrnMdlrSetCallHost(nullptr);
        VrnMdlrSetIntermediateUpdates(1);
    }

    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    RecordingCallHost Host;
    FixtureRows Rows; // outlives the registry below
    ScopedRegistry Fresh;
    int Called = 0, NullFunction = 0;
    bool Flag = false;
};

TEST_F(FuncCallTest, RecordStartsAsTheFunctionsFirstCall)
{
    // Without a result name the record starts with the initial event. With one, as below, it
    // counts as editing an existing object and starts with the intermediate event.
    VrnMdlrScopedFuncInfo plain(Called, nullptr);
    EXPECT_EQ(plain.Get()->Event, VRN_MDLR_EVENT_INITIAL);
    EXPECT_EQ(plain.Get()->FuncTbl, VrnMdlrGetFuncTableById(Called));
    EXPECT_EQ(plain.Get()->IntermediateWidgetMajor, -1);
    EXPECT_EQ(plain.Get()->IntermediateWidgetMinor, -1);
    EXPECT_EQ(plain.Get()->UserInitiated, 1);
    EXPECT_EQ(plain.Get()->PointSize, 1.0);
    EXPECT_EQ(plain.Get()->ResultName, nullptr);
    // The undo list has room for five objects from the start, before anything is appended.
    EXPECT_EQ(plain.Get()->UndoList.GetCapacity(), 5u);
    EXPECT_FALSE(plain.Get()->HasResultName());

    VrnMdlrScopedFuncInfo editing(Called, "Box_@000012");
    EXPECT_EQ(editing.Get()->Event, VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_STREQ(editing.Get()->ResultName, "Box_@000012");
    EXPECT_TRUE(editing.Get()->HasResultName());
    EXPECT_TRUE(editing.Get()->IsGeomEditing());
}

TEST_F(FuncCallTest, CallRunsTheFunctionUnderTheBusyCursorAndReportsItsStatus)
{
    {
        VrnMdlrScopedFuncInfo record(Called, nullptr);
        // StatusToLeave is still 0 here, which counts as success. With the failed status the
        // second call on the same record answers false.
        EXPECT_TRUE(VrnMdlrInvokeFunc(Called, record.Get(), false, true, 0));
        StatusToLeave = VRN_MDLR_STATUS_FAILED;
        EXPECT_FALSE(VrnMdlrInvokeFunc(Called, record.Get(), true, false, 0));
        // One object from each call: a failed call's results stay in the record too.
        EXPECT_EQ(record.Get()->UndoList.GetNumItems(), 2u);
    }
    EXPECT_TRUE(LocalDataDeleted); // with the record's results, through the virtual destructor
    // The event is not changed between the calls, so both see the initial event, 0.
    EXPECT_EQ(SeenEvents, (std::vector<int>{0, 0}));
    // One pair for two calls: the cursor follows the fourth argument, which is true for the first
    // call and false for the second.
    EXPECT_EQ(Host.Cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(Host.Refreshes, 1);
}

TEST_F(FuncCallTest, IntermediateCallsWaitWhileUpdatesAreOffUntilOk)
{
    VrnMdlrSetIntermediateUpdates(0);
    {
        VrnMdlrScopedFuncInfo record(Called, "Edited");
        // The named record starts as intermediate, so with updates off the function is skipped.
        // The answer is still true: waiting is not a failure.
        EXPECT_TRUE(VrnMdlrInvokeFunc(Called, record.Get(), true, false, 0));
        EXPECT_TRUE(SeenEvents.empty());
        EXPECT_EQ(Host.Refreshes, 0);
        // OK runs although updates are off, and afterwards the switch is found on again.
        record.Get()->Event = VRN_MDLR_EVENT_OK;
        VrnMdlrInvokeFunc(Called, record.Get(), true, false, 0);
    }
    EXPECT_EQ(SeenEvents, (std::vector<int>{VRN_MDLR_EVENT_OK}));
    EXPECT_EQ(Host.Refreshes, 0); // OK draws nothing itself
    EXPECT_EQ(VrnMdlrIntermediateUpdates(), 1);
}

TEST_F(FuncCallTest, MissingRowOrFunctionIsReportedAndNothingRuns)
{
    VrnMdlrScopedFuncInfo record(Called, nullptr);
    // An unregistered id and a registered row with a null function give different errors, and
    // neither reaches RecordCall.
    VrnMdlrInvokeFunc(999999, record.Get(), false, false, 0);
    VrnMdlrInvokeFunc(NullFunction, record.Get(), false, false, 0);
    EXPECT_TRUE(SeenEvents.empty());
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogError),
              (std::vector<std::string>{"Cannot find the modeler function to call.\n",
                                        "Trying to call a NULL modeler function.\n"}));
}

} // namespace
