/*
 * Sets up the scrolling and layout units that panels share and asks before edits are dropped.
 * ConfirmCancel just reports the answer; closing is left to the caller.
 */
#include "VrnDspPanel.h"

#include "VrnDspWidgetsHost.h"

namespace
{

long WithScrollBars(long Style)
{
    return (Style & (wxHSCROLL | wxVSCROLL)) != 0 ? Style : Style | wxHSCROLL | wxVSCROLL;
}

} // namespace

// The units follow the base initialiser because measuring needs the created window. A character
// height of 16 gives a LineHeight of 19.
VrnDspPanelClass::VrnDspPanelClass(wxWindow *Parent, wxWindowID Id, const wxPoint &Position,
                                   const wxSize &Size, long Style)
    : wxScrolledWindow(Parent, Id, Position, Size, WithScrollBars(Style), "panel"),
      LineHeight(GetCharHeight() + 3), CharWidth(GetCharWidth())
{
}

void VrnDspPanelClass::AcceptAndClose(wxEvent &Event)
{
    (void)Event;
}

void VrnDspPanelClass::CancelAndClose(wxEvent &Event)
{
    (void)Event;
}

bool VrnDspPanelClass::ConfirmCancel()
{
    return VrnDspGetWidgetsHost().ShowConfirmDialog(
               this, "Are you sure you want to cancel new settings and close panel?", wxString(),
               wxString(), true) == kVrnDspDialogOk;
}
