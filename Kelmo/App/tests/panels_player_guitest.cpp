// Function panels in the real frame's notebooks and GUI test scripts played
// on it: panels opened from the action path replace the plain panel or stay
// beside it, Ok closes the page after creating the object, and a script
// drives a panel to a named object with its coding string, or stops at its
// first malformed line with that line's message.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include <wx/aui/aui.h>
#include <wx/panel.h>

#include "FrameGuiSupport.h"
#include "PanelFixturePlugin.h"
#include "VrnDspActionDispatch.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspSceneFileHooks.h"
#include "KelmoMdlrDllListVals.h"
#include "VrnDspPanelMdlrFunc.h"
#include "OglWindow.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspSpin.h"
#include "VrnDspTestScriptPlayer.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWxDlgBindInfo.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrPanelObjectFill.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrServices.h"
#include "attr.h"

namespace
{

// Kept at namespace scope because the callback below cannot reach the fixture; SetUp sets it back
// to 0.
int PlainCalls = 0;

// Stands for a function without parameters. It expects event 0, since with no panel there is no
// Ok, Apply or update event to pass on.
void CountPlainCall(VrnMdlrFuncInfoStruct *FI)
{
    EXPECT_EQ(FI->Event, 0);
    PlainCalls++;
}

// Frame fixture with two probe functions that open panels and a plain one that does not. Tests
// work on it either through the action path and the panels' own commands, or by handing script
// text to Play. ProbeCalls then tells in which order the functions ran and for which event and
// parameter.
class PanelsPlayerTest : public FrameGuiTest
{
  protected:
    // The default test script is looked for in the test's folder.
    std::string ConfigText() const override
    {
        return FrameGuiTest::ConfigText() + "KelmoTestingPath \"" + Folder.Path + "\"\n";
    }
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        // The base SetUp may have skipped the test, which does not leave this function, so nothing
        // below may run without a frame.
        if (IsSkipped())
            return;
        // The probe's call log and throw switch are shared by all tests in the program, so they
        // are put back before the rows are registered.
        ProbeCalls().clear();
        ProbeThrows() = false;
        PlainCalls = 0;
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        VrnMdlrFuncTableStruct *rows =
            Rows.Group({"VRN_MDLR_PROBE", "VRN_MDLR_PROBE_TWO", "VRN_MDLR_PLAIN"}, ProbeFunction);
        // Two rows with the same function and the same parameters but different ids, so that one
        // panel can replace or stand beside another without a second probe being written.
        MakeProbeRow(rows[0]);
        MakeProbeRow(rows[1]);
        // This row keeps no parameters, since MakeProbeRow is not called for it. That makes its
        // action a direct call instead of a panel.
        rows[2].ModelingFunc = CountPlainCall;
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 3, "Probes", nullptr, 1082));
        // Ids are read after registration and used as action ids by the tests.
        Probe = static_cast<int>(rows[0].Id);
        ProbeTwo = static_cast<int>(rows[1].Id);
        Plain = static_cast<int>(rows[2].Id);
        // The functions' results go into the active scene, so one has to exist before a panel
        // presses Ok or Apply.
        VrnDspDbObjectSceneClass *scene = Frame->Database().NewScene("Scene", 0);
        VrnDspGetSceneFileHooks().AddSceneItem(scene, 0);
        Frame->Database().SetActiveScene(scene);
    }
    void TearDown() override
    {
        // The panels go with the frame, before the rows they show.
        DestroyFrame();
        FrameGuiTest::TearDown();
    }

    // Panels come in the order they were opened, which the tests use when they take index 0 as the
    // older and index 1 as the newer one.
    std::vector<VrnDspPanelMdlrFuncClass *> OpenPanels() const
    {
        std::vector<VrnDspPanelMdlrFuncClass *> panels;
        Frame->GetOpenPanels(panels);
        return panels;
    }
    // Plays Text as a script file; the player's result.
    bool Play(const std::string &Text)
    {
        // Each call overwrites the same file, so a test can play several scripts in turn.
        const std::string file = Folder.Path + "/Case.tst";
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the player opens the file. Binary mode keeps the line breaks as given.
        std::ofstream(file, std::ios::binary) << Text;
        const bool passed = VrnDspTestScriptPlay(*Frame, file.c_str());
        // Pages closed by the script's Ok finish closing while events are handled, so the result
        // is returned after a flush and the tests can count panels at once.
        Flush();
        return passed;
    }

    FixtureRows Rows;
    bool Flag = false;
    int Probe = 0, ProbeTwo = 0, Plain = 0;
};

