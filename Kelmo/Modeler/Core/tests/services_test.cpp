// The service table as the plug-in API library sees it: slots filled with the
// services served here, the caller label of messages, and the report of a
// service that is not served.
#include <cstring>

#include "BindingsTestSupport.h"
#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrServices.h"

namespace
{

// The tests enter the message services from two sides: directly through VrnMdlrClass, and through
// the KelmoMdlrDll functions that look a service up in the registered table. Record carries the id
// of a registered row, from which the label in front of messages is found. Log collects printed
// lines by level, and Bindings collects status texts with their fields. A test that swaps the
// table or the frame has to put the usual one back before it ends.
class ServicesTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        VrnDspSetBindingsFrame(&Bindings);
        _KelmoMdlrDllExtensionsRegister(&Flag1, &Flag2, VrnMdlrServiceTable());
        VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_LABELLED"});
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 1, "Labelled", nullptr, 1082));
        Record.FuncId = static_cast<int>(rows[0].Id);
    }
    // Bindings is a member, so its address is withdrawn before the fixture is destroyed.
    void TearDown() override { VrnDspSetBindingsFrame(nullptr); }

    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    RecordingBindingsFrame Bindings;
    FixtureRows Rows; // outlives the registry below
    ScopedRegistry Fresh;
    VrnMdlrFuncInfoStruct Record{};
    bool Flag1 = false, Flag2 = false;
};

TEST_F(ServicesTest, TableHasEverySlotAndServesItsOwnServices)
{
    const VrnMdlrServiceFn *table = VrnMdlrServiceTable();
    for (int slot : {kVrnMdlrSlotRegister, kVrnMdlrSlotPrintLine, kVrnMdlrSlotStatusPrintf,
                     kVrnMdlrSlotInterpPrintf, kVrnMdlrSlotGetFuncTableByFuncId,
                     kVrnMdlrSlotGetFuncTableByStrId})
        EXPECT_NE(table[slot], nullptr) << kVrnMdlrServiceNames[slot];
    // A service that is not served has a null slot but keeps its name in the parallel name list,
    // at the same index.
    EXPECT_EQ(table[kVrnMdlrSlotGetObjByName], nullptr);
    EXPECT_STREQ(kVrnMdlrServiceNames[kVrnMdlrSlotGetObjByName], "GetObjByName");
    EXPECT_STREQ(kVrnMdlrServiceNames[kVrnMdlrSlotTriggerActiveModelingFunc],
                 "TriggerActiveModelingFunc");
    // Pins the slot's number, since the library finds services by index and a shifted slot would
    // call the wrong one.
    EXPECT_EQ(kVrnMdlrSlotTriggerActiveModelingFunc, 153);
}

TEST_F(ServicesTest, StatusMessagesCarryTheCallerLabelWithControlBytesBlanked)
{
    // With a label, the newline turns into one blank and the two bytes of the accented letter into
    // two. Together with the blank already there, the text ends in three.
    EXPECT_EQ(VrnMdlrClass::CallerLabelledStatus(&Record, 0, "two\nlines \xC3\xA9"),
              "[Label of VRN_MDLR_LABELLED]: two lines   ");
    // Without a record there is no label, and the text passes through with its newline intact.
    EXPECT_EQ(VrnMdlrClass::CallerLabelledStatus(nullptr, 2, "two\nlines"), "two\nlines");
    VrnMdlrFuncInfoStruct unregistered{};
    // An id that no row has is treated like a missing record: no label and no failure.
    unregistered.FuncId = 99999;
    EXPECT_EQ(VrnMdlrClass::CallerLabelledStatus(&unregistered, 0, "bare"), "bare");
    EXPECT_EQ(Bindings.StatusTexts,
              (std::vector<std::string>{"[Label of VRN_MDLR_LABELLED]: two lines   ", "two\nlines",
                                        "bare"}));
    EXPECT_EQ(Bindings.StatusFields, (std::vector<int>{0, 2, 0}));
}

