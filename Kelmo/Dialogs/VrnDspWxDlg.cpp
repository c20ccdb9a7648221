/*
 * Runs prompts in the toolkit's modal loop or, in test mode, from queued answers. In a test run
 * ShowModal supplies a callback that presses a button or types text; the button handlers reach
 * EndModal, which records the code in EndCode, and the callback returns that, empty while the
 * dialog is still open. VrnDspAnswerToolkitDialog offers a similar run for dialogs not derived
 * from this class.
 */
#include "VrnDspWxDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspDlgTestAnswers.h"
#include "VrnDspTestMode.h"
#include "VrnDspWidgets.h"

VrnDspWxDlgClass::VrnDspWxDlgClass(wxWindow *Parent, int UnusedId, const wxString &Title,
                                   const wxPoint &Position, const wxSize &Size, long Style,
                                   const wxString &Name)
    : wxDialog(Parent, wxID_ANY, Title, Position, Size, Style, Name)
{
    (void)UnusedId;
    CharHeight = GetCharHeight() + 3;
    CharWidth = GetCharWidth();
}

int VrnDspWxDlgClass::ShowModal()
{
    // A code left from an earlier showing would otherwise end a test run at its first answer.
    EndCode.reset();
    if (!VrnDspTestMode::IsOn())
        return wxDialog::ShowModal();
    InTestRun = true;
    const int code = VrnDspAnswerFromQueue(
        VrnDspWxStr2Char(GetTitle()), VrnDspWxStr2Char(TestPromptText()), TestDefaultAnswer(),
        [this](const VrnDspTestAnswer &Answer) -> std::optional<int> {
            // A disabled button leaves the dialog open; an id that matches no window ends the run
            // directly.
            if (Answer.IsButton) {
                // A code without a button is how the dialog was closed otherwise
                // (the close box gives 5101).
                if (!PressButton(Answer.ButtonId) && FindWindow(Answer.ButtonId) == nullptr)
                    EndModal(Answer.ButtonId);
            } else if (TypeTestAnswer(wxString::FromUTF8(Answer.Text))) {
                PressButton(wxID_OK);
            }
            return EndCode;
        });
    InTestRun = false;
    // The code may be the default answer, which has not passed through EndModal, so it is recorded
    // here.
    EndCode = code;
    SetReturnCode(code);
    return code;
}

void VrnDspWxDlgClass::EndModal(int Code)
{
    EndCode = Code;
    SetReturnCode(Code);
    // A test run has no modal loop to end, so the toolkit's EndModal is left out.
    if (!InTestRun && IsModal())
        wxDialog::EndModal(Code);
}

bool VrnDspWxDlgClass::PressButton(int Id)
{
    auto *button = dynamic_cast<wxAnyButton *>(FindWindow(Id));
    if (button == nullptr || !button->IsEnabled())
        return false;
    wxCommandEvent click(wxEVT_BUTTON, Id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

void VrnDspWxDlgClass::OnOK(wxCommandEvent &)
{
    EndModal(wxID_OK);
}

void VrnDspWxDlgClass::OnCancel(wxCommandEvent &)
{
    EndModal(wxID_CANCEL);
}

void VrnDspWxDlgClass::OnHide(wxCommandEvent &Event)
{
    // A dialog shown without a modal loop is just hidden and records no code.
    if (InTestRun || IsModal())
        EndModal(Event.GetId());
    Hide();
}

wxStaticText *VrnDspNewStaticText(wxWindow *Parent, const wxString &Text)
{
    auto *text = new wxStaticText(Parent, wxID_ANY, wxString());
    // The constructor would take an "&" in its label as a mnemonic mark; SetLabelText escapes it,
    // so "R&D" shows whole.
    text->SetLabelText(Text);
    return text;
}

int VrnDspAnswerToolkitDialog(wxDialog &Dialog, const wxString &Text,
                              const std::function<bool(const wxString &)> &Type)
{
    const int code = VrnDspAnswerFromQueue(
        VrnDspWxStr2Char(Dialog.GetTitle()), VrnDspWxStr2Char(Text), wxID_CANCEL,
        [&Type](const VrnDspTestAnswer &Answer) -> std::optional<int> {
            if (Answer.IsButton)
                return Answer.ButtonId;
            // Text that Type does not take yields no code, so it does not end the run.
            if (Type(wxString::FromUTF8(Answer.Text)))
                return wxID_OK;
            return std::nullopt;
        });
    Dialog.SetReturnCode(code);
    return code;
}

void VrnDspAddRightButtonRow(wxSizer *Top, wxWindow *Ok, wxWindow *Cancel)
{
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(Ok, 0, wxLEFT, 5);
    buttons->Add(Cancel, 0, wxLEFT | wxBOTTOM, 5);
    Top->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT, 20);
}
