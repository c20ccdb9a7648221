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

VrnDspWxDlgInfoClass::VrnDspWxDlgInfoClass(const char *Message, wxWindow *Parent)
    : VrnDspWxDlgClass(Parent != nullptr ? Parent : VrnDspMainFrameWindow(), wxID_ANY, kVrnDspInfoTitle, wxDefaultPosition,
                       wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      Message(VrnDspUtf8ToWx(Message ? Message : ""))
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    Centre(wxBOTH);

    MessageText = VrnDspNewStaticText(this, this->Message);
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

    row->Add(VrnDspNewStaticText(this, this->Message), 0, wxLEFT | wxRIGHT, 20);
    row->Add(40, -1);
    top->Add(row, 1, wxTOP | wxBOTTOM, 10);

    auto *ok = new wxButton(this, wxID_OK, "Ok");
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnOK, this);
    Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this, wxID_CANCEL);
    top->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 10);

    SetSizerAndFit(top);
}
