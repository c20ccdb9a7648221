#include "VrnDspWxDlgHierarchySelection.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspObjPicker.h"

VrnDspWxDlgHierarchySelectionClass::VrnDspWxDlgHierarchySelectionClass(
    wxWindow *Parent, const wxString &Title, uint64_t Mask, const char *FirstName,
    const wxString &Label)
    : VrnDspWxDlgClass(Parent, wxID_ANY, Title, wxDefaultPosition, wxSize(260, 115))
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *entry = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    entry->Add(VrnDspNewStaticText(
                   this, Label.empty() ? wxString("Select one of the following: ") : Label),
               0, wxLEFT | wxALIGN_CENTER_VERTICAL, 30);
    Picker = new VrnDspWxHierarchyToolBarClass(this, wxID_ANY, nullptr, Mask, 0, 0, FirstName);
    entry->Add(Picker, 0, wxLEFT | wxRIGHT, 20);
    top->Add(entry, 0, wxTOP, 20);

    auto *ok = new wxButton(this, wxID_OK, "Ok");
    auto *cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgHierarchySelectionClass::OnOK, this);
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    top->Add(-1, 15);
    VrnDspAddRightButtonRow(top, ok, cancel);
    SetSizerAndFit(top);
}

void VrnDspWxDlgHierarchySelectionClass::OnOK(wxCommandEvent &)
{
    Selection = Picker->GetSelectedItemId();
    EndModal(wxID_OK);
}

bool VrnDspWxDlgHierarchySelectionClass::TypeTestAnswer(const wxString &Text)
{
    Picker->SelectItemByName(Text);
    return true;
}
