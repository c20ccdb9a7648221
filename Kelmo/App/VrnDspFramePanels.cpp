// The frame's notebooks as homes of panels: finding, showing and closing
// pages, the open modelling-function panels and the current one, opening a
// function's parameter panel and closing the panels of a deleted object.
#include <algorithm>

#include <wx/aui/aui.h>
#include <wx/weakref.h>

#include "VrnDspFrame.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspTreePanes.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrPanelObjectFill.h"
#include "VrnMdlrRegistry.h"

namespace
{

// A null notebook or a null page counts as "not there", so callers can pass panes that were not
// made. The cast only meets the parameter type of GetPageIndex; the page is not changed.
bool HasPage(const wxAuiNotebook *Notebook, const wxWindow *Page)
{
    return Notebook != nullptr && Page != nullptr &&
           Notebook->GetPageIndex(const_cast<wxWindow *>(Page)) != wxNOT_FOUND;
}

// Settings panels never become the current or second function panel.
bool IsSpecialRow(const VrnMdlrFuncTableStruct *Row)
{
    return Row != nullptr &&
           (Row->Flags & (VRN_MDLR_FLAG_SETTINGS | VRN_MDLR_FLAG_SETTINGS2)) != 0;
}

} // namespace

// Gives null when no notebook holds the window, which the panel closer takes to mean that the page
// is already gone.
wxAuiNotebook *VrnDspFrameClass::FindNotebookOf(const wxWindow *Window) const
{
    if (HasPage(PaneSet.ScriptNotebook, Window))
        return PaneSet.ScriptNotebook;
    if (HasPage(PaneSet.OutputNotebook, Window))
        return PaneSet.OutputNotebook;
    for (wxAuiNotebook *notebook : Notebooks)
        if (HasPage(notebook, Window))
            return notebook;
    return nullptr;
}

// Panels open next to the hierarchy window, wherever its notebook is. Without a hierarchy window
// in a notebook they go to the Explorer. The result can be null, so callers check it.
wxAuiNotebook *VrnDspFrameClass::PanelNotebook() const
{
    if (Trees != nullptr && Trees->Hierarchy() != nullptr)
        if (wxAuiNotebook *holder = FindNotebookOf(Trees->Hierarchy()))
            return holder;
    return PaneSet.ExplorerNotebook;
}

// A given notebook is the only one tried, and nothing happens if the page is not in it. Without
// one the search runs from the panel notebook over the script and output notebooks to the rest,
// and stops at the first that holds the page.
void VrnDspFrameClass::ShowPanel(wxWindow *Page, wxAuiNotebook *Notebook)
{
    auto select = [Page](wxAuiNotebook *In) {
        const int index = In != nullptr && Page != nullptr ? In->GetPageIndex(Page) : wxNOT_FOUND;
        if (index == wxNOT_FOUND)
            return false;
        In->SetSelection(static_cast<size_t>(index));
        return true;
    };
    if (Notebook != nullptr) {
        select(Notebook);
        return;
    }
    if (select(PanelNotebook()) || select(PaneSet.ScriptNotebook) || select(PaneSet.OutputNotebook))
        return;
    for (wxAuiNotebook *notebook : Notebooks)
        if (select(notebook))
            return;
}

