// Panel controls used without the pointer: what a test script does to a panel.
#include <wx/checkbox.h>

#include "VrnDspPanelMdlrFunc.h"
#include "VrnMdlrLclData.h"

// Index -1 updates the panel with no control named. In a record with several controls SubIndex
// picks the slot, so 6 on an animation player is the play button; -1 means slot 0.
void VrnDspPanelMdlrFuncClass::PressButtonParam(int Index, int SubIndex)
{
    if (Index == -1) {
        Update(nullptr, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
        return;
    }
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    if (record == nullptr || record->Controls.empty())
        return;
    const bool several = record->Class == VrnMdlrParamKind::PointVector ||
                         record->Class == VrnMdlrParamKind::MultiSelect ||
                         record->Class == VrnMdlrParamKind::AnimPlayer;
    wxWindow *control = record->Controls[0];
    if (SubIndex != -1 && several) {
        if (SubIndex < 0 || static_cast<std::size_t>(SubIndex) >= record->Controls.size())
            return;
        control = record->Controls[static_cast<std::size_t>(SubIndex)];
    } else if (record->Class == VrnMdlrParamKind::Table) {
        // A table is one control, so the sub-index is passed on through FuncInfo instead of
        // choosing a slot.
        FuncInfo->IntermediateWidgetMinor = SubIndex;
    }
    if (control == nullptr)
        return;
    if (record->Class == VrnMdlrParamKind::Button) {
        OnCommand(kVrnDspPanelMdlrParamButtonId, control);
        return;
    }
    Update(control, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

void VrnDspPanelMdlrFuncClass::SetNegateState(bool On)
{
    NegateOn = On;
    // SetValue on a wxCheckBox sends no event, so this does not call back into the panel.
    if (NegateBox != nullptr)
        NegateBox->SetValue(On);
}
