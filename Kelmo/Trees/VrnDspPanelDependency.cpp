/*
 * Lays out a dependency tree above a button and turns both the button click and the accept request
 * into one deferred call of the stored close callback.
 */
#include "VrnDspPanelDependency.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "VrnDspDependencyWindow.h"

VrnDspPanelDependencyClass::VrnDspPanelDependencyClass(wxWindow *Notebook,
                                                       std::function<void()> CloseAction)
    : VrnDspPanelClass(Notebook, kPanelId, wxDefaultPosition, wxSize(230, 600),
                       wxSIMPLE_BORDER | wxTAB_TRAVERSAL),
      Close(std::move(CloseAction))
{
    // Only row 0 and column 0 grow, so extra space goes to the tree while the button row keeps its
    // height.
    auto *grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    DependencyTree = new VrnDspDependencyWindowClass(this, wxDefaultPosition, wxSize(230, 600));
    DependencyTree->Rebuild(false);
    grid->Add(DependencyTree, 1, wxEXPAND);
    auto *close = new wxButton(this, kCloseId, "Close", wxDefaultPosition,
                               wxSize(7 * GetLayoutCharWidth(), GetLineHeight() + 7));
    close->Bind(wxEVT_BUTTON, &VrnDspPanelDependencyClass::OnClose, this);
    grid->Add(close, 0, wxALIGN_CENTER | wxTOP, 10);
    SetSizer(grid);
}

void VrnDspPanelDependencyClass::AcceptAndClose(wxEvent &Event)
{
    (void)Event;
    // The page goes with its panel: not from inside the panel's own event.
    CallAfter([this] {
        // Calling an empty std::function would throw, so a panel built without an action ignores
        // the request.
        if (Close)
            Close();
    });
}

void VrnDspPanelDependencyClass::OnClose(wxCommandEvent &Event)
{
    AcceptAndClose(Event);
}
