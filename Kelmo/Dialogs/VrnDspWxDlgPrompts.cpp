/*
 * Asks the user for one value at a time: a name, a number, a point, a string or a choice. Each
 * constructor builds the fields with their start values, and the dialog's OnOK moves the entry
 * into public members, or for the string just checks it, before it ends the modal loop; the caller
 * reads the result after ShowModal. The name and string prompts stay open when the field is empty.
 * In tests, TypeTestAnswer puts the answer into the same control the user would fill, so OnOK
 * reads it in the same way.
 */
#include "VrnDspWxDlgPrompts.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include "VrnDspDialogsHost.h"
#include "VrnDspLog.h"
#include "VrnDspSpin.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgets.h"

namespace
{

// These limits are so wide that the prompts in effect leave the number unrestricted.
constexpr double kFieldMinimum = -1e30;
constexpr double kFieldMaximum = 1e30;
constexpr double kFieldSmallStep = 0.001;
constexpr double kFieldLargeStep = 0.01;

// Gives the number and point prompts the same limits and steps. The field becomes a child window
// of Parent, which deletes it, so the dialogs' pointers to their fields own nothing.
VrnDspWxRealSpinCtrlClass *NewRealField(wxWindow *Parent, double Value, int Width)
{
    return new VrnDspWxRealSpinCtrlClass(Value, 0.0, kFieldMinimum, kFieldMaximum,
                                         kFieldSmallStep, kFieldLargeStep, Parent, wxID_ANY, 0,
                                         wxSize(Width, -1), 0, false);
}

// True when the field's first line holds something; otherwise the refusal is logged.
bool HasEntry(const wxTextCtrl *Field)
{
    // Only a truly empty line is refused; nothing is trimmed, so a line of blanks passes.
    if (!Field->GetLineText(0).empty())
        return true;
    KelmoLogPrintMsg(kVrnDspNoDataEntered, kKelmoLogError);
    return false;
}

wxButton *NewButton(VrnDspWxDlgClass *Dialog, int Id, const char *Label,
                    const wxSize &Size = wxDefaultSize)
{
    return new wxButton(Dialog, Id, Label, wxDefaultPosition, Size);
}

} // namespace

// ---- name

VrnDspWxDlgGetNameClass::VrnDspWxDlgGetNameClass(const char *Title, const char *Label)
    : VrnDspWxDlgClass(VrnDspMainFrameWindow(), wxID_ANY, VrnDspUtf8ToWx(Title ? Title : ""))
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *entry = new wxBoxSizer(wxHORIZONTAL);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    // Only a null label is replaced here; an empty one stays empty, unlike in the string prompt.
    entry->Add(VrnDspNewStaticText(this, VrnDspUtf8ToWx(Label ? Label : "Name: ")), 0, wxLEFT,
               20);
    TextCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                              wxSize(20 * CharWidth, CharHeight + 7));
    entry->Add(TextCtrl, 1, wxLEFT | wxRIGHT, 20);
    top->Add(entry, 0, wxTOP, 20);

    wxButton *ok = NewButton(this, wxID_OK, "Ok");
    // As the default button, "Ok" is also pressed by Enter in the text field, which does not ask
    // for that key itself.
    ok->SetDefault();
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgGetNameClass::OnOK, this);
    wxButton *cancel = NewButton(this, wxID_CANCEL, "Cancel");
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    buttons->Add(ok);
    buttons->Add(cancel, 0, wxLEFT, 10);
    top->Add(buttons, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);

    SetSizerAndFit(top);
}

void VrnDspWxDlgGetNameClass::OnOK(wxCommandEvent &)
{
    // Returning without EndModal keeps the dialog open, so the user can type a name or cancel, and
    // Name stays empty.
    if (!HasEntry(TextCtrl))
        return;
    Name = VrnDspWxStr2Char(TextCtrl->GetLineText(0));
    EndModal(wxID_OK);
}

