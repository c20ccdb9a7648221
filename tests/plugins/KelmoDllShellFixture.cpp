// A fixture plug-in for the shell's tests: one group, "Shell Fixture", with a
// function without parameters (it reports each call with its event and
// counts it), one with two parameters, and a check-box menu control.
#include "KelmoDllExtensions.h"

namespace
{

int CallCount = 0;

const char *const kIcon[] = {"2 2 1 1", ". c #FF0000", "..", ".."};

void CountCalls(VrnMdlrFuncInfoStruct *FI)
{
    CallCount++;
    KelmoMdlrDllPrintf(FI, 0, "called with event %d (call %d)\n", FI->Event, CallCount);
}

void MakeBox(VrnMdlrFuncInfoStruct *FI)
{
    KelmoMdlrDllPrintf(FI, 0, "box with event %d\n", FI->Event);
}

void ToggleOption(VrnMdlrFuncInfoStruct *FI)
{
    KelmoMdlrDllPrintf(FI, 0, "option with event %d\n", FI->Event);
}

VrnMdlrFuncTableStruct FixtureFunctions[] = {
    {0, nullptr, kIcon, "VRN_MDLR_FIXTURE_COUNT", "Fixture Count", "Counts its calls",
     "Counts its calls.", CountCalls, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
    {0, "Box", kIcon, "VRN_MDLR_FIXTURE_BOX", "Fixture Box", "Makes a box", "Makes a box.", MakeBox,
     nullptr, 0, 0, 0x1, 2, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_NUMERIC_EXPR},
     {"Name", "Size"},
     {"Function Name", "Edge length"}},
    {0, nullptr, nullptr, "VRN_MDLR_FIXTURE_OPTION", "Fixture Option", "An option",
     "An option.", ToggleOption, nullptr, VRN_MDLR_MENU_CHECKBOX, 0, VRN_MDLR_NO_EXPR, 0, 2, {},
     {}, {}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(FixtureFunctions, 3, "Shell Fixture", kIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
