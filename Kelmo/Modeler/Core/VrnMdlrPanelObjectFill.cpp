/*
 * Puts an object's name into the object parameters of a function panel and picks the panel for it.
 * VrnMdlrPanelToFill asks the installed source or, without one, searches the open panels by
 * function id; the source is process-wide and stays until it is replaced.
 */
#include "VrnMdlrPanelObjectFill.h"

#include <utility>

#include "VrnMdlrParamKinds.h"
#include "VrnMdlrParamValues.h"
#include "misc.h"

namespace
{

// Type-word bits of parameters that take scene objects.
constexpr VrnMdlrExprType kSceneObjectBits = 0x3dac1;

VrnMdlrCurrentPanelSource &CurrentPanelSource()
{
    static VrnMdlrCurrentPanelSource source;
    return source;
}

} // namespace

int VrnMdlrFillPanelObjectParams(VrnMdlrPanelInterface &Panel, const char *Name)
{
    const VrnMdlrFuncInfoStruct *record = Panel.Record();
    const VrnMdlrFuncTableStruct *row = record != nullptr ? record->FuncTbl : nullptr;
    if (row == nullptr)
        return 0;
    int filled = 0;
    for (int i = 0; i < row->NumParams; i++) {
        const VrnMdlrExprType word = row->ParamObjType[i];
        // Only an object parameter holds a name: a number parameter whose
        // word also has such a bit keeps its number.
        if ((word & kSceneObjectBits) == 0 || (word & VRN_MDLR_TABLE_EXPR) != 0 ||
            VrnMdlrClassifyParam(word) != VrnMdlrParamKind::Object)
            continue;
        VrnMdlrObjectParam value;
        // Each parameter gets its own copy, since the Name of an object parameter is a string that
        // is released with VornFree.
        value.Name = VornStrdup(Name != nullptr ? Name : "");
        Panel.SetParamControl(i, &value);
        Panel.Update(true, VRN_MDLR_EVENT_INTERMEDIATE, 0);
        filled++;
    }
    return filled;
}

VrnMdlrPanelInterface *VrnMdlrFindOpenPanelOf(int FunctionId)
{
    VrnMdlrPanelInterface *found = nullptr;
    // The loop does not stop at a match: a later panel of the same function replaces an earlier
    // one.
    for (VrnMdlrPanelInterface *panel : VrnMdlrOpenPanels()) {
        const VrnMdlrFuncInfoStruct *record = panel->Record();
        if (record != nullptr && record->FuncId == FunctionId)
            found = panel;
    }
    return found;
}

void VrnMdlrSetCurrentPanelSource(VrnMdlrCurrentPanelSource Source)
{
    CurrentPanelSource() = std::move(Source);
}

VrnMdlrPanelInterface *VrnMdlrPanelToFill(int FunctionId)
{
    if (CurrentPanelSource())
        return CurrentPanelSource()();
    return VrnMdlrFindOpenPanelOf(FunctionId);
}