bool VrnDspWxDlgGetNameClass::TypeTestAnswer(const wxString &Text)
{
    // ChangeValue sets the text without sending a text-changed event, which SetValue would send.
    TextCtrl->ChangeValue(Text);
    return true;
}

// ---- real

VrnDspWxDlgGetRealClass::VrnDspWxDlgGetRealClass(wxWindow *Parent, const char *Title,
                                                 const char *Label, const double *Initial)
    : VrnDspWxDlgClass(Parent, wxID_ANY, VrnDspUtf8ToWx(Title ? Title : "")),
      Value(Initial ? *Initial : 0.0)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *labelRow = new wxBoxSizer(wxHORIZONTAL);
    auto *fieldRow = new wxBoxSizer(wxHORIZONTAL);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    labelRow->Add(VrnDspNewStaticText(this, VrnDspUtf8ToWx(Label ? Label : "Real Value: ")), 0,
                  wxLEFT, 25);
    top->Add(labelRow, 0, wxTOP, 15);
    // Value already holds Initial or 0 at this point, so the field starts from it. Only OnOK
    // writes Value later, so after a cancel it is still the start value.
    SpinCtrl = NewRealField(this, Value, 14 * CharWidth);
    fieldRow->Add(SpinCtrl, 0, wxLEFT, 50);
    top->Add(fieldRow, 0, wxTOP | wxBOTTOM, 10);

    wxButton *ok = NewButton(this, wxID_OK, "Ok");
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgGetRealClass::OnOK, this);
    wxButton *cancel = NewButton(this, wxID_CANCEL, "Cancel");
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    buttons->Add(ok, 0, wxLEFT, 5);
    buttons->Add(cancel, 0, wxLEFT | wxRIGHT, 5);
    top->Add(buttons, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 5);

    SetSizerAndFit(top);
}

void VrnDspWxDlgGetRealClass::OnOK(wxCommandEvent &)
{
    Value = SpinCtrl->GetRealValue();
    EndModal(wxID_OK);
}

bool VrnDspWxDlgGetRealClass::TypeTestAnswer(const wxString &Text)
{
    // The text is passed on as a string, which leaves its conversion to the field; OnOK then
    // fetches the number as it does for a user's entry.
    SpinCtrl->SetValueStr(VrnDspWxStr2Char(Text).c_str());
    return true;
}

// ---- point

VrnDspWxDlgGetPointClass::VrnDspWxDlgGetPointClass(wxWindow *Parent, const char *Title,
                                                   const char *Label, const double *Centre,
                                                   const double *Initial, int NumCoords)
    : VrnDspWxDlgClass(Parent, wxID_ANY, VrnDspUtf8ToWx(Title ? Title : "")),
      NumCoords(std::clamp(NumCoords, 1, 3))
{
    // Both pointers must lead to three numbers even when fewer are shown. With NumCoords 2 and
    // Initial {1, 2, 3} the fields show 1 and 2, and Point[2] is still 3 after "Ok". A null Centre
    // leaves CenterPoint at its zeros, which is what makes the origin the last fallback.
    if (Centre != nullptr)
        std::copy(Centre, Centre + 3, CenterPoint);
    if (Initial != nullptr)
        std::copy(Initial, Initial + 3, Point);
    else
        std::copy(CenterPoint, CenterPoint + 3, Point);

    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *labelRow = new wxBoxSizer(wxHORIZONTAL);
    auto *coordRow = new wxBoxSizer(wxHORIZONTAL);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    // The parameter Centre hides the method of that name, so the call has to be qualified.
    wxDialog::Centre(wxBOTH);

    labelRow->Add(VrnDspNewStaticText(this, VrnDspUtf8ToWx(Label ? Label : "Point: ")), 0,
                  wxLEFT, 25);
    top->Add(labelRow, 0, wxTOP, 15);
    coordRow->Add(25, -1);
    // The member is the clamped count, while the parameter of the same name may lie outside 1 to 3
    // and would then overrun the arrays of three. A request for 5 makes three fields, and one for
    // 0 makes one.
    for (int i = 0; i < this->NumCoords; i++) {
        CoordCtrls[i] = NewRealField(this, Point[i], 7 * CharWidth);
        coordRow->Add(CoordCtrls[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    }
    top->Add(coordRow, 0, wxTOP | wxBOTTOM | wxRIGHT, 10);

    wxButton *ok = NewButton(this, wxID_OK, "Ok", wxSize(10 * CharWidth, -1));
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgGetPointClass::OnOK, this);
    buttons->Add(ok, 0, wxLEFT, 5);
    if (Centre != nullptr) {
        wxButton *centre =
            NewButton(this, kVrnDspDialogHome, "Object Center", wxSize(12 * CharWidth, -1));
        centre->Bind(wxEVT_BUTTON, &VrnDspWxDlgGetPointClass::OnObjectCenter, this);
        wxButton *origin = NewButton(this, kVrnDspDialogReset, "Origin", wxSize(10 * CharWidth, -1));
        origin->Bind(wxEVT_BUTTON, &VrnDspWxDlgGetPointClass::OnOrigin, this);
        buttons->Add(centre, 0, wxLEFT, 5);
        buttons->Add(origin, 0, wxLEFT, 5);
    }
    wxButton *cancel = NewButton(this, wxID_CANCEL, "Cancel", wxSize(10 * CharWidth, -1));
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    buttons->Add(cancel, 0, wxLEFT | wxRIGHT, 5);
    top->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 10);

    SetSizerAndFit(top);
}

