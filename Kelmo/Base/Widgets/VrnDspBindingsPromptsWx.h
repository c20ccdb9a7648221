// The toolkit's dialogs for the confirmation and text questions of
// VrnDspBindingsPrompts. They open only while a display is open; without one
// the answer is the one that changes nothing.
#ifndef VRN_DSP_BINDINGS_PROMPTS_WX_H
#define VRN_DSP_BINDINGS_PROMPTS_WX_H

#include <string>

class wxWindow;

// From now on the questions asked outside test mode open these dialogs.
void VrnDspInstallPromptDialogs();

// VrnDspAskConfirm with the dialog centred on Parent (null: no parent).
bool VrnDspAskConfirmIn(wxWindow *Parent, const std::string &Text, bool YesNoButtons);

#endif
