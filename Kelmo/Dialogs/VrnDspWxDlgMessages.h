// The message dialogs that the whole program uses: the yes/no (or
// OK/Cancel) question "Attention!", the save-first question before unsaved
// work is dropped, the information message and the error message. In test mode the question answers No unless a test queued an
// answer; the two messages answer "Ok".
#ifndef VRN_DSP_WX_DLG_MESSAGES_H
#define VRN_DSP_WX_DLG_MESSAGES_H

#include "VrnDspWxDlg.h"

class wxStaticText;

inline constexpr const char *kVrnDspInfoTitle = "Information";
inline constexpr const char *kVrnDspErrorTitle = "Fatal error occured";
// Width at which the information message wraps.
inline constexpr int kVrnDspInfoWrapWidth = 360;

class VrnDspWxDlgConfirmClass : public VrnDspWxDlgClass
{
  public:
    // Empty lines are left out. YesNo: "Yes"/"No" buttons, else "Ok"/"Cancel";
    // either way the first ends with 5100 and the second with 5101.
    VrnDspWxDlgConfirmClass(wxWindow *Parent, const wxString &Line1, const wxString &Line2,
                            const wxString &Line3, bool YesNo);

  protected:
    wxString TestPromptText() const override { return Question; }

  private:
    wxString Question;
};

// The question before unsaved work is dropped: "Yes" ends with 5100 (save
// first), "No" with kVrnDspDialogNo (drop it) and "Cancel" with 5101 (keep
// everything as it is). In test mode it answers "No" unless a test queued
// an answer, so that an unattended run is never held.
inline constexpr int kVrnDspDialogNo = 5104;
class VrnDspWxDlgSaveFirstClass : public VrnDspWxDlgClass
{
  public:
    VrnDspWxDlgSaveFirstClass(wxWindow *Parent, const wxString &What, const wxString &Question);

  protected:
    wxString TestPromptText() const override { return Text; }
    int TestDefaultAnswer() const override { return kVrnDspDialogNo; }

  private:
    wxString Text;
};

class VrnDspWxDlgInfoClass : public VrnDspWxDlgClass
{
  public:
    // Hangs on Parent, the main frame when null; "Ok" hides it.
    explicit VrnDspWxDlgInfoClass(const char *Message, wxWindow *Parent = nullptr);

    wxStaticText *MessageText = nullptr;

  protected:
    wxString TestPromptText() const override { return Message; }
    int TestDefaultAnswer() const override { return kVrnDspDialogOk; }

  private:
    wxString Message;
};

class VrnDspWxDlgErrorClass : public VrnDspWxDlgClass
{
  public:
    // Hangs on the main frame; the message is not wrapped.
    explicit VrnDspWxDlgErrorClass(const char *Message);

  protected:
    wxString TestPromptText() const override { return Message; }
    int TestDefaultAnswer() const override { return kVrnDspDialogOk; }

  private:
    wxString Message;
};

#endif
