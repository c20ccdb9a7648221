// Nested panels: a constructor entry chosen in an object picker opens that
// constructor's panel as a child of the picker's parameter; the child's
// results go into the picker by name and re-run the parent.
#include <cctype>

#include "VrnDspBindingsConstructors.h"
#include "VrnDspObjPicker.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrRegistry.h"

// Links a constructor's panel to the picker it was opened from, and carries its results back.
// OpenConstructor passes the parent, parameter index and picker in a nest struct; this method
// copies them and enters the child in the parent's ChildPanels. Results then reach the picker by
// name, and the parent runs again. The links are plain pointers in both directions, so
// LeaveRelatives has to clear them before either panel goes away.
void VrnDspPanelMdlrFuncClass::JoinParent(const VrnMdlrPanelNestStruct *Nest)
{
    if (Nest == nullptr)
        return;
    ParentPanel = dynamic_cast<VrnDspPanelMdlrFuncClass *>(Nest->ParentPanel);
    if (ParentPanel == nullptr)
        return;
    ParentParamIndex = Nest->ParentParamIndex;
    ParentPicker = Nest->ParentPicker;
    if (ParentParamIndex >= 0 && ParentParamIndex < VRN_DSP_PANEL_MAX_PARAM_RECORDS)
        ParentPanel->ChildPanels[ParentParamIndex] = this;
}

// Cuts the links both ways. The parent's slot is cleared only if it still holds this panel, as
// another child may have taken it since; children stay open but no longer report here.
void VrnDspPanelMdlrFuncClass::LeaveRelatives()
{
    if (ParentPanel != nullptr && ParentParamIndex >= 0 &&
        ParentParamIndex < VRN_DSP_PANEL_MAX_PARAM_RECORDS &&
        ParentPanel->ChildPanels[ParentParamIndex] == this)
        ParentPanel->ChildPanels[ParentParamIndex] = nullptr;
    ParentPanel = nullptr;
    ParentPicker = nullptr;
    for (VrnDspPanelMdlrFuncClass *&child : ChildPanels)
        if (child != nullptr) {
            child->ParentPanel = nullptr;
            child->ParentPicker = nullptr;
            child = nullptr;
        }
}

VrnDspPanelMdlrFuncClass *VrnDspPanelMdlrFuncClass::ChildPanel(int Index) const
{
    if (Index < 0 || Index >= VRN_DSP_PANEL_MAX_PARAM_RECORDS)
        return nullptr;
    return ChildPanels[Index];
}

// Does nothing for a panel without a parent or a result without a name.
void VrnDspPanelMdlrFuncClass::GiveResultToParent()
{
    if (ParentPanel == nullptr || ParentPicker == nullptr || FuncInfo->InsertedName == nullptr)
        return;
    const wxString name = wxString::FromUTF8(FuncInfo->InsertedName);
    if (name.empty())
        return;
    // A name the picker offers already keeps the user's choice.
    if (ParentPicker->FindItemByName(name) < 0)
        ParentPicker->AppendChoice(name);
    // A new name can widen the picker, so its cached best size is dropped and measured again
    // before the parent is laid out.
    ParentPicker->InvalidateBestSize();
    ParentPicker->SetMinSize(ParentPicker->GetBestSize());
    ParentPanel->Layout();
    ParentPanel->Update(ParentPicker, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

// Unlike GiveResultToParent, this also selects a name the picker already offers, and it does not
// update the parent.
void VrnDspPanelMdlrFuncClass::ChooseResultInParent()
{
    if (ParentPanel == nullptr || ParentPicker == nullptr || LastInsertedName.empty())
        return;
    const wxString name = wxString::FromUTF8(LastInsertedName);
    if (ParentPicker->FindItemByName(name) < 0)
        ParentPicker->AppendChoice(name);
    else
        ParentPicker->SelectItemByName(name);
}

// Returns true once the shown name leads to a known function, whether or not a panel was created
// for it.
bool VrnDspPanelMdlrFuncClass::OpenConstructor(VrnDspWxHierarchyToolBarClass *Picker)
{
    const std::string shown = Picker->GetObjectName().utf8_string();
    if (shown.empty() || shown == "\n")
        return false;
    const std::optional<std::string> function = VrnDspConfigFindConstructor(shown.c_str());
    if (!function)
        return false;
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableByStrId(function->c_str());
    if (row == nullptr)
        return false;
    const int id = static_cast<int>(row->Id);
    // A function without parameters has nothing to ask for, so it runs at once on a temporary
    // record, which is freed afterwards.
    if (row->NumParams <= 0) {
        VrnMdlrFuncInfoStruct record{};
        VrnMdlrInitFuncInfo(&record, id, nullptr);
        VrnMdlrInvokeFunc(id, &record, false, true, 0);
        VrnMdlrFreeFuncInfo(&record);
        return true;
    }
    VrnMdlrPanelNestStruct nest;
    nest.ParentPanel = static_cast<VrnMdlrPanelInterface *>(this);
    nest.ParentParamIndex = FindParamOfControl(Picker, nullptr);
    nest.ParentPicker = Picker;
    if (VrnMdlrCreateFuncPanel(id, &nest, nullptr, nullptr, false, false))
        VrnMdlrGetCallHost().AddRecentlyUsedIcon(id);
    return true;
}

// Handles a choice made in one of the panel's pickers. A source that is no picker, or belongs to
// no parameter, causes a general update that names no control.
void VrnDspPanelMdlrFuncClass::OnPickerMenu(wxCommandEvent &Event)
{
    wxObject *source = Event.GetEventObject();
    if (source == this)
        return;
    auto *picker = dynamic_cast<VrnDspWxHierarchyToolBarClass *>(source);
    if (picker == nullptr || FindParamOfControl(picker, nullptr) < 0) {
        Update(nullptr, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
        return;
    }
    // A constructor is looked for only when the picker still has its tool; the parent is updated
    // for the choice either way.
    if (picker->FindById(VrnDspWxHierarchyToolBarClass::kToolId) != nullptr)
        OpenConstructor(picker);
    Layout();
    Update(picker, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}
