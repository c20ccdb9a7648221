/*
 * Builds a small modal dialog with two real-number fields and passes an accepted start and end to
 * the dialogs host. The constructor creates the controls as children of the dialog, so wxWidgets
 * destroys them with it. OnOK reads both fields, and a pair that passes its check goes to the host
 * before the modal loop ends.
 */
#include "VrnDspWxDlgSetAMDomain.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspDialogsHost.h"
#include "VrnDspSpin.h"
#include "VrnDspWxDlgMessages.h"

namespace
{

// Shared by both fields so that their limits and size agree. The size comes from the dialog's
// CharWidth and CharHeight, so the base class must be constructed first.
VrnDspWxRealSpinCtrlClass *NewTimeField(VrnDspWxDlgClass *Dialog, double Value, const char *ToolTip)
{
    auto *field = new VrnDspWxRealSpinCtrlClass(Value, 0.0, -1e30, 1e30, 0.01, 0.1, Dialog,
                                                wxID_ANY, 0,
                                                wxSize(7 * Dialog->CharWidth, Dialog->CharHeight),
                                                0, false);
    field->SetToolTip(ToolTip);
    return field;
}

} // namespace

VrnDspWxDlgSetAMDomainClass::VrnDspWxDlgSetAMDomainClass(double Start, double End)
    : VrnDspWxDlgClass(VrnDspMainFrameWindow(), wxID_ANY, "Set domain for Animations Manager")
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *fields = new wxBoxSizer(wxHORIZONTAL);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    StartCtrl = NewTimeField(this, Start, "The minimal animation time.");
    EndCtrl = NewTimeField(this, End, "The maximal animation time.");
    fields->Add(VrnDspNewStaticText(this, "Start:"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 20);
    fields->Add(StartCtrl, 0, wxLEFT, 10);
    fields->Add(VrnDspNewStaticText(this, "End:"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 20);
    fields->Add(EndCtrl, 0, wxLEFT, 10);
    fields->Add(30, -1);
    top->Add(fields, 0, wxTOP, 10);

    OkButton = new wxButton(this, wxID_OK, "Ok");
    OkButton->SetToolTip("Click to set new domain.");
    // OnOK does not call Skip, so wxDialog's own handling of wxID_OK does not run and cannot close
    // the dialog after a refusal.
    OkButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgSetAMDomainClass::OnOK, this);
    CancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    CancelButton->SetToolTip("Click to cancel the operation.");
    CancelButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    buttons->Add(OkButton);
    buttons->Add(CancelButton, 0, wxLEFT, 10);
    top->Add(buttons, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

void VrnDspWxDlgSetAMDomainClass::OnOK(wxCommandEvent &)
{
    const double start = StartCtrl->GetRealValue();
    const double end = EndCtrl->GetRealValue();
    // Written as a negation so that NaN is refused too, along with equal times: 2 and 2 fail, -1
    // and 0 pass.
    if (!(start < end)) {
        VrnDspWxDlgErrorClass error(kVrnDspIllegalTimeDomain);
        error.ShowModal();
        return;
    }
    VrnDspGetDialogsHost().SetAnimMngrTimeRange(start, end);
    EndModal(wxID_OK);
}