TEST_F(PanelsPlayerTest, MenuChoicesReplaceThePlainPanelAndKeptPanelsStayBeside)
{
    VrnDspExecuteAction(Probe, nullptr, nullptr);
    ASSERT_EQ(OpenPanels().size(), 1u);
    VrnDspPanelMdlrFuncClass *first = OpenPanels()[0];
    EXPECT_EQ(Frame->GetCurrentFuncPanel(), first);
    EXPECT_EQ(Frame->GetCurrentPanel(), first);
    EXPECT_EQ(Frame->FindNotebookOf(first), Frame->Panes().ExplorerNotebook);
    // The last function used is remembered as well as the current panel; the help command test
    // relies on a frame where none has been used.
    EXPECT_EQ(Frame->GetLastFunctionId(), Probe);
    EXPECT_EQ(VrnMdlrPanelToFill(ProbeTwo), first)
        << "an object chosen from a popup fills the current panel";
    // The same function again is refused while its plain panel is open.
    VrnDspExecuteAction(Probe, nullptr, nullptr);
    EXPECT_EQ(OpenPanels().size(), 1u);
    EXPECT_NE(General().find("Panel of this modeling function \"VRN_MDLR_PROBE\" already open. "
                             "Request ignored."),
              std::string::npos)
        << General();

    // Another function from a menu takes the first one's place.
    VrnDspExecuteAction(ProbeTwo, nullptr, nullptr);
    Flush();
    ASSERT_EQ(OpenPanels().size(), 1u);
    VrnDspPanelMdlrFuncClass *second = OpenPanels()[0];
    // The new panel may be given the address of the old one, so the function's id is compared and
    // not the pointer.
    EXPECT_EQ(second->FuncTable()->Id, static_cast<uint32_t>(ProbeTwo));
    EXPECT_EQ(Frame->GetCurrentFuncPanel(), second);

    // Kept beside: both stay and the new one is the second panel; closing
    // the current one moves the second into its place.
    ASSERT_TRUE(VrnMdlrCreateFuncPanel(Probe, nullptr, nullptr, nullptr, true, false));
    ASSERT_EQ(OpenPanels().size(), 2u);
    VrnDspPanelMdlrFuncClass *beside = OpenPanels()[1];
    // The variable names follow opening order, not slots: the panel called second holds the
    // current slot, and the one called beside holds the second slot.
    EXPECT_EQ(Frame->GetCurrentFuncPanel(), second);
    EXPECT_EQ(Frame->GetSecondFuncPanel(), beside);
    EXPECT_TRUE(Frame->ClosePanel(second, nullptr));
    EXPECT_EQ(Frame->GetCurrentFuncPanel(), beside);
    EXPECT_EQ(Frame->GetSecondFuncPanel(), nullptr);
    EXPECT_EQ(OpenPanels(), std::vector<VrnDspPanelMdlrFuncClass *>{beside});

    // A panel opened from another panel's picker stays beside it without
    // taking a slot, and its Ok re-runs the other panel.
    VrnMdlrPanelNestStruct nest;
    // Only the parent is named here, not one of its parameters. The parent's re-run therefore
    // arrives with Major -1, which stands for no single parameter.
    nest.ParentPanel = beside;
    ASSERT_TRUE(VrnMdlrCreateFuncPanel(ProbeTwo, &nest, nullptr, nullptr, false, false));
    ASSERT_EQ(OpenPanels().size(), 2u);
    VrnDspPanelMdlrFuncClass *nested = OpenPanels()[1];
    EXPECT_EQ(Frame->GetCurrentFuncPanel(), beside);
    nested->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    Flush();
    EXPECT_EQ(OpenPanels(), std::vector<VrnDspPanelMdlrFuncClass *>{beside});
    // The size is checked first because size() - 2 is unsigned and would wrap on a shorter log.
    ASSERT_GE(ProbeCalls().size(), 2u);
    // Order matters: the nested panel's Ok run comes first, and the parent's update follows it as
    // the last call, so that the parent sees the finished object.
    EXPECT_EQ(ProbeCalls()[ProbeCalls().size() - 2].Event, VRN_MDLR_EVENT_OK);
    EXPECT_EQ(ProbeCalls().back().Event, VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(ProbeCalls().back().Major, -1);

    // A plug-in that opens another function's panel with its own record keeps
    // that record; the new panel gets one of its own.
    KelmoMdlrDllCallFunctionById(beside->Record(), ProbeTwo, nullptr, true);
    ASSERT_EQ(OpenPanels().size(), 2u);
    VrnDspPanelMdlrFuncClass *called = OpenPanels()[1];
    // If both panels shared one record, closing the called panel would take away the data the
    // other still uses.
    EXPECT_NE(called->Record(), beside->Record());
    EXPECT_EQ(called->Record()->FuncId, ProbeTwo);
    EXPECT_EQ(VrnMdlrPanelOf(beside->Record()), static_cast<VrnMdlrPanelInterface *>(beside));
    EXPECT_EQ(called->FindWindow(kVrnDspPanelMdlrOkId), nullptr) << "no buttons";
    EXPECT_TRUE(Frame->ClosePanel(called, nullptr));

    // A view shown full screen takes no panels while "Open panels" is off.
    Frame->SetWindowsArrangement(1);
    // The full-screen switch works on a view, so one is made active first.
    Frame->ViewFrame().SetActiveOglWindow(Frame->Views()[0]->GetId());
    Frame->SetFullScreenWindow(true);
    Flush();
    ASSERT_NE(Frame->GetFullScreenFrame(), nullptr);
    Frame->Database().ConfigPanelSettings.FullScreenOpenPanels = 0;
    // The refusal is a null return, and the count after leaving full screen confirms that no page
    // was opened unseen.
    EXPECT_EQ(Frame->OpenMdlrFuncPanel(nullptr, ProbeTwo, nullptr, nullptr, nullptr, false, false),
              nullptr);
    Frame->SetFullScreenWindow(false);
    Flush();
    EXPECT_EQ(OpenPanels().size(), 1u);

    // Disabling a panel disables every control in it, and enabling undoes it.
    VrnDspFrameClass::EnableWindowTree(beside, false);
    // IsThisEnabled reads the window's own flag, while IsEnabled is also false when just a parent
    // is disabled. It therefore shows that the name field itself was switched off and on again.
    EXPECT_FALSE(beside->IsThisEnabled());
    EXPECT_FALSE(beside->GetNameCtrl()->IsThisEnabled());
    VrnDspFrameClass::EnableWindowTree(beside, true);
    EXPECT_TRUE(beside->GetNameCtrl()->IsThisEnabled());

    // A function without parameters is called once, like a menu command.
    VrnDspExecuteAction(Plain, nullptr, nullptr);
    // One call and an unchanged panel count: the function ran, and the open panel was neither
    // replaced nor closed.
    EXPECT_EQ(PlainCalls, 1);
    EXPECT_EQ(OpenPanels().size(), 1u);
}

// Presses the three buttons in turn and checks both the database and the page. Apply makes an
// object and keeps the panel, Ok makes one and closes it, and Cancel closes it after telling the
// function.
TEST_F(PanelsPlayerTest, OkCreatesTheObjectAndClosesThePageCancelOnlyCloses)
{
    VrnDspExecuteAction(Probe, nullptr, nullptr);
    VrnDspPanelMdlrFuncClass *panel = Frame->GetCurrentPanel();
    ASSERT_NE(panel, nullptr);
    // ChangeValue sends no event, so no update runs here. Apply has to take the name from the
    // field itself.
    panel->GetNameCtrl()->ChangeValue("Made");
    panel->OnCommand(kVrnDspPanelMdlrApplyId, nullptr);
    Flush();
    EXPECT_NE(Frame->Database().FindObjectByName("Made", true, true, false), nullptr) << General();
    EXPECT_EQ(OpenPanels().size(), 1u) << "Apply keeps the panel";

    panel->GetNameCtrl()->ChangeValue("Final");
    panel->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    Flush();
    EXPECT_NE(Frame->Database().FindObjectByName("Final", true, true, false), nullptr);
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_EQ(Frame->GetCurrentFuncPanel(), nullptr);

    VrnDspExecuteAction(Probe, nullptr, nullptr);
    ASSERT_EQ(OpenPanels().size(), 1u);
    OpenPanels()[0]->OnCommand(kVrnDspPanelMdlrCancelId, nullptr);
    Flush();
    EXPECT_TRUE(OpenPanels().empty());
    // The function is still called on Cancel, so that it can undo what it has shown.
    EXPECT_EQ(ProbeCalls().back().Event, VRN_MDLR_EVENT_CANCEL);
}

// The edit command reopens the creator's panel on the chosen object with the
// values it was made with; Ok replaces the object in place, and after Ok or
// Cancel the object can be edited again.
TEST_F(PanelsPlayerTest, TheEditCommandReopensTheCreatorOnTheObject)
{
    // Gives the number field of a parameter, or null when its first control is of another kind.
    auto field = [](VrnDspPanelMdlrFuncClass *Panel, int Param) {
        return dynamic_cast<VrnDspWxRealSpinCtrlClass *>(Panel->ParamRecord(Param)->Controls[0]);
    };
    // Searches by prefix because made names are in upper case and carry a coding after the given
    // name. The list is built again on each use, since an Ok in the editor replaces the object and
    // an older pointer may no longer be valid.
    auto madeObjects = [this] {
        std::vector<VrnDspDbObjectClass *> found;
        for (VrnDspDbObjectClass *child : Frame->Database().GetActiveScene()->GeomRoot->Children)
            if (child->GetName().rfind("MADE", 0) == 0)
                found.push_back(child);
        return found;
    };
    // The coding string is the attribute that holds the parameter values an object was made with.
    // A missing attribute reads as empty, so the searches below fail with a message instead of
    // crashing.
    auto coding = [](const VrnDspDbObjectClass *Object) {
        const char *text = AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_PARAMS);
        return std::string(text != nullptr ? text : "");
    };
    VrnDspExecuteAction(Probe, nullptr, nullptr);
    VrnDspPanelMdlrFuncClass *maker = Frame->GetCurrentPanel();
    ASSERT_NE(maker, nullptr);
    maker->GetNameCtrl()->ChangeValue("Made");
    // Parameter 1 is written as R and its value, so 2 must appear as ;R2; in the coding. The
    // semicolons keep values such as 20 from matching.
    field(maker, 1)->SetValue(2);
    maker->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    Flush();
    ASSERT_EQ(madeObjects().size(), 1u) << General();
    // Copied, because the object it comes from is replaced during the loop while its name must
    // stay the same.
    const std::string name = madeObjects()[0]->GetName();
    EXPECT_NE(coding(madeObjects()[0]).find(";R2;"), std::string::npos) << coding(madeObjects()[0]);

    // Ok has to come first. It starts from 2, sets 5 and stores it; the Cancel round then starts
    // from 5, sets 8 and drops it. Both rounds can so expect ;R5; afterwards.
    for (int end : {kVrnDspPanelMdlrOkId, kVrnDspPanelMdlrCancelId}) {
        // The edit command works on the highlighted object, so it is set before each command.
        Frame->Database().HighlightedObject = madeObjects()[0];
        VrnDspExecuteAction(222, nullptr, nullptr);
        ASSERT_EQ(OpenPanels().size(), 1u) << General();
        VrnDspPanelMdlrFuncClass *editor = OpenPanels()[0];
        EXPECT_STREQ(editor->Record()->ResultName, name.c_str());
        EXPECT_EQ(editor->GetNameCtrl()->GetValue(), name);
        // This mark is what refuses a second editor. It must be cleared by Ok and by Cancel alike,
        // or the next round could not open the object.
        EXPECT_TRUE(madeObjects()[0]->BeingEdited);
        // A second edit of the same object is refused while the panel is open.
        // Opening the editor hid the object, which dropped its highlight.
        Frame->Database().HighlightedObject = madeObjects()[0];
        VrnDspExecuteAction(222, nullptr, nullptr);
        EXPECT_EQ(OpenPanels().size(), 1u);
        EXPECT_NE(General().find("The object is already being edited."), std::string::npos);

        // The value shown by the editor is read back instead of assumed, so the stored coding is
        // proved to reach the field: 2 in the first round, 5 in the second.
        const double before = field(editor, 1)->GetRealValue();
        field(editor, 1)->SetValue(before + 3);
        editor->OnCommand(end, nullptr);
        Flush();
        EXPECT_TRUE(OpenPanels().empty());
        // A replacement that was added beside the old object would give two matches here.
        ASSERT_EQ(madeObjects().size(), 1u) << "replaced in place, not added";
        EXPECT_EQ(madeObjects()[0]->GetName(), name);
        EXPECT_FALSE(madeObjects()[0]->BeingEdited);
        // Ok made it with 2 + 3; Cancel leaves it so.
        EXPECT_NE(coding(madeObjects()[0]).find(";R5;"), std::string::npos)
            << coding(madeObjects()[0]);
    }
}

