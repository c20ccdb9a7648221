/*
 * Builds parameter dialogs whose controls edit a block of values directly. The New functions for
 * value controls tie a control to a pointer to its value and record the pair; Finish then lays out
 * the window, sets Ready and fills the controls through UpdateControls. Accepted changes are
 * written to the block at once, not when OK is pressed. Ready is false during filling, so that
 * values coming from the block are not stored back as if typed. OnReset restores the block and
 * fills again, and EndModal warns of texts that were refused.
 */
#include "VrnDspWxDlgFileParams.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDspDialogsHost.h"
#include "VrnDspFileParamsTexts.h"
#include "VrnDspLog.h"
#include "VrnDspSpin.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgets.h"
#include "VrnDspWidgetsPanelTitle.h"

namespace
{

constexpr int kSamplesMinimum = 1;
constexpr int kSamplesMaximum = 100;

bool IsAccepted(const std::string &Text, bool FontName)
{
    return FontName ? VrnDspIsPostScriptFontName(Text) : VrnDspIsRealFormatAccepted(Text);
}

void ShowTextValidity(wxTextCtrl *Control, bool Valid)
{
    // GTK one-line fields ignore text styles, so the colour is the control's.
    Control->SetForegroundColour(Valid ? *wxBLACK : wxColour(255, 0, 0));
    Control->Refresh();
}

} // namespace

VrnDspWxDlgFileParamsClass::VrnDspWxDlgFileParamsClass(wxWindow *Parent, const char *Title,
                                                       std::function<void()> ResetBlock)
    : VrnDspWxDlgClass(Parent != nullptr ? Parent : VrnDspMainFrameWindow(), wxID_ANY, Title),
      ResetBlock(std::move(ResetBlock))
{
    // Collects the rows from top to bottom; the window gets this sizer only in Finish.
    Top = new wxBoxSizer(wxVERTICAL);
    Centre(wxBOTH);
}

