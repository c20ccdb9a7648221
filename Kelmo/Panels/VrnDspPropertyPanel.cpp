/*
 * Provides the common frame of the property panels: heading, labelled number fields, Ok and
 * Cancel, scrolling and tool tips. A derived panel runs one of the two constructors, adds its
 * controls to Body and then calls the matching finish method, which has to see the complete
 * layout. Button clicks reach OnButton, which defers them to AcceptAndClose or CancelAndClose.
 * These pass the decision to the host, chosen by the panel's type; no record is saved or restored
 * here.
 */
#include "VrnDspPropertyPanel.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspSpin.h"
#include "VrnDspToolTips.h"
#include "VrnDspWidgetsPanelTitle.h"

namespace
{
// OnButton claims these two ids for closing, so no other button of a derived panel may use them.
constexpr int kOkId = 5100;
constexpr int kCancelId = 5101;
} // namespace

VrnDspPropertyPanelClass::VrnDspPropertyPanelClass(wxWindow *Parent, int PanelType, int IdBase,
                                                   VrnDspPropertyPanelHost &PanelHost,
                                                   const std::string &Heading)
    : VrnDspPanelClass(Parent, wxID_ANY, wxDefaultPosition, wxSize(230, 400), wxVSCROLL),
      Host(PanelHost), Body(new wxBoxSizer(wxVERTICAL)), Type(PanelType), FirstId(IdBase)
{
    if (!Heading.empty())
        Body->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(Heading)), 0, wxALL, 4);
    SetSizer(Body);
    // Button clicks travel up from child to parent window, so this one binding serves every button
    // on the panel, including those added later.
    Bind(wxEVT_BUTTON, &VrnDspPropertyPanelClass::OnButton, this);
}

// This form has no id base, so IdBase gives 0, and it is finished with FinishTitledLayout, which
// adds no Ok and Cancel row.
VrnDspPropertyPanelClass::VrnDspPropertyPanelClass(wxWindow *Parent, wxWindowID WindowId,
                                                   const wxSize &Size, int PanelType,
                                                   VrnDspPropertyPanelHost &PanelHost,
                                                   const char *Title, const char *Description)
    : VrnDspPanelClass(Parent, WindowId, wxDefaultPosition, Size,
                       wxHSCROLL | wxVSCROLL | wxSIMPLE_BORDER | wxTAB_TRAVERSAL),
      Host(PanelHost), Body(new wxBoxSizer(wxVERTICAL)), Type(PanelType), FirstId(0)
{
    Body->Add(new VrnDspWxPanelTitleTextCtrlClass(false, false, false, this, wxID_ANY, Title,
                                                  Description, wxDefaultPosition,
                                                  wxSize(-1, GetLineHeight() + 4), 0, "title"),
              0, wxEXPAND | wxALL, 3);
    SetSizer(Body);
    Bind(wxEVT_BUTTON, &VrnDspPropertyPanelClass::OnButton, this);
}

// Changed must hold a callable, because it is called without a check. The field starts at 0; the
// derived panel fills in the real value.
VrnDspWxRealSpinCtrlClass *VrnDspPropertyPanelClass::AddField(const char *Label, int Id,
                                                              double Minimum, double Maximum,
                                                              std::function<void(double)> Changed)
{
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, Label, wxDefaultPosition, wxSize(60, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    auto *field = new VrnDspWxRealSpinCtrlClass(0.0, 0.0, Minimum, Maximum, 0.01, 0.1, this, Id,
                                                0, wxSize(110, -1), 0, false);
    field->ChangeCallback = [this, Changed = std::move(Changed)](double Value,
                                                                 VrnDspWxRealSpinCtrlClass *) {
        // Filling is read at the time of each change, so a panel that raises it while loading
        // values does not write them back to its record.
        if (!Filling)
            Changed(Value);
    };
    row->Add(field, 1, wxALL, 2);
    Body->Add(row, 0, wxEXPAND);
    return field;
}

// Call it after the last control is added: the scrolled area is measured and the tool tips are set
// from what exists at that moment. Scrolling is vertical only, one text line per step.
void VrnDspPropertyPanelClass::FinishLayout()
{
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kOkId, "Ok"), 0, wxALL, 2);
    buttons->Add(new wxButton(this, kCancelId, "Cancel"), 0, wxALL, 2);
    Body->Add(buttons, 0, wxALIGN_CENTER | wxTOP, 6);
    SetScrollRate(0, GetLineHeight());
    FitInside();
    // Every control shows its help text from the program's table.
    VrnDspSetToolTipsOfChildren(this);
}

void VrnDspPropertyPanelClass::FinishTitledLayout()
{
    // The height is taken once, so a control added later is not counted. A minimum height of 600
    // gives a scrolled area of 220 by 600.
    const wxSize minimum = Body->CalcMin();
    SetScrollRate(1, 1);
    SetVirtualSize(220, minimum.GetHeight());
    VrnDspSetToolTipsOfChildren(this);
}

void VrnDspPropertyPanelClass::OnButton(wxCommandEvent &Event)
{
    const int id = Event.GetId();
    if (id != kOkId && id != kCancelId) {
        // Other buttons are passed on, so handlers elsewhere still get their clicks.
        Event.Skip();
        return;
    }
    // Closing destroys this panel: not from inside its own button's handler.
    // A panel destroyed meanwhile drops the call with its pending events.
    CallAfter([this, id] {
        // The original event no longer exists when this runs, so a new one is built from the
        // captured id.
        wxCommandEvent click(wxEVT_BUTTON, id);
        if (id == kOkId)
            AcceptAndClose(click);
        else
            CancelAndClose(click);
    });
}

// Type picks the host call: a camera panel (8) goes to ClosePanelOfType with its edited object,
// while the two negative types have calls of their own.
void VrnDspPropertyPanelClass::AcceptAndClose(wxEvent &Event)
{
    (void)Event;
    if (Type == kVrnDspPanelTypeObjectDisplay)
        Host.CloseObjectOglPanel(this, true);
    else if (Type == kVrnDspPanelTypeWindowDisplay)
        Host.CloseWindowOglPanel(true);
    else
        Host.ClosePanelOfType(this, Type, true, EditedObject());
}

// Same routing as AcceptAndClose with Commit false, which tells the host to bring back its saved
// copy.
void VrnDspPropertyPanelClass::CancelAndClose(wxEvent &Event)
{
    (void)Event;
    if (Type == kVrnDspPanelTypeObjectDisplay)
        Host.CloseObjectOglPanel(this, false);
    else if (Type == kVrnDspPanelTypeWindowDisplay)
        Host.CloseWindowOglPanel(false);
    else
        Host.ClosePanelOfType(this, Type, false, EditedObject());
}