// Fills both slots, closes the panel in the current one and expects the other to move up. Closing
// that one too must leave both the page list and the current slot empty.
TEST_F(PanelsPlayerTest, ClosingAFunctionPanelByTypeMovesTheSecondIntoTheCurrentSlot)
{
    VrnDspExecuteAction(Probe, nullptr, nullptr);
    ASSERT_TRUE(VrnMdlrCreateFuncPanel(ProbeTwo, nullptr, nullptr, nullptr, true, false));
    ASSERT_EQ(OpenPanels().size(), 2u);
    VrnDspPanelMdlrFuncClass *current = OpenPanels()[0];
    VrnDspPanelMdlrFuncClass *second = OpenPanels()[1];
    // The slots are asserted before anything is closed, as the rest of the test has no meaning if
    // the two panels were placed the other way round.
    ASSERT_EQ(Frame->GetCurrentFuncPanel(), current);
    ASSERT_EQ(Frame->GetSecondFuncPanel(), second);
    Frame->PropertyPanels().ClosePanelOfType(current, kVrnDspPanelTypeMdlrFunc, true, nullptr);
    EXPECT_EQ(OpenPanels(), std::vector<VrnDspPanelMdlrFuncClass *>{second});
    EXPECT_EQ(Frame->GetCurrentFuncPanel(), second);
    EXPECT_EQ(Frame->GetSecondFuncPanel(), nullptr);
    Frame->PropertyPanels().ClosePanelOfType(second, kVrnDspPanelTypeMdlrFunc, false, nullptr);
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_EQ(Frame->GetCurrentFuncPanel(), nullptr);
}

