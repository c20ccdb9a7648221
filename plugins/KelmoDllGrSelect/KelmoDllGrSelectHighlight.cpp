// "Slctv highlight": the handler. The chosen object is copied, the copy's
// leaves that meet the condition are highlighted (or the others made
// transparent, or the meeting leaves extracted), the chosen object is hidden
// and the copy shown as the function's result.
#include <cassert>

#include "KelmoDllGrSelect.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllGrSelectHighlightRule.h"
#include "VrnDspSettingsProps.h"

namespace
{

bool Filled(const char *Text)
{
    return Text != nullptr && Text[0] != '\0';
}

// The configuration's highlight colours and third line width, as the
// configuration panel sets them.
void TakeConfiguration(VrnMdlrFuncInfoStruct *FI, GrSelectHighlightRule &Rule)
{
    const VrnDspConfigPanelPropsStruct *config = KelmoMdlrDllGetConfigProps(FI);
    if (config == nullptr)
        return;
    for (int i = 0; i < 3; i++)
        Rule.Colours[i] = config->HighlightColor[i];
    Rule.Highlight3Width = config->HighlightLineWidth[2];
}

} // namespace

VrnMdlrSelectiveHighlightLclClass::VrnMdlrSelectiveHighlightLclClass(
    const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI)
{
    PointParams(1, &Object, &Condition, &AttributeName, &AttrValue, &Scheme, &HighlightValue);
}

VrnMdlrSelectiveHighlightLclClass::~VrnMdlrSelectiveHighlightLclClass()
{
    VornFree(AttributeName);
    VornFree(AttrValue);
}

void SelectiveHighlight(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrSelectiveHighlightLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    KelmoMdlrDllEnableInputParameter(FI, data->Scheme.GetSelected() == 0, 6, -1);
    auto *chosen = static_cast<VPObjectStruct *>(data->Object.GetObj());
    if (chosen == nullptr)
        return;

    GrSelectHighlightRule rule;
    rule.Condition = data->Condition.GetSelected();
    rule.Scheme = data->Scheme.GetSelected();
    rule.HighlightValue = data->HighlightValue;
    TakeConfiguration(FI, rule);
    const bool conditioned = Filled(data->AttributeName) && Filled(data->AttrValue);
    if (conditioned) {
        rule.AttrName = data->AttributeName;
        if (!rule.ReadValue(data->AttrValue)) {
            if (rule.Condition == GrSelectHighlightRule::kIntAttr)
                KelmoMdlrDllStatusPrintf(FI, 0, "Warning: expects 'int' as attribute value.");
            else
                KelmoMdlrDllStatusPrintf(FI, 0, "Warning: expects 'real' as attribute value.");
            return;
        }
    }
    VPObjectStruct *copy = VPCopyObject(nullptr, chosen, TRUE);
    if (copy == nullptr)
        return;
    // Without a condition the copy stays as it is (and nothing is extracted).
    VPObjectStruct *result = nullptr;
    if (conditioned) {
        result = GrSelectApplyHighlight(copy, rule);
    } else if (rule.Scheme != GrSelectHighlightRule::kExtract) {
        GrSelectDetachCopy(copy);
        result = copy;
    }
    if (result != copy)
        VPFreeObject(copy);
    if (result == nullptr)
        return;
    KelmoMdlrDllSetObjectVisible(FI, chosen, false);
    VrnMdlrInsertResult(FI, result, data->GetName());
}
