// Nested function panels on the real frame: a constructor entry chosen in an
// object picker opens the constructor's panel as a child of that parameter,
// the child's results go into the parent's picker and re-run the parent, and
// either panel may close first.
#include <string>
#include <vector>

#include <wx/aui/aui.h>

#include "FrameGuiSupport.h"
#include "ScreenShotSupport.h"
#include "KelmoDllExtensions.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "misc.h"
#include "cagd.h"
#include "vp.h"
#include "VrnDspActionDispatch.h"
#include "VrnDspObjPicker.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrServices.h"

namespace
{

// A function that takes a curve: it records the object name it reads.
class HolderData : public VrnMdlrLclDataClass
{
  public:
    // ParamPtr is indexed by parameter number, so its order has to match the row that NameAndOne
    // fills: 0 is the name, 1 the curve. A new field needs both a slot here and a parameter in the
    // row.
    explicit HolderData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[0] = &Name;
        ParamPtr[1] = &Curve;
    }
    // The record owns the string left in Name and gives it back with the library's VornFree, not
    // with delete.
    ~HolderData() override { VornFree(Name); }
    char *Name = nullptr;
    VrnMdlrObjectParam Curve;
};

// One entry for each run of the holder that got as far as reading its parameters. Curve is empty
// when the picker named no curve for that run.
struct HolderCall {
    int Event;
    std::string Curve;
};
// Modeling functions are plain callbacks without access to the fixture, so what they record lives
// at namespace scope. SetUp clears it, because it outlives a single test.
std::vector<HolderCall> HolderCalls;
int QuickCalls = 0;

// Creates its record on the first call, reads both parameters into it and logs the run. The tests
// clear HolderCalls, act on a panel and then look at the last entry to learn why the parent ran
// and with which curve.
void HolderFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new HolderData(FI));
    // These two events return before the log is written, so opening or cancelling the holder
    // itself adds no entry, and HolderCalls.back() describes a run that read its parameters.
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    auto *data = static_cast<HolderData *>(FI->_LclData);
    KelmoMdlrDllGetInputParameter(FI, 0, &data->Name, 0);
    KelmoMdlrDllGetInputParameter(FI, 1, &data->Curve, 0);
    // A std::string must not be built from a null pointer, so a missing curve name is logged as an
    // empty string.
    HolderCalls.push_back({FI->Event, data->Curve.Name != nullptr ? data->Curve.Name : ""});
}

// A constructor as plug-ins write them: its result is shown on every run
// and inserted on Ok and Apply.
class LineData : public VrnMdlrLclDataClass
{
  public:
    explicit LineData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[0] = &Name;
        ParamPtr[1] = &X;
    }
    ~LineData() override { VornFree(Name); }
    char *Name = nullptr;
    double X = 0.0;
};

// Builds a fresh line on each run that is not a create or cancel event and hands it over under the
// name now in the panel. The same call serves previews and final results, which is why the
// parent's picker sees a result even before Apply.
void LineFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new LineData(FI));
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    auto *data = static_cast<LineData *>(FI->_LclData);
    KelmoMdlrDllGetInputParameter(FI, 0, &data->Name, 0);
    KelmoMdlrDllGetInputParameter(FI, 1, &data->X, 0);
    CagdPtStruct from{}, to{};
    // Both points start zeroed, so the line runs along the first axis from 0 to X + 1. The added 1
    // gives the default X = 0 a line from 0 to 1 instead of two equal points.
    to.Pt[0] = data->X + 1.0;
    VPObjectStruct *line = VPGenCRVObject(CagdMergePtPt(&from, &to));
    VPSetObjectName(line, data->Name != nullptr ? data->Name : "");
    KelmoMdlrDllInsertModelingFuncObj(FI, line, false, false, 1, true, false);
}

// Takes no input and makes no object; the counter is the whole evidence that choosing its entry
// ran it.
void QuickFunction(VrnMdlrFuncInfoStruct *FI)
{
    (void)FI;
    QuickCalls++;
}

