/*
 * Keeps one page pointer, Remembered, in step with the notebook's events and acts on it. A
 * selection change records the old page in OnPageChanging and the new one in OnPageChanged, which
 * then either clears an output page's mark or activates the scene the page is named after. Tab
 * presses act on that pointer, not on the tab the event names. DeletePage drops it before its page
 * is destroyed and otherwise uses it to restore the selection.
 */
#include "VrnDspDragAndDropNotebook.h"

#include <string>

#include "VrnDB.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspPanel.h"

void VrnDspNotebookHost::ActivateScene(VrnDspDbObjectSceneClass *Scene)
{
    if (VrnDBClass *db = VrnDspGetDB(); db != nullptr && Scene != nullptr)
        db->SetActiveScene(Scene);
}

VrnDspDragAndDropNotebookClass::VrnDspDragAndDropNotebookClass(wxWindow *Parent,
                                                               const wxSize &Size, long Style,
                                                               VrnDspNotebookHost *NotebookHost)
    : wxAuiNotebook(Parent, wxID_ANY, wxPoint(0, 0), Size, Style), Host(NotebookHost)
{
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &VrnDspDragAndDropNotebookClass::OnPageChanging, this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &VrnDspDragAndDropNotebookClass::OnPageChanged, this);
    Bind(wxEVT_AUINOTEBOOK_END_DRAG, &VrnDspDragAndDropNotebookClass::OnEndDrag, this);
    Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_DOWN, &VrnDspDragAndDropNotebookClass::OnTabRightDown, this);
    Bind(wxEVT_AUINOTEBOOK_TAB_MIDDLE_DOWN, &VrnDspDragAndDropNotebookClass::OnTabMiddleDown,
         this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &VrnDspDragAndDropNotebookClass::OnPageClose, this);
}

VrnDspNotebookHost &VrnDspDragAndDropNotebookClass::HostOrDefault()
{
    // One object shared by the notebooks without a host. It has no state, and it answers that no
    // page is an output or script page.
    static VrnDspNotebookHost databaseOnly;
    return Host != nullptr ? *Host : databaseOnly;
}

bool VrnDspDragAndDropNotebookClass::DeletePage(size_t Page)
{
    // Compared while the page still exists; after the base call the pointer would dangle.
    if (GetPage(Page) == Remembered)
        Remembered = nullptr;
    const bool deleted = wxAuiNotebook::DeletePage(Page);
    if (Remembered != nullptr && GetPageCount() > 0) {
        const int index = GetPageIndex(Remembered);
        if (index != wxNOT_FOUND)
            SetSelection(static_cast<size_t>(index));
        // Cleared last, because SetSelection can send page-change events that set it again.
        Remembered = nullptr;
    }
    return deleted;
}

VrnDspDbObjectSceneClass *VrnDspDragAndDropNotebookClass::SceneOfPageName(const std::string &Name)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || Name.empty())
        return nullptr;
    // Only the last dot counts: "a.b.2" gives "a.b", and "a" is used whole.
    const size_t dot = Name.find_last_of('.');
    const std::string scene = dot == std::string::npos ? Name : Name.substr(0, dot);
    return db->FindSceneByName(scene.c_str());
}

void VrnDspDragAndDropNotebookClass::OnPageChanging(wxAuiNotebookEvent &Event)
{
    Event.Skip();
    // At this moment the selection is still the page being left.
    const int selected = GetSelection();
    if (selected != wxNOT_FOUND)
        Remembered = GetPage(static_cast<size_t>(selected));
}

wxWindow *VrnDspDragAndDropNotebookClass::PageOf(const wxAuiNotebookEvent &Event) const
{
    const int selected = Event.GetSelection();
    // The index is checked against the page count as well, since GetPage needs a valid one.
    if (selected == wxNOT_FOUND || static_cast<size_t>(selected) >= GetPageCount())
        return nullptr;
    return GetPage(static_cast<size_t>(selected));
}

void VrnDspDragAndDropNotebookClass::OnPageChanged(wxAuiNotebookEvent &Event)
{
    Event.Skip();
    wxWindow *page = PageOf(Event);
    if (page == nullptr)
        return;
    Remembered = page;
    VrnDspNotebookHost &host = HostOrDefault();
    // Tested before the name is looked up, so an output page does not switch the scene even when
    // its name matches one.
    if (host.IsOutputPage(page)) {
        host.MarkOutputSaved(page);
        return;
    }
    VrnDspDbObjectSceneClass *scene = SceneOfPageName(page->GetName().utf8_string());
    VrnDBClass *db = VrnDspGetDB();
    // Selecting a page of the scene that is already active does not activate it again.
    if (scene != nullptr && db != nullptr && scene != db->GetActiveScene())
        host.ActivateScene(scene);
}

void VrnDspDragAndDropNotebookClass::OnEndDrag(wxAuiNotebookEvent &Event)
{
    Event.Skip();
    // Lets the skipped event climb on to the notebook's parents.
    Event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    wxWindow *page = PageOf(Event);
    // Dropped inside its own notebook: an ordinary reordering.
    if (page != nullptr && !GetScreenRect().Contains(wxGetMousePosition()))
        HostOrDefault().DetachPage(this, page);
}

void VrnDspDragAndDropNotebookClass::CloseRememberedPanel(wxAuiNotebookEvent &Event, bool Accept)
{
    if (Remembered == nullptr) {
        Event.Skip();
        return;
    }
    // Either call may close the panel for good, so nothing here touches Remembered afterwards.
    if (auto *panel = dynamic_cast<VrnDspPanelClass *>(Remembered))
        Accept ? panel->AcceptAndClose(Event) : panel->CancelAndClose(Event);
}

void VrnDspDragAndDropNotebookClass::OnTabRightDown(wxAuiNotebookEvent &Event)
{
    CloseRememberedPanel(Event, true);
}

void VrnDspDragAndDropNotebookClass::OnTabMiddleDown(wxAuiNotebookEvent &Event)
{
    CloseRememberedPanel(Event, false);
}

void VrnDspDragAndDropNotebookClass::OnPageClose(wxAuiNotebookEvent &Event)
{
    // A page goes only when its window says so.
    Event.Veto();
    wxWindow *page = PageOf(Event);
    if (page == nullptr)
        return;
    // If the window agrees to close and its page is deleted, DeletePage finds it remembered and
    // forgets it.
    Remembered = page;
    VrnDspNotebookHost &host = HostOrDefault();
    if (host.IsScriptPage(page))
        host.CloseScriptPage(page);
}
