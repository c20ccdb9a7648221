// A fixture plug-in with two groups: "Bad Rows", whose second row claims 41
// parameters (the host refuses the group), and "Throwing", whose function
// throws on every call but the one that makes its local data.
#include <stdexcept>

#include "KelmoDllExtensions.h"

namespace
{

void Nothing(VrnMdlrFuncInfoStruct *) {}

void Throws(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new VrnMdlrLclDataClass(FI));
        return;
    }
    throw std::runtime_error("fixture failure");
}

VrnMdlrFuncTableStruct BadRows[] = {
    {0, nullptr, nullptr, "VRN_MDLR_BAD_FIRST", "First", "", "", Nothing, nullptr, 0, 0,
     VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
    {0, nullptr, nullptr, "VRN_MDLR_BAD_SECOND", "Second", "", "", Nothing, nullptr, 0, 0,
     VRN_MDLR_NO_EXPR, 41, 2, {}, {}, {}},
};

VrnMdlrFuncTableStruct Throwing[] = {
    {0, nullptr, nullptr, "VRN_MDLR_THROWING", "Throwing", "", "", Throws, nullptr, 0, 0,
     VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(BadRows, 2, "Bad Rows", nullptr, VRN_MDLR_INTERFACE_VERSION);
    KelmoMdlrDllRegister(Throwing, 1, "Throwing", nullptr, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
