// The three help pages built from the program's own tables at run time: the
// built-in commands, the command-line options and the current key, mouse and
// gesture bindings. Each is an HTML text that the information window shows
// (VrnDspBindingsFrame::ShowHtmlPage).
#ifndef VRN_DSP_HELP_PAGES_H
#define VRN_DSP_HELP_PAGES_H

#include <string>

inline constexpr int kVrnDspHelpWindowWidth = 900;
inline constexpr int kVrnDspHelpWindowHeight = 500;

// Commands with a name, an id and a description, sorted by name.
std::string VrnDspBuiltinFunctionsPage();
// The kernel's usage line of the option list and the help of each option.
std::string VrnDspCmdLineHelpPage();
// The bindings of the configuration object in force (none without one).
std::string VrnDspKeyBindingsPage();

// Show the pages. The built-in commands and bindings pages are built on the
// first call and kept for the run (later changes of bindings do not reach
// them); the command-line page is built anew each time.
void VrnDspConfigShowBuiltinFunctions();
void VrnDspConfigShowCmdLineHelp();
void VrnDspConfigShowKeyBindings();

#endif
