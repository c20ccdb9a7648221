/*
 * Builds menus by appending plain entries, and walks them depth first to list their ids or to find
 * one entry. The key binding shown beside a command is looked up in the configuration when the
 * entry is appended, so a menu has to be rebuilt to show a changed binding.
 */
#include "VrnDspObjectMenu.h"

#include "VrnDspBindings.h"
#include "VrnDspFormat.h"

namespace
{

// For a menu of 230, a separator and a submenu holding 233, the result is 230, 0, -1, 233 with
// structure and 230, 233 without.
void CollectIds(const VrnDspMenuEntries &Menu, bool WithStructure, std::vector<int> &Ids)
{
    for (const VrnDspMenuEntry &entry : Menu) {
        if (entry.Separator) {
            if (WithStructure)
                Ids.push_back(0);
        } else if (entry.IsSubmenu()) {
            if (WithStructure)
                Ids.push_back(-1);
            CollectIds(entry.Submenu, WithStructure, Ids);
        } else {
            Ids.push_back(entry.Id);
        }
    }
}

} // namespace

int VrnDspPopupBindingWindow(int Origin)
{
    switch (Origin) {
    case kVrnDspPopupFromView:
        return kVrnDspWindowOpenGL;
    case kVrnDspPopupFromHierarchy:
    case kVrnDspPopupFromDependency:
        return kVrnDspWindowHierarchy;
    case kVrnDspPopupFromScript:
        return kVrnDspWindowText;
    default:
        return -2;
    }
}

std::string VrnDspCommandMenuLabel(int CommandId, const std::string &Label, int WindowType)
{
    // Types below kVrnDspAnyWindow ask for no binding text; a command without a configured name or
    // binding also keeps its plain label.
    if (WindowType < kVrnDspAnyWindow)
        return Label;
    std::optional<VrnDspActionStruct> action = VrnDspConfigGetActionName(CommandId);
    if (!action)
        return Label;
    std::optional<VrnDspKeyBindingLine> binding =
        VrnDspConfigFindKeyBinding(action->Name.c_str(), WindowType);
    if (!binding)
        return Label;
    return Label + VrnDspKeyBindingSuffix(*binding);
}

void VrnDspAppendCommand(VrnDspMenuEntries &Menu, int CommandId, const std::string &Label,
                         int WindowType, bool Enabled)
{
    VrnDspMenuEntry entry;
    entry.Id = CommandId;
    entry.Label = VrnDspCommandMenuLabel(CommandId, Label, WindowType);
    entry.Enabled = Enabled;
    Menu.push_back(std::move(entry));
}

void VrnDspAppendSeparator(VrnDspMenuEntries &Menu)
{
    VrnDspMenuEntry entry;
    entry.Separator = true;
    Menu.push_back(std::move(entry));
}

void VrnDspAppendSubmenu(VrnDspMenuEntries &Menu, const std::string &Label, VrnDspMenuEntries Items)
{
    // Id stays -1 and Label must not be empty, as IsSubmenu knows a submenu by these two.
    VrnDspMenuEntry entry;
    entry.Label = Label;
    entry.Submenu = std::move(Items);
    Menu.push_back(std::move(entry));
}

std::vector<int> VrnDspMenuIds(const VrnDspMenuEntries &Menu, bool WithStructure)
{
    std::vector<int> ids;
    CollectIds(Menu, WithStructure, ids);
    return ids;
}

// Separators and submenus never match, even for -1. The result points into Menu and is lost once
// Menu changes.
const VrnDspMenuEntry *VrnDspFindMenuEntry(const VrnDspMenuEntries &Menu, int Id)
{
    for (const VrnDspMenuEntry &entry : Menu) {
        if (!entry.Separator && !entry.IsSubmenu() && entry.Id == Id)
            return &entry;
        if (entry.IsSubmenu())
            if (const VrnDspMenuEntry *found = VrnDspFindMenuEntry(entry.Submenu, Id))
                return found;
    }
    return nullptr;
}
