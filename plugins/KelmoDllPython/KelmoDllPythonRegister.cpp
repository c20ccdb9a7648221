// The group "Kelmo Python" and the plug-in's one export: the switch row
// (written once through the kit), the interpreter "Python" and the start of
// the embedded runtime.
#include "KelmoDllExtensions.h"
#include "KelmoDllPythonConsole.h"
#include "KelmoDllPythonRuntime.h"
#include "KelmoDllPythonSwitch.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllPythonSwitchIcon.xpm"

namespace
{

// A menu control without parameters (no icon; its kind, a text control, in
// the flags), enabled from the start so that the switch can be reached.
// clang-format off
const VrnMdlrKitRow kPythonFunctions[] = {
    VrnMdlrRow({VRN_MDLR_MENU_TEXT}, "VRN_MDLR_SWITCH_PYTHON_VER", "Switch Python version",
               "Switch between major Python versions",
               nullptr, PythonSwitchVersion, nullptr, VrnMdlrNoParams,
               "Switches between major Python versions. Only Python 3 is available: print is a "
               "function, text is Unicode and \"/\" divides exactly; the modules of the system's "
               "python3 packages can be imported."),
};
// clang-format on

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrRegisterGroup(kPythonFunctions, "Kelmo Python", kKelmoPythonSwitchIcon);
    KelmoMdlrDllRegisterInterpFunc(nullptr, PythonConsoleRun, "Python", "Py >", ".py", 0);
    PythonRuntimeStart();
    return true;
}
