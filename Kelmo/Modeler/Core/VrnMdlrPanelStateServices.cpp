// The services through which a running function keeps a pointer in its open
// panel, refreshes the panel's controls from its result object and reads the
// panel's common options. Without a panel they do nothing (null).
#include "VrnMdlrPanel.h"
#include "VrnMdlrServices.h"

namespace
{

void *SetPanelExtraData(VrnMdlrFuncInfoStruct *FI, void *Data)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    if (panel == nullptr)
        return nullptr;
    void *previous = panel->SwapExtraData(Data);
    // What the plug-in keeps beside the panel usually shapes what its
    // controls offer: every control follows the current result.
    panel->RefreshParamFromResult(-1, nullptr, 0);
    return previous;
}

void RefreshPanelParams(VrnMdlrFuncInfoStruct *FI, int Index, const char *Text, int Selected)
{
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->RefreshParamFromResult(Index, Text, Selected);
}

VrnMdlrPanelCommonStateStruct *GetPanelCommonState(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    return panel != nullptr ? panel->CommonState() : nullptr;
}

} // namespace

void VrnMdlrFillPanelStateSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, SetPanelExtraData, &SetPanelExtraData);
    VRN_MDLR_PUT_SERVICE(Slots, RefreshPanelParams, &RefreshPanelParams);
    VRN_MDLR_PUT_SERVICE(Slots, GetPanelCommonState, &GetPanelCommonState);
}