// A row of two parameters, a name and one of Word, updated as values change.
void NameAndOne(VrnMdlrFuncTableStruct &Row, const char *DefaultName, VrnMdlrExprType Word,
                const char *Label)
{
    Row.DefaultName = DefaultName;
    Row.NumParams = 2;
    Row.Flags = VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON;
    Row.ParamObjType[0] = VRN_MDLR_STRING_EXPR;
    Row.ParamName[0] = "Name";
    Row.ParamObjType[1] = Word;
    Row.ParamName[1] = Label;
    Row.ParamHelp[0] = Row.ParamHelp[1] = "help";
}

// Registers the holder, the line constructor and the quick constructor on a real frame with one
// active scene. Each test opens the holder through OpenHolder, picks a constructor with Choose and
// calls Flush, so that pending window events are handled before panels are counted.
class PanelNestingTest : public FrameGuiTest
{
  protected:
    // Each entry is a pair, the function's name and then its menu label. The names must equal
    // those grouped in SetUp, and the labels are what Choose looks for.
    std::string ConfigText() const override
    {
        return FrameGuiTest::ConfigText() +
               "CurveConstructors \"VRN_MDLR_LINE\" \"New line\" \"VRN_MDLR_QUICK\" "
               "\"Quick line\"\n";
    }
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        // A skip in the base SetUp ends that function alone, so this one has to stop by itself
        // before it touches the frame.
        if (IsSkipped())
            return;
        HolderCalls.clear();
        QuickCalls = 0;
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        // The group gives all three rows LineFunction; rows 0 and 2 get their own functions below.
        // Row 2 is never passed to NameAndOne, so it has no parameters and its entry runs without
        // a panel.
        VrnMdlrFuncTableStruct *rows =
            Rows.Group({"VRN_MDLR_HOLDER", "VRN_MDLR_LINE", "VRN_MDLR_QUICK"}, LineFunction);
        rows[0].ModelingFunc = HolderFunction;
        NameAndOne(rows[0], "Holder", VRN_MDLR_CURVE_EXPR, "Curve");
        NameAndOne(rows[1], "Line", VRN_MDLR_NUMERIC_EXPR, "X");
        rows[1].ResultObjType = VRN_MDLR_CURVE_EXPR;
        rows[2].ModelingFunc = QuickFunction;
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 3, "Nesting", nullptr, 1082));
        // The id is read after Register has succeeded, since the action path opens the holder by
        // that id.
        Holder = static_cast<int>(rows[0].Id);
        VrnDspDbObjectSceneClass *scene = Frame->Database().NewScene("Scene", 0);
        VrnDspGetSceneFileHooks().AddSceneItem(scene, 0);
        Frame->Database().SetActiveScene(scene);
    }
    void TearDown() override
    {
        // The frame goes while Rows is still alive, because open panels refer to the rows they
        // show.
        DestroyFrame();
        FrameGuiTest::TearDown();
    }

    // The tests rely on opening order here: with the parent and a child open, index 0 is the
    // parent and index 1 the child.
    std::vector<VrnDspPanelMdlrFuncClass *> OpenPanels() const
    {
        std::vector<VrnDspPanelMdlrFuncClass *> panels;
        Frame->GetOpenPanels(panels);
        return panels;
    }
    // Opens the holder's panel; its curve picker.
    VrnDspWxHierarchyToolBarClass *OpenHolder()
    {
        VrnDspExecuteAction(Holder, nullptr, nullptr);
        Parent = Frame->GetCurrentPanel();
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // added by hand and null is returned. Callers assert on the picker before they use it.
        if (Parent == nullptr || Parent->ParamRecord(1) == nullptr) {
            ADD_FAILURE() << "no holder panel: " << General();
            return nullptr;
        }
        return dynamic_cast<VrnDspWxHierarchyToolBarClass *>(Parent->ParamRecord(1)->Controls[0]);
    }
    // The user chooses the entry Label in the picker's drop-down menu.
    static void Choose(VrnDspWxHierarchyToolBarClass *Picker, const wxString &Label)
    {
        // A missing label gives a negative id. The ASSERT leaves Choose but not the calling test,
        // which then fails at its own next check.
        const int id = Picker->FindItemByName(Label);
        ASSERT_GE(id, 0) << Label;
        // The menu event is built and sent directly, so no popup has to be open on the screen. Its
        // event object is the drop-down menu, as for a real choice.
        wxCommandEvent chosen(wxEVT_MENU, id);
        chosen.SetEventObject(Picker->GetDropDownMenu());
        Picker->ProcessWindowEvent(chosen);
    }

    FixtureRows Rows;
    bool Flag = false;
    int Holder = 0;
    // Set by OpenHolder and not reset when the panel closes, so it must not be followed after the
    // parent has gone.
    VrnDspPanelMdlrFuncClass *Parent = nullptr;
};

