// The menu tab as data: the configured-menu tree of `MenuBinding` read into
// the pages of one tab ("Kelmo Menu Tab" or "Ant Nest Window") and, on each
// page, the controls in order with their kind, label, tool tip, enabled
// state, the values their actions gave when asked, radio runs gathered into
// one radio box and grids with their children. Every message about the
// configuration is logged while the model is built; the toolkit side only
// makes windows from the result.
#ifndef VRN_DSP_MENU_TAB_MODEL_H
#define VRN_DSP_MENU_TAB_MODEL_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "VrnDspMenuConfig.h"
#include "VrnMdlrDefs.h"

inline constexpr const char *kVrnDspMainMenuTabName = "Kelmo Menu Tab";
inline constexpr const char *kVrnDspAntNestMenuTabName = "Ant Nest Window";

// A modelling function whose row has this flag starts with its control disabled.
inline constexpr uint32_t kVrnDspMenuStartsDisabled = 0x01000000;

// What an action answered when the tab asked it for its value.
struct VrnDspMenuControlValue {
    bool Check = false;
    int32_t Integer = 0; // the chosen radio choice, or the integer
    double Real = 0.0;
    std::array<double, 3> Vector{};
    std::wstring Text;
    std::vector<std::wstring> Choices; // a selection's list, the current one first
};

struct VrnDspMenuTabControl {
    const VrnDspMenuEntryStruct *Entry = nullptr;
    int Kind = kVrnDspMenuRegular; // the resolved kind (a WIDGET entry takes its action's)
    int ActionId = -1;
    std::string Label;     // "\." as ".", "\n" as a line break
    std::string ToolTip;
    std::string KeySuffix; // " [OGL:C-s]" or empty
    bool Enabled = true;
    int IconSize = 16;
    bool Background = false; // the entry's tool bar takes its Background colour
    // A radio box: the labels of its run, in order.
    std::vector<std::string> Choices;
    VrnDspMenuControlValue Value;
    // A grid: the controls inside it.
    std::vector<VrnDspMenuTabControl> Children;
};

struct VrnDspMenuTabPage {
    const VrnDspMenuEntryStruct *Entry = nullptr;
    std::string Title; // "\." as "."; "\n" kept as typed
    std::vector<VrnDspMenuTabControl> Controls;
};

// What the model asks of the program; the defaults ask the real one (the
// action path, the command table's descriptions, the function registry).
class VrnDspMenuTabSource
{
  public:
    virtual ~VrnDspMenuTabSource() = default;
    virtual int RegisteredFunctionCount();
    // Asks an action for its kind and value (Arg->Query is set).
    virtual void Query(int ActionId, int *Kind, VrnDspActionArgStruct *Arg);
    virtual std::optional<std::string> Description(int ActionId);
    // The registered modelling function of that id, or null.
    virtual const VrnMdlrFuncTableStruct *Function(int ActionId);
};

// The pages of the tab named TabName; a top-level entry without entries
// below it (all of them left out) makes no page. With no modelling function registered
// the pages of built-in commands are still made (with a warning, once). Writes the resolved kind into each
// entry it asks about, so that the tool bars later run the right kind.
// Whether the controls hold anything a person can use (a grid counts by
// its children; separators do not).
bool VrnDspMenuControlsHaveTool(const std::vector<VrnDspMenuTabControl> &Controls);

std::vector<VrnDspMenuTabPage> VrnDspBuildMenuTabPages(VrnDspMenuEntryStruct *Root,
                                                       const std::string &TabName,
                                                       VrnDspMenuTabSource &Source);

// Whether a tab of that name shows an entry of that WindowType.
bool VrnDspMenuTabShowsEntry(const std::string &TabName, int WindowType);

// A function's Help without the stretches from "\'" to the next "\'".
std::string VrnDspMenuToolTipOfHelp(const char *Help);
// The entry reached from First through first children while the kind is one
// of those that have no icon of their own (Separator, Tab, Menu); null when
// the descent ends without an entry.
const VrnDspMenuEntryStruct *VrnDspMenuIconEntry(const VrnDspMenuEntryStruct *First);

#endif
