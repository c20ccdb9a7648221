// Key, mouse and gesture bindings: the key table (key code by column of
// modifiers and window bits) and the gesture table that the configuration
// object keeps, the parsers of `KeyMouseBinding` and `GestureBinding`, and
// the translation between action names and action ids that every configured
// binding uses. An action is a command-table row (ids below 11000) or a
// plug-in modelling function (VrnDspBindingsHost.h).
#ifndef VRN_DSP_BINDINGS_H
#define VRN_DSP_BINDINGS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "VrnDspBindingsHost.h"
#include "VrnDspKeyText.h"

// Window types of binding lines and lookups.
inline constexpr int kVrnDspWindowHierarchy = 0;
inline constexpr int kVrnDspWindowOpenGL = 1;
inline constexpr int kVrnDspWindowText = 2;
inline constexpr int kVrnDspWindowAnimation = 3;
inline constexpr int kVrnDspWindowAntNest = 5;
inline constexpr int kVrnDspAnyWindow = -1;

// The name of a window type in binding lines ("HIERARCHY", "OPENGL", "TXT",
// "ANIMAN", "ANTNEST"), or null for another number.
const char *VrnDspWindowTypeName(int WindowType);
// The window type of a name (any case), or no value.
std::optional<int> VrnDspWindowTypeOfName(const char *Name);
// The column bits of a window type (0x40, 0, 0x20, 0x80, 0x10), or no value.
std::optional<int> VrnDspWindowColumnBits(int WindowType);

inline constexpr int kVrnDspUnboundAction = -1;

// 173 rows (key codes) of 256 columns (modifier bits | window bits).
class VrnDspKeyBindingTable
{
  public:
    static constexpr int kRows = kVrnDspKeyCodeCount;
    static constexpr int kColumns = 256;

    VrnDspKeyBindingTable() : Cells(kRows * kColumns, kVrnDspUnboundAction) {}

    void Clear();
    // Out-of-range cells read as unbound and are never written.
    int32_t Get(int KeyCode, int Column) const;
    void Set(int KeyCode, int Column, int32_t ActionId);

  private:
    std::vector<int32_t> Cells;
};

// Gesture names (the letters L, R, U, D of the motion) bound to action ids,
// filled from the front; an empty name ends the used entries.
class VrnDspGestureTable
{
  public:
    static constexpr int kCapacity = 1000;

    struct Entry {
        std::wstring Name;
        int ActionId = kVrnDspUnboundAction;
    };

    VrnDspGestureTable() : Entries(kCapacity) {}

    void Clear();
    // False when every entry is taken.
    bool Add(const std::wstring &Name, int ActionId);
    int Find(const std::wstring &Name) const;
    // The used entries, in order.
    std::vector<Entry> Used() const;

  private:
    std::vector<Entry> Entries;
};

// Fills the key table of the configuration object in force from
// `KeyMouseBinding` (the fourteen built-in bindings when the key is absent,
// none when it is present but empty). Nothing without a configuration object.
void VrnDspConfigParseKeyMouseBinding();
// Fills the gesture table from `GestureBinding`.
void VrnDspConfigParseGestureBinding();

// A `KeyMouseBinding` triplet.
struct VrnDspKeyBindingLine {
    std::string KeyText;
    std::string WindowName;
    std::string ActionName;
};
// The first triplet whose action name equals ActionName and whose window name
// is that of WindowType (both ignoring case; kVrnDspAnyWindow matches any).
std::optional<VrnDspKeyBindingLine> VrnDspConfigFindKeyBinding(const char *ActionName,
                                                               int WindowType);
// The text menus show after a label for a binding: " [%c%c%c:%s]" with the
// first, fifth and sixth letters of the window word ("OPENGL" gives "OGL";
// past the end of a short word its last letter) and the key text.
std::string VrnDspKeyBindingSuffix(const VrnDspKeyBindingLine &Binding);

// Action name to id: command names first, then plug-in function string ids,
// both compared exactly. Context is shown in the messages. -1 when unknown.
int VrnDspConfigGetActionId(const char *Name, const char *Context);
// Whether Name is a modelling function's name ("VRN_MDLR_...") that no
// registered function has: a function of a plug-in that is not installed.
// Its menu entries and bindings are left out without an error.
bool VrnDspConfigNamesAbsentFunction(const char *Name);
// The command row of an id, or for a plug-in function a row made of its
// string id, id and description (no handlers); no value when unknown.
std::optional<VrnDspActionStruct> VrnDspConfigGetActionName(int Id);
// The command's description or the plug-in function's description text.
std::optional<std::string> VrnDspConfigGetActionDescription(int Id);
// True when a main frame exists and a command row with that id can be run.
bool VrnDspConfigIsBuiltinAction(int Id);
// The first runnable command row with that id, or null.
const VrnDspActionStruct *VrnDspFindRunnableCommand(int Id);
// What a command handler that threw leaves behind: the error message naming
// the row and the normal cursor again.
void VrnDspReportCommandFailure(const VrnDspActionStruct &Row);

#endif