void VrnDspWxDlgFileParamsClass::AddTitleLine(const char *Text, const char *ToolTip)
{
    auto *title = new VrnDspWxPanelTitleTextCtrlClass(false, true, false, this, wxID_ANY, Text,
                                                      ToolTip, wxDefaultPosition,
                                                      wxSize(kVrnDspParamsTitleWidth, -1), 0, "text");
    Top->Add(title, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
}

wxCheckBox *VrnDspWxDlgFileParamsClass::NewCheck(wxWindow *Parent, int Id, const char *Label,
                                                  const char *ToolTip, bool *Field,
                                                  std::function<void()> After)
{
    auto *box = new wxCheckBox(Parent, Id, Label, wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "check");
    box->SetToolTip(ToolTip);
    // No test of Ready is needed here, since SetValue on a check box sends no event. After runs
    // when *Field already holds the new state, so it can rely on it. Field is kept by the handler
    // and by Checks, so the value must outlive the dialog.
    box->Bind(wxEVT_CHECKBOX, [box, Field, After](wxCommandEvent &) {
        *Field = box->GetValue();
        if (After)
            After();
    });
    Checks.emplace_back(box, Field);
    return box;
}

VrnDspWxRealSpinCtrlClass *VrnDspWxDlgFileParamsClass::NewReal(wxWindow *Parent, int Id,
                                                              double *Field, double Minimum,
                                                              double Maximum, double SmallStep,
                                                              double LargeStep, const char *ToolTip)
{
    auto *field = new VrnDspWxRealSpinCtrlClass(0.0, 0.0, Minimum, Maximum, SmallStep, LargeStep,
                                                Parent, Id, 0, wxSize(9 * CharWidth, CharHeight),
                                                0, false);
    field->SetToolTip(ToolTip);
    // The value the field holds after its own handling of the typed text.
    field->ChangeCallback = [this, Field](double Value, VrnDspWxRealSpinCtrlClass *) {
        if (Ready)
            *Field = Value;
    };
    // The control starts at 0.0; this pair lets UpdateControls replace that with the value from
    // the block.
    Reals.emplace_back(field, Field);
    return field;
}

wxSpinCtrl *VrnDspWxDlgFileParamsClass::NewSamples(wxWindow *Parent, int Id, int *Field,
                                                   const char *ToolTip)
{
    auto *field = new wxSpinCtrl(Parent, Id, wxString(), wxDefaultPosition,
                                 wxDefaultSize, wxSP_ARROW_KEYS,
                                 kSamplesMinimum, kSamplesMaximum, 0, "wxSpinCtrl");
    field->SetToolTip(ToolTip);
    // Shared by both events below, so that typed numbers and arrow clicks are stored alike. The
    // test of Ready keeps the control's starting value and later fills out of the block.
    auto store = [this, field, Field](wxCommandEvent &) {
        if (Ready)
            *Field = field->GetValue();
    };
    field->Bind(wxEVT_TEXT, store);
    field->Bind(wxEVT_SPINCTRL, store);
    Samples.emplace_back(field, Field);
    return field;
}

wxTextCtrl *VrnDspWxDlgFileParamsClass::NewText(wxWindow *Parent, int Id, std::string *Field,
                                                TextKind Kind, int Width, int ExtraHeight,
                                                const char *ToolTip)
{
    auto *field = new wxTextCtrl(Parent, Id, wxString(), wxDefaultPosition,
                                 wxSize(Width * CharWidth, CharHeight + ExtraHeight), 0,
                                 wxDefaultValidator, "text");
    field->SetToolTip(ToolTip);
    // The handler keeps an index because later calls make Texts grow, which could leave a kept
    // reference dangling. Entries must therefore never be removed or reordered.
    const size_t index = Texts.size();
    Texts.push_back({field, Field, Kind});
    field->Bind(wxEVT_TEXT, [this, index](wxCommandEvent &) { OnTextChanged(Texts[index]); });
    return field;
}

void VrnDspWxDlgFileParamsClass::OnTextChanged(const TextField &Text)
{
    if (!Ready)
        return;
    const std::string typed = VrnDspWxStr2Char(Text.Control->GetValue());
    // Refused text stays in the control in red while the block keeps the last accepted text. If
    // the block holds A and the user types a refused B, the field shows B, the block still has A,
    // and EndModal names both.
    const bool accepted = IsAccepted(typed, Text.Kind == TextKind::FontName);
    if (accepted)
        *Text.Field = typed;
    ShowTextValidity(Text.Control, accepted);
}

wxComboBox *VrnDspWxDlgFileParamsClass::NewChoice(wxWindow *Parent, int Id, int *Field,
                                                  const std::vector<const char *> &Texts,
                                                  const char *ToolTip)
{
    wxArrayString entries;
    for (const char *text : Texts)
        entries.Add(text);
    auto *choice = new wxComboBox(Parent, Id, wxString(), wxDefaultPosition,
                                  wxSize(13 * CharWidth, CharHeight + 5), entries, wxCB_READONLY,
                                  wxDefaultValidator, "comboBox");
    choice->SetToolTip(ToolTip);
    // Stores the position of the chosen text, so the third entry gives 2; of two equal entries the
    // later position wins. Texts here is the parameter, which hides the member of that name. The
    // handler copies the vector but not the characters, so the entries must outlive the dialog, as
    // literals do.
    choice->Bind(wxEVT_COMBOBOX, [choice, Field, Texts](wxCommandEvent &) {
        const wxString chosen = choice->GetValue();
        for (size_t i = 0; i < Texts.size(); i++)
            if (chosen == Texts[i])
                *Field = static_cast<int>(i);
    });
    Choices.push_back({choice, Field, Texts});
    return choice;
}

wxWindow *VrnDspWxDlgFileParamsClass::NewLabel(wxWindow *Parent, const char *Text,
                                               const char *ToolTip)
{
    wxStaticText *label = VrnDspNewStaticText(Parent, Text);
    label->SetToolTip(ToolTip);
    return label;
}

void VrnDspWxDlgFileParamsClass::AddButtonRow(const char *OkToolTip, const char *CancelToolTip)
{
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    auto *ok = new wxButton(this, wxID_OK, "Ok", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    auto *reset = new wxButton(this, wxID_RESET, "Reset", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    auto *cancel = new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    ok->SetToolTip(OkToolTip);
    reset->SetToolTip("Click to reset to default parameter values.");
    cancel->SetToolTip(CancelToolTip);
    // OK and Cancel go to the base class handlers; Reset leaves the dialog open and only renews
    // the values.
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnOK, this);
    reset->Bind(wxEVT_BUTTON, &VrnDspWxDlgFileParamsClass::OnReset, this);
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    buttons->Add(ok);
    buttons->Add(reset, 0, wxLEFT, 30);
    buttons->Add(cancel, 0, wxLEFT, 30);
    Top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 10);
}

void VrnDspWxDlgFileParamsClass::Finish()
{
    // Call this after the last row is added: the window is sized to what Top holds at this moment.
    // Ready must be set before UpdateControls, which otherwise returns at once.
    SetSizerAndFit(Top);
    Ready = true;
    UpdateControls();
}

void VrnDspWxDlgFileParamsClass::UpdateControls()
{
    // Makes an early call, before Finish, do nothing, and also stops a call made from within a
    // running fill.
    if (!Ready)
        return;
    // SetValue on a text field sends wxEVT_TEXT, so without this the handlers would treat the
    // block's own values as user input.
    Ready = false;
    for (auto &[box, field] : Checks)
        box->SetValue(*field);
    for (auto &[control, field] : Reals)
        control->SetValue(*field);
    for (auto &[control, field] : Samples)
        control->SetValue(*field);
    for (const TextField &text : Texts) {
        text.Control->SetValue(VrnDspUtf8ToWx(text.Field->c_str()));
        // Block values count as valid without a check. This also takes away the red left by a
        // refused text, for example after Reset.
        ShowTextValidity(text.Control, true);
    }
    // An index outside the list leaves the control unchanged: with three texts, 2 shows the last
    // one, while 3 or -1 shows nothing new.
    for (const ChoiceField &choice : Choices)
        if (*choice.Field >= 0 && *choice.Field < static_cast<int>(choice.Texts.size()))
            choice.Control->SetValue(choice.Texts[static_cast<size_t>(*choice.Field)]);
    // Runs while Ready is still false, so number and text changes made there are not stored
    // through the handlers above.
    UpdateMoreControls();
    Ready = true;
}

bool VrnDspWxDlgFileParamsClass::TransferDataToWindow()
{
    // The toolkit calls this when the dialog is initialised for showing, so it opens with the
    // block's current values even if they changed after Finish.
    UpdateControls();
    return true;
}

void VrnDspWxDlgFileParamsClass::OnReset(wxCommandEvent &)
{
    // Changes the block only, so the controls must be filled afterwards. The function given to the
    // constructor must not be empty, as calling an empty std::function throws.
    ResetBlock();
    UpdateControls();
}

void VrnDspWxDlgFileParamsClass::EndModal(int Code)
{
    // Accepted text is copied to the block as it is typed, so a difference here means the shown
    // text was refused. Each such field gets its own warning, whatever Code is, and the dialog
    // then closes with the block's value kept.
    for (const TextField &text : Texts) {
        const std::string shown = VrnDspWxStr2Char(text.Control->GetValue());
        if (shown == *text.Field)
            continue;
        const std::string message = text.Kind == TextKind::FontName
                                        ? VrnDspRefusedFontNameMessage(shown, *text.Field)
                                        : VrnDspRefusedRealFormatMessage(shown, *text.Field);
        KelmoLogPrintMsg(message.c_str(), kKelmoLogWarning);
    }
    VrnDspWxDlgClass::EndModal(Code);
}