TEST_F(PanelsPlayerTest, ClosingPagesKeepsTheLastScriptWindowAndFollowsObjectNames)
{
    wxAuiNotebook *scripts = Frame->Panes().ScriptNotebook;
    // The layout may start with fewer pages, so it is filled up to two. The next loop then closes
    // at least one page before the last is tried.
    while (scripts->GetPageCount() < 2)
        scripts->AddPage(new wxPanel(scripts), "script");
    // Pages move down as one closes, so index 0 is a valid page on each turn.
    while (scripts->GetPageCount() > 1)
        EXPECT_TRUE(Frame->ClosePanel(scripts->GetPage(0), nullptr));
    EXPECT_FALSE(Frame->ClosePanel(scripts->GetPage(0), nullptr)) << "the last script window";
    EXPECT_FALSE(Frame->ClosePanel(scripts->GetPage(0), scripts)) << "named with its notebook";
    EXPECT_EQ(scripts->GetPageCount(), 1u);
    // The window is a child of the main panel and a page of nothing, so there is no notebook to
    // remove it from.
    EXPECT_FALSE(Frame->ClosePanel(new wxPanel(Frame->Panes().MainPanel), nullptr))
        << "in no notebook";

    // Deleting an object closes the panel pages titled with its name only.
    VrnDspExecuteAction(Probe, nullptr, nullptr);
    ASSERT_TRUE(VrnMdlrCreateFuncPanel(ProbeTwo, nullptr, nullptr, nullptr, true, false));
    ASSERT_EQ(OpenPanels().size(), 2u);
    wxAuiNotebook *panels = Frame->Panes().ExplorerNotebook;
    VrnDspPanelMdlrFuncClass *other = OpenPanels()[1];
    // The object is a plain point that is not put into the database; its name is all this part
    // needs.
    const double at[3] = {0, 0, 0};
    VrnDspDbObjectClass sphere(VPGenPtObject("Sphere", at, nullptr), kVrnDspDbKindGeometry,
                               nullptr, false, false);
    // The first panel gets the title as GetName returns it, because pages are matched to an object
    // by their text. The second keeps its own title and must survive.
    panels->SetPageText(static_cast<size_t>(panels->GetPageIndex(OpenPanels()[0])),
                        wxString::FromUTF8(sphere.GetName().c_str()));
    Frame->CloseObjectPanels(&sphere);
    EXPECT_EQ(OpenPanels(), std::vector<VrnDspPanelMdlrFuncClass *>{other});
}