// True means the page was deleted and the pointer is dead. False leaves the page as it was: it is
// null, it was not found, or it is the last script or output window. A given notebook limits the
// search to that one.
bool VrnDspFrameClass::ClosePanel(wxWindow *Page, wxAuiNotebook *Notebook)
{
    if (Page == nullptr)
        return false;
    // The function-panel slots must not keep a window that is about to go.
    auto forget = [this](wxWindow *Going) {
        // The second slot is cleared first, so a window held in both slots cannot be promoted to
        // current again just below.
        if (Going == SecondFuncPanel)
            SecondFuncPanel = nullptr;
        if (Going == CurrentFuncPanel) {
            // When the current panel goes, the second takes its place only if its record has no
            // result name. It then leaves the second slot, so that one panel does not fill both.
            CurrentFuncPanel = SecondFuncPanel != nullptr && SecondFuncPanel->Record() != nullptr &&
                                       SecondFuncPanel->Record()->ResultName == nullptr
                                   ? SecondFuncPanel
                                   : nullptr;
            if (CurrentFuncPanel != nullptr)
                SecondFuncPanel = nullptr;
        }
    };
    wxAuiNotebook *target = Notebook != nullptr ? Notebook : PanelNotebook();
    if (HasPage(target, Page)) {
        const bool fixed = target == PaneSet.ScriptNotebook || target == PaneSet.OutputNotebook;
        // The last script or output window stays.
        if (fixed && target->GetPageCount() <= 1)
            return false;
        // Comes after the refusal above, so a page that stays keeps its slot, and before
        // DeletePage, which destroys the window the slots point to.
        forget(Page);
        const auto index = static_cast<size_t>(target->GetPageIndex(Page));
        target->DeletePage(index);
        if (fixed || target->GetPageCount() > 0)
            return true;
        // An emptied extra notebook leaves the layout; the Explorer, made
        // with the frame, stays.
        if (target != PaneSet.ExplorerNotebook) {
            Notebooks.erase(std::remove(Notebooks.begin(), Notebooks.end(), target),
                            Notebooks.end());
            // The layout manager must let go of the notebook before it is destroyed, or its next
            // update would work on a dead window.
            if (PaneSet.MainManager != nullptr) {
                PaneSet.MainManager->DetachPane(target);
                PaneSet.MainManager->Update();
            }
            target->Destroy();
        }
        return true;
    }
    // The caller named a notebook that does not hold the page, so the others are not searched.
    if (Notebook != nullptr)
        return false;
    for (wxAuiNotebook *fixed : {PaneSet.ScriptNotebook, PaneSet.OutputNotebook}) {
        if (!HasPage(fixed, Page))
            continue;
        if (fixed->GetPageCount() <= 1)
            return false;
        fixed->DeletePage(static_cast<size_t>(fixed->GetPageIndex(Page)));
        return true;
    }
    // A copy, because the nested ClosePanel call can erase an emptied notebook from the list while
    // this loop runs. The nested call names its notebook and so does not search further itself.
    const std::vector<wxAuiNotebook *> extras = Notebooks;
    for (wxAuiNotebook *notebook : extras)
        if (notebook != target && ClosePanel(Page, notebook))
            return true;
    return false;
}

// Lists the function panels in tab order and skips other pages such as trees and property panels.
// The list is emptied first, so without a notebook the caller gets an empty list and 0.
int VrnDspFrameClass::GetOpenPanels(std::vector<VrnDspPanelMdlrFuncClass *> &List) const
{
    List.clear();
    wxAuiNotebook *notebook = PanelNotebook();
    if (notebook == nullptr)
        return 0;
    for (size_t i = 0; i < notebook->GetPageCount(); i++)
        if (auto *panel = dynamic_cast<VrnDspPanelMdlrFuncClass *>(notebook->GetPage(i)))
            List.push_back(panel);
    return static_cast<int>(List.size());
}

// Goes by the selected tab, not by the CurrentFuncPanel slot, so the two can differ. Null when the
// selected page is not a function panel.
VrnDspPanelMdlrFuncClass *VrnDspFrameClass::GetCurrentPanel() const
{
    wxAuiNotebook *notebook = PanelNotebook();
    if (notebook == nullptr || notebook->GetSelection() == wxNOT_FOUND)
        return nullptr;
    return dynamic_cast<VrnDspPanelMdlrFuncClass *>(
        notebook->GetPage(static_cast<size_t>(notebook->GetSelection())));
}

// The frame is asked anew at each call, so the answer follows the tab selected at that time.
void VrnDspFrameClass::InstallCurrentPanelSource()
{
    // A weak reference: the source outlives a frame that tests close.
    VrnMdlrSetCurrentPanelSource([frame = wxWeakRef<VrnDspFrameClass>(this)]() -> VrnMdlrPanelInterface * {
        return frame ? frame->GetCurrentPanel() : nullptr;
    });
}

// Panels are matched by the object's name, so the name must still be the one their tabs show.
void VrnDspFrameClass::CloseObjectPanels(VrnDspDbObjectClass *Object)
{
    if (Object != nullptr)
        CloseObjectPanelsNamed(Object->GetName());
}

void VrnDspFrameClass::CloseObjectPanelsNamed(const std::string &Name)
{
    wxAuiNotebook *notebook = PanelNotebook();
    // Function panels opened with an icon have an empty tab text, so an empty name would match and
    // close them all.
    if (Name.empty() || notebook == nullptr)
        return;
    const wxString title = wxString::FromUTF8(Name.c_str());
    // Runs from the last page down, because closing a page moves the later ones up: with three
    // pages i is 2, 1, 0. If the last remaining page goes and takes the notebook with it, i is
    // already 0 and the loop ends without touching the notebook again.
    for (size_t i = notebook->GetPageCount(); i-- > 0;)
        if (notebook->GetPageText(i) == title)
            ClosePanel(notebook->GetPage(i), notebook);
}