void VrnDspWxDlgGetPointClass::OnOK(wxCommandEvent &)
{
    // Only the coordinates that have a field are read back; the entries of CoordCtrls beyond
    // NumCoords are null.
    for (int i = 0; i < NumCoords; i++)
        Point[i] = CoordCtrls[i]->GetRealValue();
    EndModal(wxID_OK);
}

// Fills the fields but leaves Point alone, so "Object Center" or "Origin" followed by "Cancel"
// does not change the result.
void VrnDspWxDlgGetPointClass::ShowCoords(const double *Values)
{
    for (int i = 0; i < NumCoords; i++) {
        CoordCtrls[i]->SetValue(Values[i]);
        // The new number replaces whatever was typed, so the field is shown as valid again.
        CoordCtrls[i]->ShowValidity(true);
    }
}

void VrnDspWxDlgGetPointClass::OnObjectCenter(wxCommandEvent &)
{
    ShowCoords(CenterPoint);
}

void VrnDspWxDlgGetPointClass::OnOrigin(wxCommandEvent &)
{
    const double origin[3] = {0.0, 0.0, 0.0};
    ShowCoords(origin);
}

bool VrnDspWxDlgGetPointClass::TypeTestAnswer(const wxString &Text)
{
    // In this mode a run of separators counts as one, so "1, 2" gives two numbers and no empty one
    // between them. With three fields the third then keeps its value, and numbers beyond the last
    // field are ignored.
    wxStringTokenizer numbers(Text, " ,", wxTOKEN_STRTOK);
    for (int i = 0; i < NumCoords && numbers.HasMoreTokens(); i++)
        CoordCtrls[i]->SetValueStr(VrnDspWxStr2Char(numbers.GetNextToken()).c_str());
    return true;
}

// ---- string

VrnDspWxDlgEditStrClass::VrnDspWxDlgEditStrClass(wxWindow *Parent, const wxString &Title,
                                                 const wxString &Label, const wxString &Initial)
    : VrnDspWxDlgClass(Parent, wxID_ANY, Title)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *entry = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    entry->Add(VrnDspNewStaticText(this, Label.empty() ? wxString("Edit: ") : Label), 0, wxLEFT,
               30);
    TextCtrl = new wxTextCtrl(this, wxID_ANY, Initial, wxDefaultPosition,
                              wxSize(20 * CharWidth, CharHeight + 7));
    entry->Add(TextCtrl, 1, wxLEFT | wxRIGHT, 20);
    top->Add(entry, 0, wxTOP, 20);

    wxButton *ok = NewButton(this, wxID_OK, "Ok");
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgEditStrClass::OnOK, this);
    wxButton *cancel = NewButton(this, wxID_CANCEL, "Cancel");
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    top->Add(-1, 15);
    VrnDspAddRightButtonRow(top, ok, cancel);

    SetSizerAndFit(top);
}

