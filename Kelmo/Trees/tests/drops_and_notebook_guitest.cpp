// The drop targets and the drag-and-drop notebook on real windows: dropped
// files reach the drop rules, names dropped on a list are taken only when
// they fit, and the notebook's tabs follow its remembered page.
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

#include "VrnDspDbTestFixture.h"
#include "VrnDspDragAndDropNotebook.h"
#include "VrnDspDropTargets.h"
#include "VrnDspObjPicker.h"
#include "VrnDspPanel.h"
#include "WxGuiSuite.h"
#include "cagd.h"

namespace
{

// Gives each test a shown frame on top of the database fixture, to serve as parent for the windows
// it creates.
class DropsAndNotebookTest : public WxGuiSuiteOn<VrnDspDbTest>
{
  protected:
    void SetUp() override
    {
        WxGuiSuiteOn<VrnDspDbTest>::SetUp();
        // A skip in the base set-up does not leave this function by itself; returning here keeps
        // Frame null, which TearDown checks for.
        if (IsSkipped())
            return;
        Frame = new wxFrame(nullptr, wxID_ANY, "drops", wxDefaultPosition, wxSize(500, 400));
        Frame->Show();
    }
    void TearDown() override
    {
        if (Frame != nullptr)
            Frame->Destroy();
        // Destroying a frame is deferred to the event loop, so the flush comes after Destroy and
        // before the base fixture is taken down.
        Flush();
        // Answers a test left unused must not be taken by the prompts of the next one.
        VrnDspTestMode::ClearAnswers();
        WxGuiSuiteOn<VrnDspDbTest>::TearDown();
    }
    wxFrame *Frame = nullptr;
};

// Records each load request with its run flag instead of loading, so a test can compare order and
// flags in one step.
class ScriptHost : public VrnDspFileDropHost
{
  public:
    std::string ScriptExtension() override { return ".vrn"; }
    void LoadScriptFile(const std::string &Path, bool Run) override
    {
        Loaded.emplace_back(Path, Run);
    }
    std::vector<std::pair<std::string, bool>> Loaded;
};

// Answers are used up in file order, one per file. "No" for the second file still loads it, only
// without running it. The dot in the folder "j.doe" must not be taken for the extension, and
// ".VRN" must match ".vrn" despite its case.
TEST_F(DropsAndNotebookTest, ScriptFilesDroppedOnAScriptWindowRunWhenConfirmed)
{
    ScriptHost host;
    auto *target = new VrnDspDragAndDropFileClass(Frame, kVrnDspDropOnScriptWindow, host);
    // The window takes ownership of its drop target, so the test does not delete it.
    Frame->SetDropTarget(target);
    for (const char *answer : {"Yes", "No", "Yes"})
        VrnDspTestMode::QueueAnswer(answer);
    wxArrayString files;
    for (const char *file : {"/s/a.vrn", "/s/j.doe/b.vrn", "/s/c.VRN"})
        files.Add(file);
    EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    const std::vector<std::pair<std::string, bool>> expected = {
        {"/s/a.vrn", true}, {"/s/j.doe/b.vrn", false}, {"/s/c.VRN", true}};
    EXPECT_EQ(host.Loaded, expected);
}

TEST_F(DropsAndNotebookTest, ListsTakeOnlyNamesOfTheirKind)
{
    CagdSrfStruct *surface = BspSrfNew(2, 2, 2, 2, CAGD_PT_E3_TYPE);
    // The new surface has room for its knots but no values in them; 2 points of order 2 need 4
    // open uniform knots in each direction.
    BspKnotUniformOpen(2, 2, surface->UKnotVector);
    BspKnotUniformOpen(2, 2, surface->VKnotVector);
    auto *object = new VrnDspDbObjectClass(VPGenSrfObject("Sheet_@000101", surface, nullptr),
                                           kVrnDspDbKindGeometry, nullptr, false, false);
    // The drop targets receive only a name, so the object has to be in the database before the
    // name can be matched to a surface.
    Geometry()->AddChild(object, false);

    std::vector<std::string> curveRows, surfaceRows;
    VrnDspBsObjectDropTargetClass curves(kVrnDspDropOnCurveList,
                                         [&](const std::string &Row) { curveRows.push_back(Row); });
    VrnDspBsObjectDropTargetClass surfaces(
        kVrnDspDropOnSurfaceList, [&](const std::string &Row) { surfaceRows.push_back(Row); });
    // A known name of the wrong kind and an unknown name are refused alike, and neither reaches
    // the row callback.
    EXPECT_EQ(curves.Take("Sheet_@000101"), wxDragNone);
    EXPECT_EQ(curves.Take("Nowhere"), wxDragNone);
    EXPECT_TRUE(curveRows.empty());
    EXPECT_EQ(surfaces.Take("Sheet_@000101"), wxDragCopy);
    EXPECT_EQ(surfaceRows, std::vector<std::string>{"Sheet_@000101"});
}

TEST_F(DropsAndNotebookTest, APickerTakesTheNameOfOneOfItsEntries)
{
    auto *picker = new VrnDspWxHierarchyToolBarClass(Frame, wxID_ANY, "Linear;Quadratic;Cubic", 0,
                                                     2, 0, nullptr);
    int menuEvents = 0;
    // Bound before the first flush, so an event sent by merely creating the picker would be
    // counted too and break the final count of 1.
    Frame->Bind(wxEVT_MENU, [&menuEvents](wxCommandEvent &) { menuEvents++; });
    Flush();
    VrnDspBsObjectDropTargetClass target(picker);
    EXPECT_EQ(target.Take("Nowhere"), wxDragNone);
    // The refused name leaves the picker's initial choice in place.
    EXPECT_EQ(picker->GetSelectedItemId(), 2);
    EXPECT_EQ(target.Take("Quadratic"), wxDragCopy);
    Flush();
    // The owner hears of the new choice, and the choice stays the dropped one.
    EXPECT_EQ(menuEvents, 1);
    EXPECT_EQ(picker->GetObjectName(), "Quadratic");
}

// A panel that counts how it was asked to close.
class CountingPanel : public VrnDspPanelClass
{
  public:
    explicit CountingPanel(wxWindow *Parent)
        : VrnDspPanelClass(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0)
    {
    }
    // Neither override closes the panel, so the same page can take both presses and still be there
    // for the later steps.
    void AcceptAndClose(wxEvent &) override { Accepted++; }
    void CancelAndClose(wxEvent &) override { Cancelled++; }
    int Accepted = 0, Cancelled = 0;
};

// Treats one chosen window as the script page and only notes the requests to close it, which is
// why the page count stays at 3 in the test.
class ScriptPages : public VrnDspNotebookHost
{
  public:
    bool IsScriptPage(wxWindow *Page) override { return Page == Script; }
    void CloseScriptPage(wxWindow *Page) override { Closed.push_back(Page); }
    wxWindow *Script = nullptr;
    std::vector<wxWindow *> Closed;
};

TEST_F(DropsAndNotebookTest, NotebookTabsFollowTheRememberedPage)
{
    ScriptPages host;
    auto *notebook = new VrnDspDragAndDropNotebookClass(Frame, wxSize(400, 300),
                                                        wxAUI_NB_DEFAULT_STYLE, &host);
    auto *panel = new CountingPanel(notebook);
    // The window's name, "second.vrn", is what matches the scene "Second"; the tab's label is just
    // "Script".
    auto *script = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                               "second.vrn");
    host.Script = script;
    auto *view = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "view");
    // The steps below address pages by position: 0 is the panel, 1 the script, 2 the view.
    notebook->AddPage(panel, "Panel", true);
    notebook->AddPage(script, "Script");
    notebook->AddPage(view, "View");
    Flush();
    VrnDspDbObjectSceneClass *second = Db->NewScene("Second", -1);
    ASSERT_NE(second, Scene);

    // Selecting the page named after a scene (another case, an extension)
    // makes that scene active; a page of no scene changes nothing.
    notebook->SetSelection(1);
    Flush();
    EXPECT_EQ(notebook->RememberedPage(), script);
    EXPECT_EQ(Db->GetActiveScene(), second);
    notebook->SetSelection(2);
    Flush();
    EXPECT_EQ(Db->GetActiveScene(), second);

    // A tab's close button never closes: a script page is asked to close itself.
    auto close = [&](int Page) {
        // Sends the event a tab's close button would cause; a result of false means that the
        // notebook vetoed the closing.
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
        event.SetSelection(Page);
        event.SetEventObject(notebook);
        notebook->ProcessWindowEvent(event);
        return event.IsAllowed();
    };
    EXPECT_FALSE(close(0));
    EXPECT_FALSE(close(1));
    EXPECT_EQ(notebook->GetPageCount(), 3u);
    // Both closings were vetoed, but only the script page was passed to the host; the panel at 0
    // was not.
    EXPECT_EQ(host.Closed, std::vector<wxWindow *>{script});

    // Right and middle presses on a tab accept or cancel the remembered panel.
    notebook->SetSelection(0);
    Flush();
    auto press = [&](wxEventType Type) {
        // No page is set in the event, so what a press acts on depends on the page selected
        // beforehand.
        wxAuiNotebookEvent event(Type, notebook->GetId());
        event.SetEventObject(notebook);
        notebook->ProcessWindowEvent(event);
    };
    press(wxEVT_AUINOTEBOOK_TAB_RIGHT_DOWN);
    press(wxEVT_AUINOTEBOOK_TAB_MIDDLE_DOWN);
    EXPECT_EQ(panel->Accepted, 1);
    EXPECT_EQ(panel->Cancelled, 1);
    notebook->SetSelection(2);
    Flush();
    press(wxEVT_AUINOTEBOOK_TAB_MIDDLE_DOWN); // a view page: nothing to cancel
    EXPECT_EQ(panel->Cancelled, 1);

    // Deleting another page leaves the remembered one selected.
    notebook->SetSelection(1);
    Flush();
    EXPECT_TRUE(notebook->DeletePage(0));
    EXPECT_EQ(notebook->GetCurrentPage(), script);
    // The deletion moves the script from position 1 to 0 and keeps it current, yet the remembered
    // page is reset to null.
    EXPECT_EQ(notebook->RememberedPage(), nullptr);
}

} // namespace
