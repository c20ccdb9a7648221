/*
 * Lets the user pick one object in a tool bar and hands its id to the caller. The constructor
 * gives the picker to the shared choice layout, and OnOK stores the id before it ends the modal
 * loop.
 */
#include "VrnDspWxDlgHierarchySelection.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspObjPicker.h"
#include "VrnDspWxDlgPrompts.h"

VrnDspWxDlgHierarchySelectionClass::VrnDspWxDlgHierarchySelectionClass(
    wxWindow *Parent, const wxString &Title, uint64_t Mask, const char *FirstName,
    const wxString &Label)
    : VrnDspWxDlgClass(Parent, wxID_ANY, Title, wxDefaultPosition, wxSize(260, 115))
{
    Centre(wxBOTH);
    Picker = new VrnDspWxHierarchyToolBarClass(this, wxID_ANY, nullptr, Mask, 0, 0, FirstName);
    // The layout function takes a member pointer of the base dialog class, hence the cast; it
    // holds because the handler is called on this same object.
    VrnDspLayoutChoicePrompt(this, Label, Picker,
                             static_cast<void (VrnDspWxDlgClass::*)(wxCommandEvent &)>(
                                 &VrnDspWxDlgHierarchySelectionClass::OnOK));
}

void VrnDspWxDlgHierarchySelectionClass::OnOK(wxCommandEvent &)
{
    Selection = Picker->GetSelectedItemId();
    EndModal(wxID_OK);
}

bool VrnDspWxDlgHierarchySelectionClass::TypeTestAnswer(const wxString &Text)
{
    // Only the picker changes here; Selection stays as it was until OnOK reads it.
    Picker->SelectItemByName(Text);
    return true;
}
