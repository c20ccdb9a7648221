/*
 * Creates the frame's menu tab and carries control values between it, the tool bars and plug-ins.
 * BuildMenuTab sets up the host object first; its constructor registers it for both kinds of
 * caller, whose requests then pass through it to the frame and on to the tab. Values travel as
 * VrnDspActionArgStruct, which the tool-bar side converts to and from UTF-8 text.
 */
#include "VrnDspFrameMenuTab.h"

#include <cstring>
#include <utility>

#include <wx/aui/framemanager.h>

#include "VrnDspChoicePopup.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFrame.h"
#include "VrnDspMenuConfig.h"
#include "VrnDspMenuTabPages.h"

namespace
{

// The kind of the menu-tab entry of an action, 0 when it has none.
int EntryKind(int ActionId)
{
    const VrnDspConfigClass *config = VrnDspGetConfig();
    const VrnDspMenuEntryStruct *entry =
        config != nullptr ? VrnDspConfigFindMenuEntry(config->MenuTree(), ActionId) : nullptr;
    return entry != nullptr ? entry->Kind : 0;
}

} // namespace

void VrnDspFrameClass::BuildMenuTab()
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    // Once the tab exists a further call does nothing, while a call that came before the
    // configuration was there can be repeated.
    if (MenuTab != nullptr || config == nullptr)
        return;
    if (config->MenuTree() == nullptr)
        config->ParseMenuBinding();
    // The host is in place before the tab is constructed, and MenuTab stays null until that
    // constructor returns.
    MenuTabHost = std::make_unique<VrnDspFrameMenuTabHost>(*this);
    MenuTab = new VrnDspMenuTabClass(PaneSet.MainManager != nullptr ? PaneSet.MainManager->GetManagedWindow() : this, kVrnDspMainMenuTabName,
                                     wxSize(VrnDspGuiConfig().AppWidth, -1), config->MenuTree());
    // A tab without pages (no menus configured, or no functions registered)
    // keeps its place in the frame's services but takes no room.
    if (MenuTab->GetPageCount() == 0)
        MenuTab->Hide();
    else
        AddMenuTabPane(MenuTab);
}

bool VrnDspFrameClass::SetMenuControlValue(int Id, const VrnDspActionArgStruct &Value, int Kind)
{
    // With no tab there is nothing to set, which counts as success.
    return MenuTab == nullptr || MenuTab->SetControlValue(Id, Value, Kind, MenuValueBeingSet);
}

bool VrnDspFrameClass::GetMenuControlValue(int Id, int Kind, VrnDspActionArgStruct &Value)
{
    if (MenuTab != nullptr)
        return MenuTab->GetControlValue(Id, Kind, Value);
    // Without a tab the caller gets false and -1.0, written as the raw bytes of a double.
    const double none = -1.0;
    std::memcpy(Value.Value, &none, sizeof(none));
    return false;
}

void VrnDspFrameClass::SetMenuComboItems(int Id, const std::vector<std::wstring> &Items)
{
    if (MenuTab != nullptr)
        MenuTab->SetComboItems(Id, Items);
}

VrnDspFrameMenuTabHost::VrnDspFrameMenuTabHost(VrnDspFrameClass &Owner) : Frame(Owner)
{
    VrnDspSetMenuTabHost(this);
    VrnMdlrSetMenuHost(this);
}

VrnDspFrameMenuTabHost::~VrnDspFrameMenuTabHost()
{
    // Each registration is cleared only if it still names this object, so a host installed later
    // stays in place.
    if (&VrnDspGetMenuTabHost() == this)
        VrnDspSetMenuTabHost(nullptr);
    if (&VrnMdlrGetMenuHost() == this)
        VrnMdlrSetMenuHost(nullptr);
}

bool VrnDspFrameMenuTabHost::MenusBuilt()
{
    return Frame.GetMenuTab() != nullptr;
}

const VrnDspMenuEntryStruct *VrnDspFrameMenuTabHost::GetMenuTree()
{
    const VrnDspConfigClass *config = VrnDspGetConfig();
    return config != nullptr ? config->MenuTree() : nullptr;
}

void VrnDspFrameMenuTabHost::ExecuteAction(int ActionId, int Kind, const wxString *Value)
{
    // Null means no value and is handed on as null, unlike an empty string, which arrives as an
    // empty text. The converted text lives only until this method returns.
    if (Value == nullptr) {
        Frame.ExecuteAction(ActionId, Kind, nullptr);
        return;
    }
    const std::string text = Value->utf8_string();
    Frame.ExecuteAction(ActionId, Kind, text.c_str());
}

wxString VrnDspFrameMenuTabHost::GetMenuControlValue(int ActionId)
{
    // An action without a menu entry is looked up with kind 0. A failed read gives an empty text,
    // not the -1 left in the struct.
    const int kind = EntryKind(ActionId);
    VrnDspActionArgStruct value{};
    if (!Frame.GetMenuControlValue(ActionId, kind, value))
        return wxString();
    return wxString::FromUTF8(VrnDspActionValueText(kind, value).c_str());
}

void VrnDspFrameMenuTabHost::SetMenuControlValue(int ActionId, const wxString &Value, int Kind)
{
    VrnDspActionArgStruct value{};
    VrnDspActionValueFromText(Kind, Value.utf8_string().c_str(), value);
    Frame.SetMenuControlValue(ActionId, value, Kind);
}

bool VrnDspFrameMenuTabHost::TakeMenuValueBeingSet()
{
    // Reading the flag clears it: after one set, the first call returns true and the next false.
    return std::exchange(Frame.MenuValueBeingSet, false);
}

bool VrnDspFrameMenuTabHost::SetMenuControlValue(int Id, const VrnDspActionArgStruct &Value, int Kind)
{
    return Frame.SetMenuControlValue(Id, Value, Kind);
}

bool VrnDspFrameMenuTabHost::GetMenuControlValue(int Id, int Kind, VrnDspActionArgStruct &Value)
{
    return Frame.GetMenuControlValue(Id, Kind, Value);
}

void VrnDspFrameMenuTabHost::EnableMenuControls(int Id, bool Enable)
{
    if (Frame.GetMenuTab() != nullptr)
        Frame.GetMenuTab()->EnableControls(Id, Enable);
}

int VrnDspFrameMenuTabHost::PopupMenu(const std::string &Labels, int X, int Y)
{
    return VrnDspPopupMenuFromList(&Frame, wxString::FromUTF8(Labels.c_str()), X, Y);
}
