// The controls a GUI test script works by name ("PanelControl" lines): found
// among the shown windows of the program and worked through the events a
// person's click, choice or typing sends, so that the handlers run as they
// do for a person.
#ifndef VRN_DSP_TEST_SCRIPT_CONTROLS_H
#define VRN_DSP_TEST_SCRIPT_CONTROLS_H

#include <string>

#include "VrnDspTestScriptLines.h"

// Works the control; false, with the reason in Why, when no shown control
// has the name or label, more than one has, it is disabled or it cannot be
// worked the way the line asks.
bool VrnDspWorkTestControl(const VrnDspTestControlLine &Control, std::string &Why);

#endif
