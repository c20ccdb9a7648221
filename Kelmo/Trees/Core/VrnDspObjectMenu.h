// An object popup menu as plain data: entries with command ids, labels (with
// their key binding), an enabled state and submenus. The popup builder makes
// it, the toolkit side turns it into a menu, and tests read it directly.
#ifndef VRN_DSP_OBJECT_MENU_H
#define VRN_DSP_OBJECT_MENU_H

#include <string>
#include <vector>

struct VrnDspMenuEntry {
    int Id = -1; // -1 for a separator or a submenu
    std::string Label;
    bool Enabled = true;
    bool Separator = false;
    std::vector<VrnDspMenuEntry> Submenu;

    bool IsSubmenu() const { return !Separator && Id == -1 && !Label.empty(); }
};
using VrnDspMenuEntries = std::vector<VrnDspMenuEntry>;

// Where a popup menu comes from; it chooses whose key bindings are shown.
enum VrnDspPopupOrigin : int {
    kVrnDspPopupFromView = 0,
    kVrnDspPopupFromHierarchy = 1,
    kVrnDspPopupFromDependency = 2,
    kVrnDspPopupFromScript = 3
};

// The key-binding window type of an origin (hierarchy bindings for both
// trees), -2 (none) for an unknown origin.
int VrnDspPopupBindingWindow(int Origin);

// The label of a command entry: Label followed by the command's key binding
// for that window type, as " [HAR:d]" (the first, fifth and sixth letters of
// the binding's window word, then its key text), or Label alone.
std::string VrnDspCommandMenuLabel(int CommandId, const std::string &Label, int WindowType);

// Appending to a menu.
void VrnDspAppendCommand(VrnDspMenuEntries &Menu, int CommandId, const std::string &Label,
                         int WindowType, bool Enabled = true);
void VrnDspAppendSeparator(VrnDspMenuEntries &Menu);
void VrnDspAppendSubmenu(VrnDspMenuEntries &Menu, const std::string &Label, VrnDspMenuEntries Items);

// The ids of a menu in order, submenus flattened in place; separators as 0
// and submenus as -1 when WithStructure, else left out. For tests and logs.
std::vector<int> VrnDspMenuIds(const VrnDspMenuEntries &Menu, bool WithStructure);
// The first entry with that id anywhere in the menu, or null.
const VrnDspMenuEntry *VrnDspFindMenuEntry(const VrnDspMenuEntries &Menu, int Id);

#endif
