// The services through which a running function narrows, enables and
// sizes its panel's controls. Without a panel they do nothing (false).
#include "VrnMdlrPanel.h"
#include "VrnMdlrServices.h"

namespace
{

bool EnableInputParameter(VrnMdlrFuncInfoStruct *FI, bool Enable, int Index, int SubIndex)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    if (panel == nullptr)
        return false;
    panel->EnableParamControl(Index, SubIndex, Enable);
    return true;
}

bool SetIntInputDomain(VrnMdlrFuncInfoStruct *FI, int Minimum, int Maximum, int Index, int)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    return panel != nullptr && panel->SetIntParamRange(Minimum, Maximum, Index);
}

bool SetRealInputDomain(VrnMdlrFuncInfoStruct *FI, double Minimum, double Maximum, int Index,
                        int SubIndex)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    return panel != nullptr && panel->SetParamRange(Minimum, Maximum, Index, SubIndex);
}

void SetListSemanticSize(VrnMdlrFuncInfoStruct *FI, int Index, int Rows, int Columns)
{
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->SetListPreviewSize(Index, Rows, Columns);
}

void ChangeButtonText(VrnMdlrFuncInfoStruct *FI, int Index, const char *Text)
{
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->ChangeButtonText(Index, Text != nullptr ? Text : "");
}

void SetParamButtonColor(VrnMdlrFuncInfoStruct *FI, int Index, int Red, int Green, int Blue)
{
    auto channel = [](int Value) { return static_cast<unsigned char>(Value < 0 ? 0 : Value > 255 ? 255 : Value); };
    if (VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI))
        panel->PaintParamButton(Index, channel(Red), channel(Green), channel(Blue));
}

} // namespace

void VrnMdlrFillPanelControlSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, EnableInputParameter, &EnableInputParameter);
    VRN_MDLR_PUT_SERVICE(Slots, SetIntInputDomain, &SetIntInputDomain);
    VRN_MDLR_PUT_SERVICE(Slots, SetRealInputDomain, &SetRealInputDomain);
    VRN_MDLR_PUT_SERVICE(Slots, SetListSemanticSize, &SetListSemanticSize);
    VRN_MDLR_PUT_SERVICE(Slots, ChangeButtonText, &ChangeButtonText);
    VRN_MDLR_PUT_SERVICE(Slots, SetParamButtonColor, &SetParamButtonColor);
}
