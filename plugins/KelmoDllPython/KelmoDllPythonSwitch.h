// "Switch Python version": a text control on the menu tab that shows the
// major version chosen. Only Python 3 is embedded, so a switch flips the
// choice and says so; the console does not depend on it.
#ifndef KELMO_DLL_PYTHON_SWITCH_H
#define KELMO_DLL_PYTHON_SWITCH_H

#include "KelmoDllExtensions.h"

inline constexpr const char *kPythonOnlyVersionMessage = "Only Python 3 is available.\n";

// The control's handler: a query writes the version chosen ("Python 3", or
// "Python 2 (not available)" after an odd number of switches); any other
// call flips the choice and says kPythonOnlyVersionMessage at level 0.
void PythonSwitchVersion(VrnMdlrFuncInfoStruct *FI);

#endif
