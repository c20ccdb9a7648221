// The HTML help of every command-line option, as the command-line help page
// shows it after the usage line.
#ifndef VRN_DSP_HELP_PAGES_CMD_LINE_H
#define VRN_DSP_HELP_PAGES_CMD_LINE_H

#include <string>

std::string VrnDspCmdLineOptionHelp();

#endif