void VrnDspWxDlgEditStrClass::OnOK(wxCommandEvent &)
{
    // Nothing is copied, as the text control itself holds the result; the caller must read it
    // before the dialog is destroyed.
    if (HasEntry(TextCtrl))
        EndModal(wxID_OK);
}

bool VrnDspWxDlgEditStrClass::TypeTestAnswer(const wxString &Text)
{
    TextCtrl->ChangeValue(Text);
    return true;
}

// ---- choice

void VrnDspLayoutChoicePrompt(VrnDspWxDlgClass *Dialog, const wxString &Label, wxWindow *Control,
                              void (VrnDspWxDlgClass::*OnOK)(wxCommandEvent &))
{
    // Control must already be a child of Dialog, because this function only places it in a sizer
    // and makes the label and the buttons around it.
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *entry = new wxBoxSizer(wxHORIZONTAL);
    entry->Add(VrnDspNewStaticText(
                   Dialog, Label.empty() ? wxString("Select one of the following: ") : Label),
               0, wxLEFT | wxALIGN_CENTER_VERTICAL, 30);
    entry->Add(Control, 0, wxLEFT | wxRIGHT, 20);
    top->Add(entry, 0, wxTOP, 20);

    wxButton *ok = NewButton(Dialog, wxID_OK, "Ok");
    // The handler is called on Dialog through a base class pointer, so a caller that casts a
    // derived method must pass a dialog of that derived class.
    ok->Bind(wxEVT_BUTTON, OnOK, Dialog);
    wxButton *cancel = NewButton(Dialog, wxID_CANCEL, "Cancel");
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, Dialog);
    top->Add(-1, 15);
    VrnDspAddRightButtonRow(top, ok, cancel);
    // The fit replaces the start size that the calling dialogs give their base class.
    Dialog->SetSizerAndFit(top);
}

VrnDspWxDlgComboClass::VrnDspWxDlgComboClass(wxWindow *Parent, const wxString &Title,
                                             const wxArrayString &Choices, const wxString &Initial,
                                             const wxString &Label, long Style)
    : VrnDspWxDlgClass(Parent, wxID_ANY, Title, wxDefaultPosition, wxSize(260, 115))
{
    Centre(wxBOTH);
    ComboBox = new wxComboBox(this, wxID_ANY, Initial, wxDefaultPosition,
                              wxSize(25 * CharWidth, CharHeight + 5), Choices, Style);
    // The combo box has to exist before this call, which lays it out. The cast is needed because
    // OnOK belongs to the derived class while the layout expects a method of the base.
    VrnDspLayoutChoicePrompt(this, Label, ComboBox,
                             static_cast<void (VrnDspWxDlgClass::*)(wxCommandEvent &)>(
                                 &VrnDspWxDlgComboClass::OnOK));
}

void VrnDspWxDlgComboClass::OnOK(wxCommandEvent &)
{
    // An empty choice is not refused here, unlike in the name and string prompts. An editable box
    // may also hold typed text that is not in the list, which the index cannot express, so callers
    // who allow typing need the text of ComboBox.
    Selection = ComboBox->GetSelection();
    EndModal(wxID_OK);
}

bool VrnDspWxDlgComboClass::TypeTestAnswer(const wxString &Text)
{
    // A read-only box can only show one of its entries, so the answer is looked up in the list; a
    // text that is not there leaves the selection as it was, and the method still returns true. An
    // editable box takes the text as it is.
    if (ComboBox->HasFlag(wxCB_READONLY))
        ComboBox->SetStringSelection(Text);
    else
        ComboBox->SetValue(Text);
    return true;
}
