// User tool bars of `ToolBarsBinding`: pairs (entry, value text). An entry
// "TOOLBAR..." starts a bar, "SEPARATOR" adds a separator, any other entry is
// an action name. The list is read into plain records here; the toolkit's
// tool bars are made from them by CreateUserToolBars (VrnDspToolBarConfigWx).
#ifndef VRN_DSP_TOOL_BAR_CONFIG_H
#define VRN_DSP_TOOL_BAR_CONFIG_H

#include <array>
#include <optional>
#include <string>
#include <vector>

class wxToolBar;
class wxWindow;

inline constexpr int kVrnDspDefaultToolIconSize = 16;
inline constexpr int kVrnDspDefaultRecentlyUsedTools = 4;
inline constexpr const char *kVrnDspRecentlyUsedBarName = "RecentlyUsedIcons";
inline constexpr const char *kVrnDspRecentlyUsedToolTip = "Recently used icons toolbar.";

struct VrnDspUserToolDef {
    bool Separator = false;
    int ActionId = -1;
    int IconSize = kVrnDspDefaultToolIconSize;
    std::string ToolTip;
};

struct VrnDspUserToolBarDef {
    std::string Name;
    std::optional<std::array<int, 3>> Background; // opaque red, green, blue
    int IconSize = kVrnDspDefaultToolIconSize;
    bool Vertical = false;
    // The "RecentlyUsedIcons" bar starts with the recently-used tool and
    // keeps MaxTools recently used icons.
    bool RecentlyUsed = false;
    int MaxTools = kVrnDspDefaultRecentlyUsedTools;
    std::vector<VrnDspUserToolDef> Tools;
};

// The bars of `ToolBarsBinding`; none when `ToolBarActive` is off or the key
// is absent. Unknown actions and entries before the first bar are reported
// and skipped; an entry without its value text is reported and ends the list.
std::vector<VrnDspUserToolBarDef> VrnDspConfigReadUserToolBars();

// The number of entries of `ToolBarsBinding` that begin with "TOOLBAR".
int VrnDspConfigCountToolBars();

// One toolkit tool bar per bar above, made under Parent; the caller owns the
// array (the toolkit's parent owns the windows).
std::vector<wxToolBar *> VrnDspCreateUserToolBars(wxWindow *Parent);

#endif