TEST_F(ServicesTest, PluginCallsReachTheServicesThroughTheLibrary)
{
    // The text is formatted once only. The percent sign in "100% done" arrives as an argument and
    // must not be read as a format again further down.
    KelmoMdlrDllPrintf(&Record, 1, "%d items, %s\n", 3, "100% done");
    KelmoMdlrDllStatusPrintf(&Record, 0, "status %d", 7);
    // A null record is allowed here and simply leaves the label out.
    KelmoMdlrDllInterpPrintf(nullptr, 5, "%s", "bad line\n");
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogWarning),
              (std::vector<std::string>{"[Label of VRN_MDLR_LABELLED]: 3 items, 100% done\n"}));
    EXPECT_EQ(Bindings.StatusTexts,
              (std::vector<std::string>{"[Label of VRN_MDLR_LABELLED]: status 7"}));
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogInterpError), (std::vector<std::string>{"bad line\n"}));
    EXPECT_EQ(KelmoMdlrDllGetFuncTableByStrId(&Record, "VRN_MDLR_LABELLED"),
              VrnMdlrGetFuncTableById(Record.FuncId));
    EXPECT_EQ(KelmoMdlrDllGetFuncTableByFuncId(nullptr, Record.FuncId)->StrId,
              std::string("VRN_MDLR_LABELLED"));
}

// Against a table that serves only the messages, whatever the program serves.
TEST_F(ServicesTest, EveryKindOfResultHasItsFailureValueWhileNotServed)
{
    // The other slots are null. The print slot has to remain, because the reports about missing
    // services are themselves sent through it.
    VrnMdlrServiceFn messagesOnly[kVrnMdlrServiceCount] = {};
    messagesOnly[kVrnMdlrSlotPrintLine] = VrnMdlrServiceTable()[kVrnMdlrSlotPrintLine];
    _KelmoMdlrDllExtensionsRegister(&Flag1, &Flag2, messagesOnly);
    double point[3] = {1, 2, 3};
    // The fallback follows the result type and its meaning: null for a pointer, -1 for a menu
    // choice, 0.0 for a number, true for "is empty", false for a conversion, and a zeroed
    // structure for a pick.
    EXPECT_EQ(KelmoMdlrDllGetObjByName(&Record, "Box", 2, false), nullptr);
    EXPECT_EQ(KelmoMdlrDllPopupMenu(&Record, "a;b", -1, -1), -1);
    EXPECT_EQ(KelmoMdlrDllFFWeight2CircRadius(&Record, 2.0), 0.0);
    EXPECT_TRUE(KelmoMdlrDllIsTempDisplayEmpty(&Record));
    EXPECT_FALSE(KelmoMdlrDllObj2ScrnCoords(&Record, point, point, true));
    const VrnMdlrPickResultStruct pick = KelmoMdlrDllGeometricObjectSelection(&Record, 0, 0, 0);
    EXPECT_EQ(pick.Object, nullptr);
    EXPECT_EQ(pick.Point[0], 0.0);
    // A call without a result still reports, and with a null record the report has no label.
    KelmoMdlrDllRedrawScreen(nullptr);
    const std::vector<std::string> expected = {
        "[Label of VRN_MDLR_LABELLED]: KelmoMdlrDllGetObjByName: service not available\n",
        "[Label of VRN_MDLR_LABELLED]: KelmoMdlrDllPopupMenu: service not available\n",
        "[Label of VRN_MDLR_LABELLED]: KelmoMdlrDllFFWeight2CircRadius: service not available\n",
        "[Label of VRN_MDLR_LABELLED]: KelmoMdlrDllIsTempDisplayEmpty: service not available\n",
        "[Label of VRN_MDLR_LABELLED]: KelmoMdlrDllObj2ScrnCoords: service not available\n",
        "[Label of VRN_MDLR_LABELLED]: KelmoMdlrDllGeometricObjectSelection: service not "
        "available\n",
        "KelmoMdlrDllRedrawScreen: service not available\n"};
    EXPECT_EQ(Log.Frame.TextsAt(kKelmoLogError), expected);
    // messagesOnly ends with this function, so the library is given the lasting table again.
    _KelmoMdlrDllExtensionsRegister(&Flag1, &Flag2, VrnMdlrServiceTable());
}

TEST_F(ServicesTest, MessagesBeforeTheFrameGoToTheNoFrameLog)
{
    // With no frame set, the line goes to stderr, still labelled and with no newline added. The
    // frame is put back at the end so that later messages reach Log again.
    VrnDspSetFrameServices(nullptr);
    StderrCapture captured;
    VrnMdlrClass::PrintLine(&Record, 0, "early");
    EXPECT_EQ(captured.Text(), "[Label of VRN_MDLR_LABELLED]: early");
    VrnDspSetFrameServices(&Log.Frame);
}

} // namespace
