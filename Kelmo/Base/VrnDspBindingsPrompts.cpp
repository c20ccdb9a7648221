/*
 * Asks the user for a confirmation or a text. In test mode the question is logged and the answer
 * comes from the test's queue; otherwise a modal dialog opens, provided there is a GUI
 * application. With no answer or no GUI, the caller gets false or no value, the same as a
 * cancelled dialog.
 */
#include "VrnDspBindingsPrompts.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "VrnDspTestMode.h"
#include "VrnDspUtf8.h"

namespace
{

bool HasDisplay()
{
    return wxApp::GetGUIInstance() != nullptr;
}

} // namespace

bool VrnDspAskConfirm(const std::string &Text, bool YesNoButtons, wxWindow *Parent)
{
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt(kVrnDspConfirmTitle, Text);
        // The queue is read after the prompt is logged, so the question is on record even when no
        // answer is waiting, which counts as a refusal.
        std::optional<std::string> answer = VrnDspTestMode::TakeAnswer();
        return answer && (*answer == "Yes" || *answer == "OK" || *answer == "5100");
    }
    if (!HasDisplay())
        return false;
    wxMessageDialog dialog(Parent, VrnDspUtf8ToWx(Text.c_str()), kVrnDspConfirmTitle,
                           (YesNoButtons ? wxYES_NO : wxOK | wxCANCEL) | wxICON_QUESTION);
    const int result = dialog.ShowModal();
    return result == wxID_YES || result == wxID_OK;
}

bool VrnDspAskYesNo(const std::string &Question, const std::string &Detail)
{
    // The detail follows the question after one space; an empty detail adds no trailing space.
    return VrnDspAskConfirm(Detail.empty() ? Question : Question + " " + Detail, true);
}

std::optional<std::string> VrnDspAskText(const std::string &Title, const std::string &Label,
                                         const std::string &Initial)
{
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt(Title, Label + " " + Initial);
        std::optional<std::string> answer = VrnDspTestMode::TakeAnswer();
        if (!answer || *answer == "Cancel" || *answer == "5101")
            return std::nullopt;
        // "OK" accepts the offered text unchanged; any other answer that is not a cancel stands
        // for what the user typed.
        return *answer == "OK" ? Initial : *answer;
    }
    if (!HasDisplay())
        return std::nullopt;
    wxTextEntryDialog dialog(nullptr, VrnDspUtf8ToWx(Label.c_str()), VrnDspUtf8ToWx(Title.c_str()),
                             VrnDspUtf8ToWx(Initial.c_str()));
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return std::string(dialog.GetValue().utf8_str());
}
