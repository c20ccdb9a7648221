// The help page of the animation manager and the command that shows it.
#ifndef VRN_DSP_ANIM_MNGR_HELP_H
#define VRN_DSP_ANIM_MNGR_HELP_H

#include <string>

inline constexpr const char *kVrnDspAnimMngrHelpTitle = "Animation Manager Help";
inline constexpr int kVrnDspAnimMngrHelpWidth = 900;
inline constexpr int kVrnDspAnimMngrHelpHeight = 500;

// The whole page: the heading "Animation Manager", the help text, the footer.
std::string VrnDspAnimMngrHelpPage();
// Shows the page in an information window (not modal).
void VrnDspShowAnimMngrHelp();

#endif
