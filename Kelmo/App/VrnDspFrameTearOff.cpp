// Tabs torn off the frame's notebooks: a page dropped outside the program
// floats in a notebook of its own, one dropped on a view docks at the left.
#include <wx/aui/aui.h>
#include <wx/utils.h>

#include "VrnDspDragAndDropNotebook.h"
#include "VrnDspFrame.h"

namespace
{

constexpr long kTornOffStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE |
                               wxAUI_NB_TAB_EXTERNAL_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                               wxAUI_NB_WINDOWLIST_BUTTON;

} // namespace

void VrnDspFrameClass::OnNotebookEndDrag(wxAuiNotebookEvent &Event)
{
    Event.Skip();
    if (auto *source = dynamic_cast<wxAuiNotebook *>(Event.GetEventObject()))
        DetachNotebookPage(source);
}

void VrnDspFrameClass::DetachNotebookPage(wxAuiNotebook *Source)
{
    const wxPoint mouse = wxGetMousePosition();
    TearOffSelectedPage(Source, mouse, wxFindWindowAtPoint(mouse) != nullptr,
                        IsMouseOverOglWindow());
}

wxAuiNotebook *VrnDspFrameClass::TearOffSelectedPage(wxAuiNotebook *Source, const wxPoint &Mouse,
                                                     bool OverProgram, bool OverView)
{
    if (Source == nullptr || Source->GetPageCount() <= 1 || PaneSet.MainManager == nullptr)
        return nullptr;
    if (OverProgram && !OverView)
        return nullptr;
    auto *notebook =
        new VrnDspDragAndDropNotebookClass(PaneSet.MainPanel, Source->GetSize(), kTornOffStyle);
    notebook->SetPosition(Source->GetPosition());
    Notebooks.push_back(notebook);
    // The dock manager wants a name of its own for every pane: the torn-off
    // notebooks are "Explorer" followed by their place in the list.
    wxAuiPaneInfo pane;
    pane.Name(wxString::Format("Explorer%zu", Notebooks.size()))
        .Caption("Explorer")
        .Left()
        .CloseButton(false)
        .PinButton(true)
        .MinimizeButton(true)
        .MaximizeButton(true);
    if (!OverView)
        pane.Float().FloatingPosition(Mouse);
    PaneSet.MainManager->AddPane(notebook, pane);
    const int selected = Source->GetSelection();
    if (selected != wxNOT_FOUND) {
        const auto index = static_cast<size_t>(selected);
        wxWindow *page = Source->GetPage(index);
        const wxString text = Source->GetPageText(index);
        const wxBitmap bitmap = Source->GetPageBitmap(index);
        Source->RemovePage(index);
        page->Reparent(notebook);
        notebook->AddPage(page, text, true, bitmap);
    }
    PaneSet.MainManager->Update();
    return notebook;
}