TEST_F(PanelNestingTest, ConstructorEntryOpensAChildWhoseResultsFeedTheParent)
{
    VrnDspWxHierarchyToolBarClass *picker = OpenHolder();
    ASSERT_NE(picker, nullptr);
    Choose(picker, "New line");
    Flush();
    ASSERT_EQ(OpenPanels().size(), 2u) << General();
    // Children are found by the parameter they feed: 1 is the holder's curve.
    VrnDspPanelMdlrFuncClass *child = Parent->ChildPanel(1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(OpenPanels()[1], child);
    EXPECT_EQ(child->GetParentPanel(), Parent);
    EXPECT_EQ(child->GetParentParamIndex(), 1);
    EXPECT_EQ(Frame->GetCurrentFuncPanel(), Parent) << "a child takes no slot";
    EXPECT_EQ(Frame->FindNotebookOf(child), Frame->Panes().ExplorerNotebook);
    // Each result the child shows is offered in the parent's picker and the
    // parent runs again; it cannot take a curve that is only shown.
    ASSERT_NE(child->Record()->InsertedName, nullptr);
    // The name is copied now, because the following runs of the child work on the same record.
    const wxString first = wxString::FromUTF8(child->Record()->InsertedName);
    EXPECT_GE(picker->FindItemByName(first), 0);
    HolderCalls.clear();
    // SetValue sends a text event, which ChangeValue would not, so the child runs again as if the
    // user had typed. The object is then offered in upper case, as ARC.
    child->GetNameCtrl()->SetValue("Arc");
    Flush();
    EXPECT_GE(picker->FindItemByName("ARC"), 0);
    EXPECT_GE(picker->FindItemByName(first), 0) << "the first stays offered";
    ASSERT_FALSE(HolderCalls.empty());
    EXPECT_EQ(HolderCalls.back().Event, VRN_MDLR_EVENT_INTERMEDIATE);

    // Apply makes the curve: the parent chooses it and runs with it.
    HolderCalls.clear();
    child->OnCommand(kVrnDspPanelMdlrApplyId, nullptr);
    Flush();
    EXPECT_NE(Frame->Database().FindObjectByName("ARC", true, true, false), nullptr) << General();
    // Made names carry their coding after the given name.
    EXPECT_TRUE(picker->GetObjectName().StartsWith("ARC")) << picker->GetObjectName();
    EXPECT_NE(
        Frame->Database().GetActiveScene()->FindObject(picker->GetObjectName().utf8_str(), false),
        nullptr);
    ASSERT_FALSE(HolderCalls.empty());
    EXPECT_EQ(HolderCalls.back().Curve, picker->GetObjectName().utf8_string());
    EXPECT_EQ(OpenPanels().size(), 2u) << "Apply keeps the child";

    // Ok: the final curve goes into the parent, the child closes and the
    // parent runs again with it.
    child->GetNameCtrl()->SetValue("Bow");
    // Cleared after the new name is set, so that runs logged while setting it cannot meet the
    // checks on Ok.
    HolderCalls.clear();
    child->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    Flush();
    EXPECT_EQ(OpenPanels(), std::vector<VrnDspPanelMdlrFuncClass *>{Parent});
    EXPECT_EQ(Parent->ChildPanel(1), nullptr);
    EXPECT_NE(Frame->Database().FindObjectByName("BOW", true, true, false), nullptr) << General();
    EXPECT_TRUE(picker->GetObjectName().StartsWith("BOW")) << picker->GetObjectName();
    EXPECT_NE(
        Frame->Database().GetActiveScene()->FindObject(picker->GetObjectName().utf8_str(), false),
        nullptr);
    ASSERT_FALSE(HolderCalls.empty());
    EXPECT_EQ(HolderCalls.back().Event, VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(HolderCalls.back().Curve, picker->GetObjectName().utf8_string());

    // Cancel of a child re-runs the parent too.
    Choose(picker, "New line");
    Flush();
    // The earlier child was closed by Ok, so its pointer is fetched again for the new panel.
    child = Parent->ChildPanel(1);
    ASSERT_NE(child, nullptr);
    HolderCalls.clear();
    child->OnCommand(kVrnDspPanelMdlrCancelId, nullptr);
    Flush();
    EXPECT_EQ(OpenPanels().size(), 1u);
    EXPECT_EQ(Parent->ChildPanel(1), nullptr);
    ASSERT_FALSE(HolderCalls.empty());
    EXPECT_EQ(HolderCalls.back().Event, VRN_MDLR_EVENT_INTERMEDIATE);
}

TEST_F(PanelNestingTest, ConstructorWithoutParametersRunsAtOnce)
{
    VrnDspWxHierarchyToolBarClass *picker = OpenHolder();
    ASSERT_NE(picker, nullptr);
    Choose(picker, "Quick line");
    Flush();
    EXPECT_EQ(QuickCalls, 1);
    EXPECT_EQ(OpenPanels().size(), 1u);
    EXPECT_EQ(Parent->ChildPanel(1), nullptr);
}

TEST_F(PanelNestingTest, ParentClosedFirstLeavesAnOrphanThatStillCloses)
{
    VrnDspWxHierarchyToolBarClass *picker = OpenHolder();
    ASSERT_NE(picker, nullptr);
    Choose(picker, "New line");
    Flush();
    VrnDspPanelMdlrFuncClass *child = Parent->ChildPanel(1);
    ASSERT_NE(child, nullptr);
    // Closing the parent must clear the child's link to it. Otherwise the child's Ok below would
    // try to feed a panel that no longer exists.
    ASSERT_TRUE(Frame->ClosePanel(Parent, nullptr));
    Flush();
    ASSERT_EQ(OpenPanels(), std::vector<VrnDspPanelMdlrFuncClass *>{child});
    EXPECT_EQ(child->GetParentPanel(), nullptr);
    child->GetNameCtrl()->SetValue("Alone");
    child->OnCommand(kVrnDspPanelMdlrOkId, nullptr);
    Flush();
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_NE(Frame->Database().FindObjectByName("ALONE", true, true, false), nullptr) << General();
}

TEST_F(PanelNestingTest, ScreenshotOfANestedPanel)
{
    VrnDspWxHierarchyToolBarClass *picker = OpenHolder();
    ASSERT_NE(picker, nullptr);
    Choose(picker, "New line");
    Flush();
    VrnDspPanelMdlrFuncClass *child = Parent->ChildPanel(1);
    ASSERT_NE(child, nullptr);
    wxAuiNotebook *notebook = Frame->FindNotebookOf(child);
    ASSERT_NE(notebook, nullptr);
    Frame->ShowPanel(child, nullptr);
    Frame->Raise();
    Flush();
    const wxImage image = ScreenImageOncePainted(child, notebook);
    ASSERT_TRUE(image.IsOk()) << "the child's page was not painted";
    // The child's page shows its controls: not one flat colour.
    const unsigned char *pixels = image.GetData();
    // Looks for the first pixel whose red or green byte differs from pixel 0 and stops there. With
    // three bytes to a pixel, i = 1 compares bytes 3 and 4 with bytes 0 and 1.
    bool varied = false;
    for (int i = 1; i < image.GetWidth() * image.GetHeight() && !varied; i++)
        varied = pixels[3 * i] != pixels[0] || pixels[3 * i + 1] != pixels[1];
    EXPECT_TRUE(varied);
    EXPECT_TRUE(SaveScreenshot(image, "nested_panel.png"));
}

} // namespace