// Plays a whole script from the opening of the panel to Ok, then checks three results of the same
// lines: the object's coding string, the echo in the output and the updates that reached the
// function.
TEST_F(PanelsPlayerTest, AScriptDrivesAPanelToANamedObjectWithItsCodingString)
{
    // The last line has no line break and is played all the same.
    ASSERT_TRUE(Play("; a probe point\n"
                     "Action=\"VRN_MDLR_PROBE\"\n"
                     "IWidgetMajor=0 String=\"Tip\"\n"
                     "IWidgetMajor=1 Numeric=1.5 ! A\n"
                     "IWidgetMajor=5 Vector=4 5 0\n"
                     "IWidgetMajor=7 MSelection=101\n"
                     "InteractiveFuncs=1\n"
                     "CnstrctState=\"OK\""));
    VrnDspDbObjectClass *made = Frame->Database().FindObjectByName("Tip", true, true, false);
    ASSERT_NE(made, nullptr) << General();
    const char *coding = AttrIDGetObjectStrAttrib(made->KernelObj, VRN_DSP_ATTR_PARAMS);
    ASSERT_NE(coding, nullptr);
    // Each script value has its place in the coding: String "Tip" becomes G"Tip", 1.5 becomes
    // R1.5, the vector becomes V4 5 0 and MSelection=101 becomes C101, with the first and third of
    // three boxes on. I3 and s2 were not set by the script and show the defaults.
    const std::string text = coding;
    // The script's name, number, corner and check states; the rest defaults.
    EXPECT_EQ(text.rfind("FVRN_MDLR_PROBE;G\"Tip\";R1.5;R0;R0;I3;V4 5 0;s2;C101;", 0), 0u)
        << text;
    EXPECT_TRUE(OpenPanels().empty()) << "Ok closed the panel";
    const std::string log = General();
    EXPECT_NE(log.find("Function \"VRN_MDLR_PROBE\", Parsing Line (4): IWidgetMajor=1 "
                       "Numeric=1.5 \n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Parsing Line (8): CnstrctState=\"OK\""), std::string::npos) << log;
    // Numeric and vector lines fired one update each for their parameters;
    // the name line set the name field without a run of its own.
    int firedA = 0, firedCorner = 0;
    // Major is the parameter's number. None may be 0, as the name line must not cause a run for
    // the name, while parameters 1 and 5 must be reported exactly once.
    for (const ProbeCall &call : ProbeCalls()) {
        EXPECT_NE(call.Major, 0);
        firedA += call.Event == VRN_MDLR_EVENT_INTERMEDIATE && call.Major == 1 ? 1 : 0;
        firedCorner += call.Event == VRN_MDLR_EVENT_INTERMEDIATE && call.Major == 5 ? 1 : 0;
    }
    EXPECT_EQ(firedA, 1);
    EXPECT_EQ(firedCorner, 1);
}

// Plays one short script for each kind of bad line. Each must fail with its own message and line
// number and must not go on to the Ok line that the loop adds.
TEST_F(PanelsPlayerTest, MalformedLinesStopTheScriptWithTheirMessage)
{
    const std::string open = "Action=\"VRN_MDLR_PROBE\"\n";
    // The large numbers test the range checks. 4294967297 is 2 to the power 32 plus 1; cut down to
    // 32 bits it would become 1, a valid parameter, so it has to be refused while parsing.
    // 2147483647 fits an int but is above the limit of 10000 idle events.
    const std::pair<std::string, std::string> cases[] = {
        {"Action=\"VRN_MDLR_NOPE\"\n",
         "Testing: undefined action \"Action=\"VRN_MDLR_NOPE\"\" to test in line 1.\n"},
        {"IWidgetMajor=1 Numeric=2\n",
         "Testing: Failed to invoke intermediate updates as prescribed in line 1. Check Testing "
         "file.\n"},
        {"CnstrctState=\"OK\"\n",
         "Testing: Failed to invoke intermediate updates as prescribed in line 1. Check Testing "
         "file.\n"},
        {open + "IWidgetMajor=-1 Numeric=2\n",
         "Testing: Failed to invoke intermediate updates as prescribed in line 2. Check Testing "
         "file.\n"},
        {open + "IWidgetMajor=1 Numeric=x\n", "Testing: Numeric expected and was not found in line: 2.\n"},
        {open + "IWidgetMajor=4 Int=3\n", "Testing: Integer expected and was not found in line: 2.\n"},
        {open + "IWidgetMajor=6 Selection=?\n", "Testing: Selection failed to parse in line: 2.\n"},
        {open + "IWidgetMajor=x\n", "Testing: IWidgetMajor failed to parse in line: 2.\n"},
        {open + "Negate=no\n", "Testing: Negate failed to parse in line: 2.\n"},
        {open + "IdleEvents=many\n", "Testing: IdleEvents failed to parse in line: 2.\n"},
        {open + "IdleEvents=2147483647\n",
         "Testing: IdleEvents count 2147483647 is outside 0 .. 10000 in line: 2.\n"},
        {open + "IWidgetMajor=4294967297 Numeric=2\n",
         "Testing: IWidgetMajor failed to parse in line: 2.\n"},
        {open + "IWidgetMajor=5 Numeric=2\n", "Testing: Vector expected and was not found in line: 2.\n"},
        {open + "MouseEvent=1 2\n", "Testing: MouseEvent failed to parse in line: 2.\n"},
        // Four digits for a group of three check boxes: nothing is written
        // past the holder's states.
        {open + "IWidgetMajor=7 MSelection=1111\n",
         "Testing: Multi Selection failed to parse in line 2.\n"},
    };
    for (const auto &[script, message] : cases) {
        // The output is emptied so that a message left by an earlier case cannot satisfy this one.
        Frame->Panes().GeneralOutput->Clear();
        EXPECT_FALSE(Play(script + "CnstrctState=\"OK\"\n")) << script;
        const std::string log = General();
        EXPECT_NE(log.find(message), std::string::npos) << script << "\n" << log;
        // The script stopped: no Ok was pressed after the bad line.
        EXPECT_EQ(log.find("Parsing Line (3)"), std::string::npos) << script << "\n" << log;
        // Cases that opened the probe leave its panel behind, since no Ok was pressed. It is
        // closed below so that the next case starts without a current panel; otherwise the cases
        // would depend on their order.
        if (!OpenPanels().empty()) {
            // At most the end mark after the three states, never a fourth state.
            auto &kinds = static_cast<ProbeData *>(OpenPanels()[0]->Record()->_LclData)->Kinds;
            // Indexes 0 to 2 are the three boxes. Index 3 could become 1 only if the fourth digit
            // of 1111 had been stored.
            EXPECT_NE(kinds.Options[3], 1) << script;
            Frame->ClosePanel(OpenPanels()[0], nullptr);
        }
    }
}

