// A second fixture plug-in: a group that repeats a string id of the first
// fixture, and a group registered with an older interface version (refused
// unless the question is answered "Yes"). Its registration reports failure
// when the older group was refused.
#include "KelmoDllExtensions.h"

namespace
{

void Noop(VrnMdlrFuncInfoStruct *) {}

const char *const kIcon[] = {"2 2 1 1", ". c #00FF00", "..", ".."};

VrnMdlrFuncTableStruct OtherFunctions[] = {
    {0, nullptr, kIcon, "VRN_MDLR_FIXTURE_COUNT", "Other Count", "Repeats a string id",
     "Repeats a string id.", Noop, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
    {0, nullptr, kIcon, "VRN_MDLR_FIXTURE_OTHER", "Other", "Another function",
     "Another function.", Noop, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
};

VrnMdlrFuncTableStruct OlderFunctions[] = {
    {0, nullptr, kIcon, "VRN_MDLR_FIXTURE_OLDER", "Older", "From an older interface",
     "From an older interface.", Noop, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(OtherFunctions, 2, "Other Fixture", kIcon, VRN_MDLR_INTERFACE_VERSION);
    return KelmoMdlrDllRegister(OlderFunctions, 1, "Older Fixture", kIcon,
                                VRN_MDLR_INTERFACE_VERSION - 1);
}
