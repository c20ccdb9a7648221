/*
 * Supplies the toolkit dialogs behind the program's questions. One shared object is installed as
 * the prompt service and answers questions that have no parent window, while the variant with a
 * parent opens the same confirmation dialog directly. Without a GUI application no dialog is
 * created and the answer is a refusal.
 */
#include "VrnDspBindingsPromptsWx.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "VrnDspBindingsPrompts.h"
#include "VrnDspTestMode.h"
#include "VrnDspUtf8Wx.h"

namespace
{

bool HasDisplay()
{
    return wxApp::GetGUIInstance() != nullptr;
}

bool ShowConfirmDialog(wxWindow *Parent, const std::string &Text, bool YesNoButtons)
{
    if (!HasDisplay())
        return false;
    wxMessageDialog dialog(Parent, VrnDspUtf8ToWx(Text.c_str()), kVrnDspConfirmTitle,
                           (YesNoButtons ? wxYES_NO : wxOK | wxCANCEL) | wxICON_QUESTION);
    // Which accepting button exists depends on YesNoButtons, so both ids are tested; No, Cancel
    // and closing the dialog give false.
    const int result = dialog.ShowModal();
    return result == wxID_YES || result == wxID_OK;
}

class ToolkitDialogs : public VrnDspPromptDialogs
{
  public:
    bool Confirm(const std::string &Text, bool YesNoButtons) override
    {
        return ShowConfirmDialog(nullptr, Text, YesNoButtons);
    }

    std::optional<std::string> AskText(const std::string &Title, const std::string &Label,
                                       const std::string &Initial) override
    {
        if (!HasDisplay())
            return std::nullopt;
        wxTextEntryDialog dialog(nullptr, VrnDspUtf8ToWx(Label.c_str()),
                                 VrnDspUtf8ToWx(Title.c_str()), VrnDspUtf8ToWx(Initial.c_str()));
        // No value means cancelled, which callers can tell from an empty text confirmed with OK.
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return std::string(dialog.GetValue().utf8_str());
    }
};

} // namespace

void VrnDspInstallPromptDialogs()
{
    // The service receives a pointer, so the object is static to outlive this call; calling again
    // installs the same object.
    static ToolkitDialogs dialogs;
    VrnDspSetPromptDialogs(&dialogs);
}

bool VrnDspAskConfirmIn(wxWindow *Parent, const std::string &Text, bool YesNoButtons)
{
    // Test mode answers from its queue, whatever the parent.
    if (VrnDspTestMode::IsOn())
        return VrnDspAskConfirm(Text, YesNoButtons);
    return ShowConfirmDialog(Parent, Text, YesNoButtons);
}
