// The configured-menu tree of `MenuBinding`: triplets (path, action name,
// attribute text) become the entries from which the menu tab builds its
// pages and controls. Paths are split at each "." not preceded by "\".
#ifndef VRN_DSP_MENU_CONFIG_H
#define VRN_DSP_MENU_CONFIG_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "VrnDspBindings.h"

// Entry kinds. 2 to 8 are also the argument kinds of commands: a WIDGET
// entry becomes the control its action's argument kind asks for.
inline constexpr int kVrnDspMenuRegular = 0;
inline constexpr int kVrnDspMenuWidget = 1;
inline constexpr int kVrnDspMenuCheckBox = 2;
inline constexpr int kVrnDspMenuRadioBox = 3;
inline constexpr int kVrnDspMenuSelection = 4;
inline constexpr int kVrnDspMenuText = 5;
inline constexpr int kVrnDspMenuInteger = 6;
inline constexpr int kVrnDspMenuReal = 7;
inline constexpr int kVrnDspMenuVector = 8;
inline constexpr int kVrnDspMenuSeparator = 1000;
inline constexpr int kVrnDspMenuTab = 1001;
inline constexpr int kVrnDspMenuMenu = 1002;
inline constexpr int kVrnDspMenuGrid = 1003;
inline constexpr int kVrnDspMenuUnknownKind = 2000;

// Which window shows an entry.
inline constexpr int kVrnDspMenuWindowMain = 0;    // "KELMO"
inline constexpr int kVrnDspMenuWindowAntNest = 1; // "ANTNEST"
inline constexpr int kVrnDspMenuWindowBoth = 2;    // "BOTH"
inline constexpr int kVrnDspMenuWindowOther = 3;

struct VrnDspMenuColour {
    uint8_t Red = 255;
    uint8_t Green = 255;
    uint8_t Blue = 255;
    uint8_t Alpha = 0;
    uint8_t Defined = 1;
    bool operator==(const VrnDspMenuColour &) const = default;
};

struct VrnDspMenuEntryStruct {
    std::unique_ptr<VrnDspMenuEntryStruct> Next;  // the next entry at the same level
    std::unique_ptr<VrnDspMenuEntryStruct> Child; // the first entry below this one
    std::string Name;                             // the last segment of its path
    std::string Caption;
    int Action = kVrnDspUnboundAction;
    int Kind = kVrnDspMenuUnknownKind;
    // The first `KeyMouseBinding` triplet bound to this entry's action.
    std::optional<VrnDspKeyBindingLine> KeyBinding;
    int32_t Size = 0;
    uint32_t PopupWidth = 0;
    uint32_t PopupHeight = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t Dimension = 0;
    uint32_t Columns = 0;
    uint32_t VerticalGap = 0;
    uint32_t HorizontalGap = 0;
    int32_t MinValue = -2147483647;
    int32_t MaxValue = 2147483647;
    char RadioMajorDim = 'I'; // 'R' by rows, 'C' by columns
    VrnDspMenuColour Background;
    VrnDspMenuColour Foreground;
    uint8_t ShowText = 1;
    int WindowType = kVrnDspMenuWindowBoth;
    // Entries below this one left out as functions of plug-ins that are not
    // installed.
    int LeftOut = 0;

    VrnDspMenuEntryStruct() = default;
    // Frees the sibling chain without recursing along it.
    ~VrnDspMenuEntryStruct();
    VrnDspMenuEntryStruct(const VrnDspMenuEntryStruct &) = delete;
    VrnDspMenuEntryStruct &operator=(const VrnDspMenuEntryStruct &) = delete;
};

// Resets an entry to the defaults with that name (its subtree is freed).
void VrnDspMenuEntryInit(VrnDspMenuEntryStruct &Entry, const std::string &Name);
// Frees an entry with its later siblings and all children.
void VrnDspMenuEntryTreeFree(std::unique_ptr<VrnDspMenuEntryStruct> &Entry);
// "Regular", "Checkbox" ... "Grid"; "Unknown" for WIDGET and other numbers.
const char *VrnDspMenuEntryTypeName(int Kind);
// The first entry with that action: the entry, then its children, then its
// later siblings. Null when none.
const VrnDspMenuEntryStruct *VrnDspConfigFindMenuEntry(const VrnDspMenuEntryStruct *Entry,
                                                        int ActionId);

// The texts of an entry's Name: under a control ("\." a dot, "\n" a line
// break), as a page title (only the dot), and in a menu ("\n" a blank).
std::string VrnDspMenuControlLabel(const std::string &Name);
std::string VrnDspMenuPageTitle(const std::string &Name);
std::string VrnDspMenuItemLabel(const std::string &Name);

// The kind of a kind word (any case; blanks are part of the word), 2000 for
// another word.
int VrnDspMenuKindOfWord(const std::string &Word);
// The WindowType of a word (any case): KELMO 0, ANTNEST 1, BOTH 2, other 3.
int VrnDspMenuWindowTypeOfWord(const std::string &Word);

// The tree of `MenuBinding`, or null when the key is absent or the root
// stays unnamed. Unlike ParseMenuBinding of the configuration object it does
// not refuse a list whose length is no multiple of three: it stops at the
// incomplete last triplet, which is reported.
std::unique_ptr<VrnDspMenuEntryStruct> VrnDspConfigBuildMenuTree();

#endif