// An unknown line is reported and the script goes on, but the run fails.
TEST_F(PanelsPlayerTest, UnknownLinesAreReportedAndTheScriptGoesOnAndFailsAMissingScriptFails)
{
    // Script echo is off while a script plays and comes back after it.
    Frame->Database().ConfigPanelSettings.InterpGenerateScript = 1;
    EXPECT_FALSE(Play("Something else\nIdleEvents=2\n"));
    EXPECT_TRUE(Play("IdleEvents=2\n"));
    // Checked after a failed and a passed script, as the setting must come back in both cases.
    EXPECT_EQ(Frame->Database().ConfigPanelSettings.InterpGenerateScript, 1);
    EXPECT_NE(General().find("Testing: Failed to parse line: 1.\n"), std::string::npos);
    EXPECT_NE(General().find("Parsing Line (2): IdleEvents=2"), std::string::npos);

    const std::string missing = Folder.Path + "/none.tst";
    // Calls the player directly because Play would create the file first.
    EXPECT_FALSE(VrnDspTestScriptPlay(*Frame, missing.c_str()));
    EXPECT_NE(General().find("Testing: cannot open the test script \"" + missing + "\".\n"),
              std::string::npos)
        << General();
}


TEST_F(PanelsPlayerTest, TornOffPagesGetNotebooksOfTheirOwnThatGoWithTheirLastPage)
{
    VrnDspExecuteAction(Probe, nullptr, nullptr);
    VrnDspPanelMdlrFuncClass *panel = Frame->GetCurrentPanel();
    ASSERT_NE(panel, nullptr);
    wxAuiNotebook *explorer = Frame->Panes().ExplorerNotebook;
    const size_t pages = explorer->GetPageCount();
    // At least two pages are needed, so that the explorer notebook is not left empty when the
    // selected page is torn off.
    ASSERT_GE(pages, 2u);
    const wxPoint drop(300, 200);
    // Dropped on a window of the program that is not a view: nothing.
    EXPECT_EQ(Frame->TearOffSelectedPage(explorer, drop, true, false), nullptr);
    // A refused drop has to leave the page where it was, which the unchanged count shows.
    EXPECT_EQ(explorer->GetPageCount(), pages);

    // Dropped outside the program: a floating notebook named "Explorer".
    wxAuiNotebook *floating = Frame->TearOffSelectedPage(explorer, drop, false, false);
    ASSERT_NE(floating, nullptr);
    // New notebooks are added at the end of the frame's list.
    EXPECT_EQ(Frame->GetNotebooks().back(), floating);
    EXPECT_EQ(Frame->FindNotebookOf(panel), floating);
    EXPECT_EQ(explorer->GetPageCount(), pages - 1);
    // This refers to the entry in the layout manager itself and not to a copy. It is read before
    // the page is closed, because closing removes the entry.
    const wxAuiPaneInfo &pane = Frame->Panes().MainManager->GetPane(floating);
    EXPECT_TRUE(pane.IsFloating());
    EXPECT_EQ(pane.caption, "Explorer");
    EXPECT_TRUE(pane.name.StartsWith("Explorer"));
    // Its last page closed, the notebook leaves the layout and the list.
    EXPECT_TRUE(Frame->ClosePanel(panel, nullptr));
    Flush();
    // From here the notebook's address serves as a key to search for and is not followed, since
    // the window may already be deleted.
    EXPECT_EQ(std::count(Frame->GetNotebooks().begin(), Frame->GetNotebooks().end(), floating), 0);
    // For a window it does not manage, GetPane returns an empty pane whose IsOk is false.
    EXPECT_FALSE(Frame->Panes().MainManager->GetPane(floating).IsOk());

    // Dropped on a view: docked at the left.
    explorer->AddPage(new wxPanel(explorer), "extra", true);
    // The tear-off takes the selected page. The extra page was added as selected just above, so it
    // is the one that moves and the explorer's own pages stay.
    wxAuiNotebook *docked = Frame->TearOffSelectedPage(explorer, drop, true, true);
    ASSERT_NE(docked, nullptr);
    const wxAuiPaneInfo &dockedPane = Frame->Panes().MainManager->GetPane(docked);
    EXPECT_TRUE(dockedPane.IsDocked());
    EXPECT_EQ(dockedPane.dock_direction, wxAUI_DOCK_LEFT);
}


// Drives Apply, Reset and Negate from a script on one panel, then plays a second script that finds
// this panel still open and ends it with Ok.
TEST_F(PanelsPlayerTest, ConstructStatesPressTheirButtonsAndNegateReruns)
{
    ASSERT_TRUE(Play("Action=\"VRN_MDLR_PROBE\"\n"
                     "IWidgetMajor=0 String=\"Kept\"\n"
                     "CnstrctState=\"APPLY\"\n"
                     "IWidgetMajor=1 Numeric=3\n"
                     "CnstrctState=\"RESET\"\n"
                     "Negate=1\n"));
    EXPECT_NE(Frame->Database().FindObjectByName("Kept", true, true, false), nullptr) << General();
    ASSERT_EQ(OpenPanels().size(), 1u) << "Apply and Reset Params keep the panel";
    VrnDspPanelMdlrFuncClass *panel = OpenPanels()[0];
    // The script had set this value to 3 after Apply, so 0 proves that Reset put the default back.
    EXPECT_EQ(static_cast<ProbeData *>(panel->Record()->_LclData)->A, 0.0) << "reset to defaults";
    EXPECT_TRUE(panel->OptionOn(VrnMdlrPanelOption::Negate));
    ASSERT_GE(ProbeCalls().size(), 2u);
    // The last two calls follow the last two script lines: first the reset, then the update caused
    // by Negate. The size check above keeps the index from wrapping.
    const ProbeCall &reset = ProbeCalls()[ProbeCalls().size() - 2];
    EXPECT_EQ(reset.Event, VRN_MDLR_EVENT_RESET_PARAMS);
    const ProbeCall &negate = ProbeCalls().back();
    EXPECT_EQ(negate.Event, VRN_MDLR_EVENT_INTERMEDIATE);
    // Negate belongs to the whole panel and not to one parameter, so the update carries -1.
    EXPECT_EQ(negate.Major, -1);

    // The open panel stays the current one for a new script (its function's
    // second plain panel is refused); any other text presses Ok.
    ASSERT_TRUE(Play("Action=\"VRN_MDLR_PROBE\"\nCnstrctState=\"Ok\"\n"));
    EXPECT_TRUE(OpenPanels().empty());
    // The script says Ok in mixed case, which is not one of the named states, and the function
    // still receives the Ok event.
    EXPECT_EQ(ProbeCalls().back().Event, VRN_MDLR_EVENT_OK);
}


