/*
 * Routes each question either to the queued answers of test mode or to the installed dialogs. Test
 * mode is asked first and never reaches the dialogs; when neither side can answer, the result is
 * false or no value.
 */
#include "VrnDspBindingsPrompts.h"

#include "VrnDspTestMode.h"

namespace
{

VrnDspPromptDialogs *InstalledDialogs = nullptr;

} // namespace

bool VrnDspAskConfirm(const std::string &Text, bool YesNoButtons)
{
    if (VrnDspTestMode::IsOn()) {
        // Logged before an answer is taken, so the prompt shows even when none is queued.
        VrnDspTestMode::LogPrompt(kVrnDspConfirmTitle, Text);
        std::optional<std::string> answer = VrnDspTestMode::TakeAnswer();
        return answer && (*answer == "Yes" || *answer == "OK" || *answer == "5100");
    }
    return InstalledDialogs != nullptr && InstalledDialogs->Confirm(Text, YesNoButtons);
}

bool VrnDspAskYesNo(const std::string &Question, const std::string &Detail)
{
    // An empty Detail adds no trailing blank.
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
        // "OK" stands for Initial, so it cannot be entered as a literal text.
        return *answer == "OK" ? Initial : *answer;
    }
    if (InstalledDialogs == nullptr)
        return std::nullopt;
    return InstalledDialogs->AskText(Title, Label, Initial);
}

void VrnDspSetPromptDialogs(VrnDspPromptDialogs *Dialogs)
{
    InstalledDialogs = Dialogs;
}
