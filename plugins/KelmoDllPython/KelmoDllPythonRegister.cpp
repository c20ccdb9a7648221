// The group "Kelmo Python" and the plug-in's one export: the switch row,
// the interpreter "Python" and the start of the embedded runtime.
#include <iterator>

#include "KelmoDllExtensions.h"
#include "KelmoDllPythonConsole.h"
#include "KelmoDllPythonRuntime.h"
#include "KelmoDllPythonSwitch.h"

#include "KelmoDllPythonSwitchIcon.xpm"

namespace
{

// A menu control without parameters: a text control on the menu tab (the
// kind in the low bits of an icon-less row's flags), enabled from the start
// so that the switch can be reached.
constexpr VrnMdlrFuncFlags kSwitchRowFlags = VRN_MDLR_MENU_TEXT;
constexpr int32_t kMenuRowSpare = 3;

VrnMdlrFuncTableStruct PythonFunctions[] = {
    {0, nullptr, nullptr, "VRN_MDLR_SWITCH_PYTHON_VER", "Switch Python version",
     "Switch between major Python versions",
     "Switches between major Python versions. Only Python 3 is available: print is a function, "
     "text is Unicode and \"/\" divides exactly; the modules of the system's python3 packages "
     "can be imported.",
     PythonSwitchVersion, nullptr, kSwitchRowFlags, 0, VRN_MDLR_NO_EXPR, 0, kMenuRowSpare,
     {}, {}, {}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(PythonFunctions, static_cast<int>(std::size(PythonFunctions)),
                         "Kelmo Python", kKelmoPythonSwitchIcon, VRN_MDLR_INTERFACE_VERSION);
    KelmoMdlrDllRegisterInterpFunc(nullptr, PythonConsoleRun, "Python", "Py >", ".py", 0);
    PythonRuntimeStart();
    return true;
}
