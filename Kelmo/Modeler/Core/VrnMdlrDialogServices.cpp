#include "VrnMdlrDialogServices.h"

#include <optional>
#include <string>

#include "VrnDspBindingsPrompts.h"
#include "VrnDspColorMap.h"
#include "VrnDspLog.h"
#include "VrnMdlrServices.h"
#include "misc.h"

namespace
{

constexpr const char *kGetStringTitle = "Input";

VrnDspColorMapStruct ToColorMap(const VrnMdlrColorMapList &List)
{
    VrnDspColorMapStruct map;
    for (uint32_t i = 0; i < List.GetNumItems(); i++)
        map.Append(VrnDspRGBColorStruct(List[i].Red, List[i].Green, List[i].Blue));
    return map;
}

} // namespace

bool VrnMdlrGetAsyncInputConfirm(VrnMdlrFuncInfoStruct *, const char *First, const char *Second)
{
    const std::string text = std::string(First != nullptr ? First : "") + "\n" +
                             (Second != nullptr ? Second : "") + "\n";
    return VrnDspAskConfirm(text, false);
}

char *VrnMdlrPopupGetString(VrnMdlrFuncInfoStruct *, const char *Message, const char *Initial)
{
    const std::optional<std::string> entered = VrnDspAskText(
        kGetStringTitle, Message != nullptr ? Message : "", Initial != nullptr ? Initial : "");
    return VornStrdup(entered.has_value() ? entered->c_str() : "");
}

const unsigned char *VrnMdlrGetMapColorRGBFromFloat(VrnMdlrFuncInfoStruct *,
                                                    const VrnMdlrColorMapList *ColorMap, double T)
{
    static unsigned char colour[3];
    if (ColorMap == nullptr)
        return nullptr;
    const std::optional<VrnDspRGB> rgb = ToColorMap(*ColorMap).Eval(T);
    if (!rgb.has_value())
        return nullptr;
    for (int i = 0; i < 3; i++)
        colour[i] = (*rgb)[i];
    return colour;
}

VPObjectStruct *VrnMdlrGetMapColorBarAsPolys(VrnMdlrFuncInfoStruct *,
                                             const VrnMdlrColorMapList *ColorMap, int Count)
{
    if (ColorMap == nullptr || ColorMap->GetNumItems() == 0) {
        KelmoLogErrPrintf("%s", kVrnDspColorMapEmpty);
        return nullptr;
    }
    return ToColorMap(*ColorMap).ColorBarAsPolys(Count);
}

void VrnMdlrFillDialogSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, GetAsyncInputConfirm, &VrnMdlrGetAsyncInputConfirm);
    VRN_MDLR_PUT_SERVICE(Slots, PopupGetString, &VrnMdlrPopupGetString);
    VRN_MDLR_PUT_SERVICE(Slots, GetMapColorRGBFromFloat, &VrnMdlrGetMapColorRGBFromFloat);
    VRN_MDLR_PUT_SERVICE(Slots, GetMapColorBarAsPolys, &VrnMdlrGetMapColorBarAsPolys);
}