// Asks the widgets host for the help window directly, without a real double click, and looks it up
// among the top-level windows by type and title.
TEST_F(PanelsPlayerTest, APanelTitlesDoubleClickOpensThePanelHelpWindow)
{
    VrnDspGetWidgetsHost().ShowPanelHelp("Probe help", "Makes a point.");
    Flush();
    VrnDspWxDlgBindInfoClass *help = nullptr;
    for (wxWindow *window : wxTopLevelWindows)
        if (auto *dialog = dynamic_cast<VrnDspWxDlgBindInfoClass *>(window);
            dialog != nullptr && dialog->GetTitle() == "Panel Help")
            help = dialog;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->IsShown());
    const std::string page = help->Page.Text();
    EXPECT_NE(page.find("Probe help"), std::string::npos) << page;
    EXPECT_NE(page.find("Makes a point."), std::string::npos) << page;
    // Destroy on a top-level window only schedules the deletion. The flush lets it happen before
    // the frame is taken down.
    help->Destroy();
    Flush();
}

// The help command shows the page of the current panel's function; with no
// panel and no function used yet there is no page to show.
TEST_F(PanelsPlayerTest, TheFunctionPanelHelpCommandShowsTheCurrentFunctionsPage)
{
    // Collects the open function help windows. A destroyed dialog stays in the list of top-level
    // windows until it is really deleted, so those being deleted are left out.
    const auto helpPages = [] {
        std::vector<VrnDspWxDlgBindInfoClass *> pages;
        for (wxWindow *window : wxTopLevelWindows)
            if (auto *dialog = dynamic_cast<VrnDspWxDlgBindInfoClass *>(window);
                dialog != nullptr && dialog->GetTitle() == "Modeler Function Help" &&
                !dialog->IsBeingDeleted())
                pages.push_back(dialog);
        return pages;
    };
    constexpr int kFunctionPanelHelp = 265;
    // Run before any panel is opened on purpose: the last function id is then still -1, which is
    // the number in the message.
    VrnDspExecuteAction(kFunctionPanelHelp, nullptr, nullptr);
    Flush();
    EXPECT_TRUE(helpPages().empty());
    EXPECT_NE(General().find("Failed to fetch help for modeling function (-1)."), std::string::npos)
        << General();

    VrnDspExecuteAction(Probe, nullptr, nullptr);
    ASSERT_NE(Frame->GetCurrentPanel(), nullptr);
    VrnDspExecuteAction(kFunctionPanelHelp, nullptr, nullptr);
    Flush();
    const std::vector<VrnDspWxDlgBindInfoClass *> pages = helpPages();
    ASSERT_EQ(pages.size(), 1u);
    const std::string page = pages[0]->Page.Text();
    // The page is recognised by the tooltip of the probe's row, which ties it to the current
    // panel's function and not to just any help text.
    EXPECT_NE(page.find(VrnMdlrGetFuncTableById(Probe)->ToolTip), std::string::npos) << page;
    pages[0]->Destroy();
    Flush();
}

// A function with a table of points, written as a plug-in writes it.
class PathData : public VrnMdlrLclDataClass
{
  public:
    // The list starts with no rows and is filled by the script. Only slot 1 is set here, as the
    // name parameter has no field in this record.
    explicit PathData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Points(VRN_MDLR_PT_VEC_TABLE_EXPR, 0)
    {
        ParamPtr[1] = &Points;
    }
    KelmoMdlrDllListValsClass Points;
};

// Logs into ProbeCalls like the probe does, so the same checks on event, parameter and row work
// for the table.
void PathFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new PathData(FI));
    // Logged before the early return, so create and cancel events appear in the log as well.
    ProbeCalls().push_back({FI->Event, FI->IntermediateWidgetMajor, FI->IntermediateWidgetMinor});
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    for (int i = 0; i < 2; i++)
        KelmoMdlrDllGetInputParameter(FI, i, FI->_LclData->ParamPtr[i], 0);
}

