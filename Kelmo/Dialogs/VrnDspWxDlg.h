// The base of the program's prompts: a toolkit dialog made in code, always
// with the "any" identifier, with two layout units taken from its font. It
// also gives every prompt the same modal behaviour in test mode: ShowModal
// then answers from the test-mode queue (VrnDspDlgTestAnswers.h) and never
// waits, and button presses reach the same handlers a person's clicks reach.
#ifndef VRN_DSP_WX_DLG_H
#define VRN_DSP_WX_DLG_H

#include <functional>
#include <optional>

#include <wx/defs.h>
#include <wx/dialog.h>

#include "VrnDspWidgetsHost.h"

class wxStaticText;

// The command identifiers of the prompts: the toolkit's standard ones.
inline constexpr int kVrnDspDialogReset = 5111;  // "Origin" of the point prompt, "Reset"
inline constexpr int kVrnDspDialogHome = 5122;   // "Object Center"
inline constexpr int kVrnDspDialogFind = 5035;   // "Find Next", the find field
inline constexpr int kVrnDspDialogReplace = 5039;
inline constexpr int kVrnDspDialogPrint = 5010;
inline constexpr int kVrnDspDialogUp = 5120;     // "Previous"
inline constexpr int kVrnDspDialogDown = 5121;   // "Next"
static_assert(kVrnDspDialogOk == wxID_OK && kVrnDspDialogCancel == wxID_CANCEL &&
              kVrnDspDialogReset == wxID_RESET && kVrnDspDialogHome == wxID_HOME &&
              kVrnDspDialogFind == wxID_FIND && kVrnDspDialogReplace == wxID_REPLACE &&
              kVrnDspDialogPrint == wxID_PRINT && kVrnDspDialogUp == wxID_UP &&
              kVrnDspDialogDown == wxID_DOWN);

// Window name of every prompt but the find dialogs.
inline constexpr const char *kVrnDspDialogName = "dialogBox";

class VrnDspWxDlgClass : public wxDialog
{
  public:
    // UnusedId is not read: the dialog is always made with wxID_ANY.
    VrnDspWxDlgClass(wxWindow *Parent, int UnusedId, const wxString &Title,
                     const wxPoint &Position = wxDefaultPosition,
                     const wxSize &Size = wxDefaultSize, long Style = wxDEFAULT_DIALOG_STYLE,
                     const wxString &Name = kVrnDspDialogName);

    // Outside test mode the toolkit's modal loop; in test mode the answers of
    // the queue, then the default answer (TestDefaultAnswer).
    int ShowModal() override;
    // Ends the modal loop (a running one, or the test-mode run) with Code and
    // remembers it; outside both it only remembers the code.
    void EndModal(int Code) override;
    // The code the dialog last ended with; none while it is still open.
    std::optional<int> EndedWith() const { return EndCode; }

    // Presses the button with that id as a person would: its click event goes
    // through the button to the dialog's handlers. False when the dialog has
    // no enabled button of that id.
    bool PressButton(int Id);

    // The shared button handlers: end with 5100, end with 5101, hide (ending a
    // running modal loop with the button's id).
    void OnOK(wxCommandEvent &Event);
    void OnCancel(wxCommandEvent &Event);
    void OnHide(wxCommandEvent &Event);

    // Layout units: the font's character height plus 3, its average width.
    int CharHeight = 0;
    int CharWidth = 0;

  protected:
    // What a typed test answer does: fill the dialog's entry. False when the
    // dialog has nothing to type into (the answer is then ignored).
    virtual bool TypeTestAnswer(const wxString &Text)
    {
        (void)Text;
        return false;
    }
    // The text logged when the dialog runs in test mode (besides its title).
    virtual wxString TestPromptText() const { return wxString(); }
    // The answer of a test-mode run with no queued answer left.
    virtual int TestDefaultAnswer() const { return kVrnDspDialogCancel; }

  private:
    std::optional<int> EndCode;
    bool InTestRun = false;
};

// The test-mode run of a toolkit dialog (file, colour, directory, symbol,
// font chooser): a button answer ends it with that id; a typed answer goes to
// Type, and when Type takes it the dialog ends with 5100. Without an answer
// it ends with 5101, which changes nothing.
int VrnDspAnswerToolkitDialog(wxDialog &Dialog, const wxString &Text,
                              const std::function<bool(const wxString &)> &Type);

// The "Ok"/"Cancel" pair of the prompts, side by side at the right of Top.
void VrnDspAddRightButtonRow(wxSizer *Top, wxWindow *Ok, wxWindow *Cancel);

// A static text that shows Text as it is (an "&" is no mnemonic).
wxStaticText *VrnDspNewStaticText(wxWindow *Parent, const wxString &Text);

#endif
