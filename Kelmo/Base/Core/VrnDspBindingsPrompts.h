// The two questions the window-setup commands ask: a yes/no confirmation
// ("Attention!") and a one-line text. In test mode they never wait: the text
// of the prompt goes to standard error and the next queued answer is taken
// (VrnDspTestMode); without one, the answer that changes nothing (No,
// Cancel). Outside test mode the installed dialogs ask; the widgets library
// installs the toolkit's (VrnDspBindingsPromptsWx), and without them no one
// can be asked, so the answer is again the one that changes nothing.
#ifndef VRN_DSP_BINDINGS_PROMPTS_H
#define VRN_DSP_BINDINGS_PROMPTS_H

#include <optional>
#include <string>

// Title of the confirmation dialog.
inline constexpr const char *kVrnDspConfirmTitle = "Attention!";

// The one confirmation question: Yes/No buttons, or OK/Cancel. True for Yes
// or OK. Queued answers "Yes", "OK" and "5100" (the dialog's OK id)
// mean Yes; any other answer means No.
bool VrnDspAskConfirm(const std::string &Text, bool YesNoButtons);
// The question and its detail on one line, with Yes/No buttons.
bool VrnDspAskYesNo(const std::string &Question, const std::string &Detail);

// The confirmed text, or no value when cancelled. A queued answer "Cancel" or
// "5101" cancels, "OK" confirms the offered text, any other answer is the
// text typed and confirmed.
std::optional<std::string> VrnDspAskText(const std::string &Title, const std::string &Label,
                                         const std::string &Initial);

// What asks a person outside test mode.
class VrnDspPromptDialogs
{
  public:
    virtual ~VrnDspPromptDialogs() = default;
    virtual bool Confirm(const std::string &Text, bool YesNoButtons) = 0;
    virtual std::optional<std::string> AskText(const std::string &Title, const std::string &Label,
                                               const std::string &Initial) = 0;
};
// Installs the dialogs (the caller keeps ownership); null removes them.
void VrnDspSetPromptDialogs(VrnDspPromptDialogs *Dialogs);

#endif