// Fills a table from one script line and then deletes a row through the list's own key handling,
// which shows that scripts reach the control and not just the stored data.
TEST_F(PanelsPlayerTest, TableLinesFillTheListAndUseItsKeys)
{
    // This row is registered by the test itself, in a group of its own, because no other test
    // needs a table.
    VrnMdlrFuncTableStruct *row = Rows.Group({"VRN_MDLR_PATH"}, PathFunction);
    static const char *const names[] = {"Name", "Points"};
    row->DefaultName = "Path";
    row->NumParams = 2;
    row->Flags = VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON;
    row->ParamObjType[0] = VRN_MDLR_STRING_EXPR;
    row->ParamObjType[1] = VRN_MDLR_PT_VEC_TABLE_EXPR;
    for (int i = 0; i < 2; i++) {
        row->ParamName[i] = names[i];
        row->ParamHelp[i] = "help";
    }
    ASSERT_TRUE(VrnMdlrRegistry().Register(row, 1, "Paths", nullptr, 1082));
    ASSERT_TRUE(Play("Action=\"VRN_MDLR_PATH\"\n"
                     "IWidgetMajor=1 IWidgetMinor=1 VectorList= Len=2, 1 2 3, 4 5 6\n"))
        << General();
    ASSERT_EQ(OpenPanels().size(), 1u);
    VrnDspPanelMdlrFuncClass *panel = OpenPanels()[0];
    KelmoMdlrDllListValsClass &points = static_cast<PathData *>(panel->Record()->_LclData)->Points;
    // Len=2 announces two points. Row 1 is the second of them, 4 5 6, so its index 0 holds 4 and
    // its index 2 holds 6.
    ASSERT_EQ(points.GetLength(), 2);
    EXPECT_EQ(points.GetPtVec(1)[0], 4.0);
    EXPECT_EQ(points.GetPtVec(1)[2], 6.0);
    // The change was fired for the table with its row.
    EXPECT_EQ(ProbeCalls().back().Event, VRN_MDLR_EVENT_INTERMEDIATE);
    // Major 1 is the table and Minor 1 the row, both as written in the script line.
    EXPECT_EQ(ProbeCalls().back().Major, 1);
    EXPECT_EQ(ProbeCalls().back().Minor, 1);

    // The parameter's first control is the list itself; its model is checked to agree with the two
    // stored points before a row is deleted.
    auto *grid = dynamic_cast<VrnDspPanelMdlrListClass *>(panel->ParamRecord(1)->Controls[0]);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Model().RowCount(), 2);
    // The panel is still open, so the Action line opens no second one and the panel stays current.
    // The row is selected before the key is sent, because d acts on the selection.
    ASSERT_TRUE(Play("Action=\"VRN_MDLR_PATH\"\n"
                     "IWidgetMajor=1 RowSelect=1\n"
                     "IWidgetMajor=1 KeyCode= d\n"));
    EXPECT_EQ(grid->Model().RowCount(), 1) << "'d' deleted a row";
}


// A static inside a function is created on first use, and the plain callback below can reach it
// without the fixture.
std::vector<VrnMdlrMouseEventStruct> &PickedEvents()
{
    static std::vector<VrnMdlrMouseEventStruct> events;
    return events;
}

int RecordPick(VrnMdlrMouseEventStruct *Event)
{
    // The event is stored by value, since its pointer is only known to be good during the call.
    PickedEvents().push_back(*Event);
    return 1;
}

// Puts a recording handler on the input stack, plays a click in the middle of the view and expects
// exactly one event to arrive.
TEST_F(PanelsPlayerTest, MouseEventLinesPickInTheViewAndIdleEventsRun)
{
    // The configuration is applied and flushed first, so that the view exists and has its size
    // before its middle is computed.
    Frame->ApplyGuiConfig();
    Flush();
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    PickedEvents().clear();
    Frame->GetInputStacks().PushMouseHandler(RecordPick, 1, 15, nullptr, nullptr);
    // The middle of the view is used so that the point lies inside it whatever size the window has
    // on the test machine.
    const int x = view->ViewWidth() / 2, y = view->ViewHeight() / 2;
    const bool played = Play("MouseEvent=" + std::to_string(x) + " " + std::to_string(y) +
                             " 0 0 0 0 1\nIdleEvents=3\n");
    // The handler is taken off before any check, because a failing ASSERT would leave the test
    // with it still on the stack.
    Frame->GetInputStacks().PopMouseHandler(nullptr);
    EXPECT_TRUE(played) << General();
    ASSERT_EQ(PickedEvents().size(), 1u) << General();
}


// Runs a built-in command between the opening of a panel and a line that sets a value in it. The
// command has no panel of its own, so the value must still reach the probe.
TEST_F(PanelsPlayerTest, ABuiltInCommandRunsAndLeavesTheFunctionsPanelCurrent)
{
    // The old setting is kept for comparison, since the command switches it and its starting value
    // depends on the configuration.
    const unsigned char snap = Frame->Database().GridShadowSettings.SnapToGrid;
    ASSERT_TRUE(Play("Action=\"VRN_MDLR_PROBE\"\n"
                     "Action=\"VRN_DSP_OBJECT_SNAP_TO_GRID\"\n"
                     "IWidgetMajor=1 Numeric=2.5\n"))
        << General();
    EXPECT_NE(Frame->Database().GridShadowSettings.SnapToGrid, snap) << "the command ran";
    ASSERT_EQ(OpenPanels().size(), 1u);
    EXPECT_EQ(static_cast<ProbeData *>(OpenPanels()[0]->Record()->_LclData)->A, 2.5);
    // The echo names the latest action, here the command, although the line itself was carried out
    // on the probe's panel.
    EXPECT_NE(General().find("Function \"VRN_DSP_OBJECT_SNAP_TO_GRID\", Parsing Line (3)"),
              std::string::npos)
        << General();
}


TEST_F(PanelsPlayerTest, TheTestingCommandPlaysTheDefaultScript)
{
    // The file must have the default script's name and lie in the folder that ConfigText gives as
    // KelmoTestingPath. The stream is a temporary, so the file is complete before the command
    // runs.
    std::ofstream(Folder.Path + "/KelmoTesting.tst")
        << "Action=\"VRN_MDLR_PROBE\"\nIWidgetMajor=0 String=\"ByCommand\"\nCnstrctState=\"OK\"\n";
    VrnDspExecuteAction(kVrnDspPlayTestScriptCommand, nullptr, nullptr);
    Flush();
    // The command returns no result to check, so the object made by the script's Ok is the proof
    // that the script was found and played.
    EXPECT_NE(Frame->Database().FindObjectByName("ByCommand", true, true, false), nullptr)
        << General();
}

} // namespace
