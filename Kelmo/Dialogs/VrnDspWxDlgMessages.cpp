/*
 * Builds the program's message dialogs completely in their constructors: text rows first, then the
 * buttons, then a fit to the contents. Each also keeps its text in a member, from which the test
 * prompt is answered. The question and error dialogs finish through the shared OK and cancel
 * handlers, the save-first dialog adds a third answer of its own, and the information dialog is
 * merely hidden by its button.
 */
#include "VrnDspWxDlgMessages.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspBindingsPrompts.h"
#include "VrnDspDialogsHost.h"
#include "VrnDspUtf8Wx.h"

VrnDspWxDlgConfirmClass::VrnDspWxDlgConfirmClass(wxWindow *Parent, const wxString &Line1,
                                                 const wxString &Line2, const wxString &Line3,
                                                 bool YesNo)
    : VrnDspWxDlgClass(Parent, wxID_ANY, kVrnDspConfirmTitle)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    Centre(wxBOTH);

    top->Add(-1, 10);
    for (const wxString *line : {&Line1, &Line2, &Line3}) {
        if (line->empty())
            continue;
        top->Add(VrnDspNewStaticText(this, *line), 0, wxLEFT | wxRIGHT, 20);
        // The line break goes only between lines that are kept: "Delete it?", "" and "Sure?" give
        // two text rows and the Question "Delete it?\nSure?".
        Question += (Question.empty() ? "" : "\n") + *line;
    }
    top->Add(-1, 20);

    auto *ok = new wxButton(this, wxID_OK, YesNo ? "Yes" : "Ok");
    auto *cancel = new wxButton(this, wxID_CANCEL, YesNo ? "No" : "Cancel");
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnOK, this);
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    VrnDspAddRightButtonRow(top, ok, cancel);

    SetSizerAndFit(top);
}

VrnDspWxDlgSaveFirstClass::VrnDspWxDlgSaveFirstClass(wxWindow *Parent, const wxString &What,
                                                     const wxString &Question)
    : VrnDspWxDlgClass(Parent, wxID_ANY, kVrnDspConfirmTitle), Text(What + "\n" + Question)
{
    // The header writes this result as a plain number; the build stops here if it ever differs
    // from the wxID_NO that the "No" button ends with.
    static_assert(kVrnDspDialogNo == wxID_NO);
    auto *top = new wxBoxSizer(wxVERTICAL);
    Centre(wxBOTH);
    top->Add(-1, 10);
    top->Add(VrnDspNewStaticText(this, What), 0, wxLEFT | wxRIGHT, 20);
    top->Add(VrnDspNewStaticText(this, Question), 0, wxLEFT | wxRIGHT, 20);
    top->Add(-1, 20);

    auto *yes = new wxButton(this, wxID_OK, "Yes");
    auto *no = new wxButton(this, wxID_NO, "No");
    auto *cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    yes->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnOK, this);
    // The shared handlers cover accepting and cancelling only, so "No" ends the modal loop itself
    // with its own result.
    no->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_NO); });
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton *button : {yes, no, cancel})
        buttons->Add(button, 0, wxLEFT | wxBOTTOM, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT, 20);
    // Escape counts as "Cancel", the answer that neither saves nor drops the work.
    SetEscapeId(wxID_CANCEL);
    SetSizerAndFit(top);
}

VrnDspWxDlgInfoClass::VrnDspWxDlgInfoClass(const char *Message, wxWindow *Parent)
    : VrnDspWxDlgClass(Parent != nullptr ? Parent : VrnDspMainFrameWindow(), wxID_ANY, kVrnDspInfoTitle, wxDefaultPosition,
                       wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      Message(VrnDspUtf8ToWx(Message ? Message : ""))
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    // The constructor's parameter hides the member of the same name and may be null, so the
    // converted member is named through this.
    MessageText = VrnDspNewStaticText(this, this->Message);
    // Wrapping must come before the final fit, or the dialog would be sized for the unwrapped
    // line.
    MessageText->Wrap(kVrnDspInfoWrapWidth);
    row->Add(MessageText, 0, wxLEFT | wxRIGHT, 20);
    top->Add(row, 0, wxTOP, 10);

    auto *ok = new wxButton(this, wxID_OK, "Ok");
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnHide, this);
    top->Add(ok, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);

    SetSizerAndFit(top);
}

VrnDspWxDlgErrorClass::VrnDspWxDlgErrorClass(const char *Message)
    : VrnDspWxDlgClass(VrnDspMainFrameWindow(), wxID_ANY, kVrnDspErrorTitle),
      Message(VrnDspUtf8ToWx(Message ? Message : ""))
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    // As in the information dialog, this-> picks the converted text, which is empty for a null
    // message, over the raw parameter.
    row->Add(VrnDspNewStaticText(this, this->Message), 0, wxLEFT | wxRIGHT, 20);
    row->Add(40, -1);
    top->Add(row, 1, wxTOP | wxBOTTOM, 10);

    auto *ok = new wxButton(this, wxID_OK, "Ok");
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnOK, this);
    // There is no Cancel button here, so the dialog itself catches a button event with wxID_CANCEL
    // and passes it to the shared cancel handler.
    Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this, wxID_CANCEL);
    top->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 10);

    SetSizerAndFit(top);
}