// Opens the panel in the notebook of the current function panel, or else in the usual panel
// notebook. Null means that no panel opened: there is no notebook, the function is unknown,
// full-screen mode forbids it, or the panel could not be built.
VrnDspPanelMdlrFuncClass *VrnDspFrameClass::OpenMdlrFuncPanel(VrnMdlrFuncInfoStruct *FI,
                                                              int FuncId, const wxBitmap *Icon,
                                                              const VrnMdlrPanelNestStruct *Nest,
                                                              const char *ResultName, bool Beside,
                                                              bool NoButtons)
{
    wxAuiNotebook *notebook =
        CurrentFuncPanel != nullptr ? FindNotebookOf(CurrentFuncPanel) : nullptr;
    if (notebook == nullptr)
        notebook = PanelNotebook();
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    if (notebook == nullptr || row == nullptr)
        return nullptr;
    // In full screen the setting decides: 0 refuses the panel, any other value leaves full screen
    // first so that the panel can be seen.
    if (FullScreenFrame != nullptr) {
        if (Db.ConfigPanelSettings.FullScreenOpenPanels == 0)
            return nullptr;
        SetFullScreenWindow(false);
    }
    // A panel takes over only a record made for its function and free of
    // any panel: a plug-in handing over its own record keeps it.
    if (FI != nullptr && (FI->FuncId != FuncId || FI->Panel != nullptr))
        FI = nullptr;
    // Reached both when the caller gave no record and when its record was turned down above; a
    // refused record is not changed or freed here.
    if (FI == nullptr) {
        FI = new VrnMdlrFuncInfoStruct{};
        VrnMdlrInitFuncInfo(FI, FuncId, ResultName);
    }
    VrnDspPanelMdlrFuncClass *panel =
        VrnDspBuildFuncPanel(notebook, FuncId, FI, NoButtons, Nest);
    if (panel == nullptr)
        return nullptr;
    // Ok and Cancel close the page once the button's own event is over (the
    // panel itself re-runs the panel it is nested in).
    panel->SetPageCloser([this](VrnDspPanelMdlrFuncClass *Closing) {
        // The page may be closed in another way before the delayed call runs; the weak reference
        // is then null and nothing is closed twice.
        wxWeakRef<wxWindow> page(Closing);
        if (FindNotebookOf(Closing) == nullptr)
            return false;
        // Keeps the user from pressing a button again in the time before the page is deleted.
        Closing->Disable();
        CallAfter([this, page] {
            if (page.get() != nullptr)
                ClosePanel(page.get(), nullptr);
        });
        // True says that the closing is under way, not that it is done.
        return true;
    });
    // A tab shows either the icon or the function's default name, not both.
    if (Icon != nullptr && Icon->IsOk())
        notebook->AddPage(panel, wxString(), true, *Icon);
    else
        notebook->AddPage(panel, wxString::FromUTF8(row->DefaultName != nullptr ? row->DefaultName
                                                                                : ""),
                          true);
    const bool special = IsSpecialRow(row);
    // A plain opening takes the current slot, and one beside it takes the second slot. A nested
    // panel opened without Beside changes neither slot. A settings panel clears the current slot
    // but leaves that panel's page open.
    if (!Beside && Nest == nullptr) {
        // The old panel closes only after the new page was added. The other way round, an extra
        // notebook holding just the old panel would be emptied and destroyed before the new page
        // could go in.
        if (CurrentFuncPanel != nullptr && !special)
            ClosePanel(CurrentFuncPanel, nullptr);
        CurrentFuncPanel = special ? nullptr : panel;
    } else if (Beside && !special) {
        SecondFuncPanel = panel;
    }
    // Selected once more, since closing the old page can move the selection.
    ShowPanel(panel, nullptr);
    return panel;
}

// Stops at a window already in the wanted state and leaves its children as they are. IsThisEnabled
// reads the window's own flag; IsEnabled would also count a disabled parent and make its children
// look done.
void VrnDspFrameClass::EnableWindowTree(wxWindow *Window, bool Enable)
{
    if (Window == nullptr || Window->IsThisEnabled() == Enable)
        return;
    for (wxWindow *child : Window->GetChildren())
        EnableWindowTree(child, Enable);
    Window->Enable(Enable);
}
