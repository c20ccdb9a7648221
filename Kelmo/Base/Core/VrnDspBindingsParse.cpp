// Filling the key and gesture tables from the configuration lists.
#include <string>

#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspUtf8.h"
#include "misc.h"

namespace
{

// Commands are kept by name and turned into ids only when the table is filled, because the ids
// come from the installed command table.
struct BuiltinBinding {
    const char *KeyText;
    int WindowType;
    const char *Command;
};

// In force when the configuration has no `KeyMouseBinding`. Caps Lock is
// written "F-CpLk": without "F-" the text would name the letter c.
constexpr BuiltinBinding kBuiltinBindings[] = {
    {"M-R", kVrnDspWindowOpenGL, "VRN_DSP_SCENE_TRANSLATION"},
    {"M-L", kVrnDspWindowOpenGL, "VRN_DSP_SCENE_ROTATION_XY"},
    {"TM-L", kVrnDspWindowOpenGL, "VRN_DSP_SCENE_ROTATION_Z"},
    {"TM-R", kVrnDspWindowOpenGL, "VRN_DSP_SCENE_ROT_AROUND_OBJ"},
    {"M-M", kVrnDspWindowOpenGL, "VRN_DSP_SCENE_SCALING"},
    {"M-DL", kVrnDspWindowOpenGL, "VRN_DSP_OBJECT_POPUP_MENU"},
    {"F-CpLk", kVrnDspWindowOpenGL, "VRN_DSP_MOUSE_SENS_MODE"},
    {"C-v", kVrnDspWindowOpenGL, "VRN_DSP_NEW_CAMERA_CRNT_VIEW"},
    {"M-DR", kVrnDspWindowHierarchy, "VRN_DSP_OBJECT_OPTION_PANEL"},
    {"d", kVrnDspWindowHierarchy, "VRN_DSP_OBJECT_DELETE"},
    {"r", kVrnDspWindowHierarchy, "VRN_DSP_OBJECT_OGL_PANEL"},
    {"m", kVrnDspWindowHierarchy, "VRN_DSP_OBJECT_POPUP_MENU"},
    {"o", kVrnDspWindowHierarchy, "VRN_DSP_OBJECT_OPTION_PANEL"},
    {"c", kVrnDspWindowHierarchy, "VRN_DSP_OBJECT_DUPLICATE"},
};

void LogError(const std::string &Message)
{
    KelmoLogPrintMsg(Message.c_str(), kKelmoLogError);
}

// Writes one cell: the row is the key code, the column joins the modifier bits with the window
// bits. A key without modifiers lands in column 0x40 for HIERARCHY and in column 0 for OPENGL. A
// text that cannot be parsed changes nothing, and a later binding of the same cell replaces the
// earlier one. An unknown window type would fall into the OPENGL columns, so callers pass only
// known types.
void BindKeyText(VrnDspKeyBindingTable &Table, const char *KeyText, int WindowType, int ActionId)
{
    std::optional<VrnDspKeyTextCode> code = VrnDspParseKeyText(KeyText);
    if (!code)
        return;
    Table.Set(code->KeyCode, code->Modifiers | VrnDspWindowColumnBits(WindowType).value_or(0),
              ActionId);
}

void BindBuiltins(VrnDspKeyBindingTable &Table)
{
    // A command missing from the table resolves to -1, which is also the unbound value, so its
    // cell simply stays unbound.
    for (const BuiltinBinding &binding : kBuiltinBindings)
        BindKeyText(Table, binding.KeyText, binding.WindowType,
                    VrnDspConfigGetActionId(binding.Command, ""));
}

// List is a flat, null-terminated run of triplets and must not be null: entries 0 to 2 are the
// first binding, 3 to 5 the second. An unknown window or action skips one triplet, while an
// incomplete triplet ends the reading; bindings already made stay.
void BindConfiguredKeys(VrnDspKeyBindingTable &Table, char **List)
{
    for (size_t i = 0; List[i] != nullptr; i += 3) {
        const char *keyText = List[i];
        const char *windowName = List[i + 1];
        // The third entry is read only when the second is there; otherwise the read would go past
        // the terminating null.
        const char *actionName = windowName != nullptr ? List[i + 2] : nullptr;
        if (windowName == nullptr || actionName == nullptr) {
            LogError(VrnDspFormatText("Configuration: incomplete key binding line: \"%s\".\n",
                                      keyText));
            return;
        }
        std::optional<int> windowType = VrnDspWindowTypeOfName(windowName);
        if (!windowType) {
            LogError(VrnDspFormatText("Configuration: invalid window type: \"%s\".\n", windowName));
            continue;
        }
        // A key of an absent plug-in's function has nothing to run.
        if (VrnDspConfigNamesAbsentFunction(actionName))
            continue;
        // Has to follow the absent-function test: such a name has no id either and would be logged
        // as an error here.
        const int actionId = VrnDspConfigGetActionId(actionName, "");
        if (actionId == kVrnDspUnboundAction) {
            LogError(
                VrnDspFormatText("Configuration: undefined action \"%s\" to bind.\n", actionName));
            continue;
        }
        BindKeyText(Table, keyText, *windowType, actionId);
    }
}

} // namespace

void VrnDspConfigParseKeyMouseBinding()
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    if (config == nullptr)
        return;
    VrnDspKeyBindingTable &table = config->KeyTable();
    // Cleared before either source is read, so a repeated parse keeps no binding of the previous
    // configuration.
    table.Clear();
    char **list = VrnDspConfigMain().KeyMouseBinding;
    if (list == nullptr)
        BindBuiltins(table);
    else
        BindConfiguredKeys(table, list);
}

void VrnDspConfigParseGestureBinding()
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    if (config == nullptr)
        return;
    VrnDspGestureTable &gestures = config->GestureTable();
    gestures.Clear();
    char **list = VrnDspConfigMain().GestureBinding;
    // The list holds pairs of gesture and action. There are no built-in gestures: a null list
    // leaves the table empty.
    for (size_t i = 0; list != nullptr && list[i] != nullptr; i += 2) {
        const char *gesture = list[i];
        const char *actionName = list[i + 1];
        if (actionName == nullptr) {
            LogError(VrnDspFormatText(
                "Configuration: incomplete mouse gesture binding line: \"%s\".\n", gesture));
            return;
        }
        if (VrnDspConfigNamesAbsentFunction(actionName))
            continue;
        const int actionId = VrnDspConfigGetActionId(actionName, "");
        if (actionId == kVrnDspUnboundAction) {
            LogError(VrnDspFormatText(
                "Configuration: undefined action \"%s\" to bind to gesture \"%s\".\n", actionName,
                gesture));
            continue;
        }
        // Add fails once all 1000 entries are taken. No later gesture could fit, so the parse
        // stops after one message and keeps those already added.
        if (!gestures.Add(VrnDspUtf8ToWide(gesture), actionId)) {
            LogError(VrnDspFormatText(
                "Configuration: maximum number of supported gestures (%d) exceeded.\n",
                VrnDspGestureTable::kCapacity));
            return;
        }
    }
}

// Searches the configuration list itself and not the key table, so the key text comes back as it
// was written. Built-in bindings are therefore not found, and a triplet that the parse skipped
// still can be.
std::optional<VrnDspKeyBindingLine> VrnDspConfigFindKeyBinding(const char *ActionName,
                                                               int WindowType)
{
    char **list = VrnDspConfigMain().KeyMouseBinding;
    if (list == nullptr || ActionName == nullptr)
        return std::nullopt;
    const char *windowName = VrnDspWindowTypeName(WindowType);
    // kVrnDspAnyWindow has no name, so past this test a null windowName means that the window is
    // not compared. Other numbers without a name end here.
    if (WindowType != kVrnDspAnyWindow && windowName == nullptr)
        return std::nullopt;
    // The tests run left to right and stop at the first null, so an incomplete last triplet ends
    // the search without a read past the end.
    for (size_t i = 0; list[i] != nullptr && list[i + 1] != nullptr && list[i + 2] != nullptr;
         i += 3) {
        if (VornStrICmp(list[i + 2], ActionName) != 0)
            continue;
        if (windowName != nullptr && VornStrICmp(list[i + 1], windowName) != 0)
            continue;
        return VrnDspKeyBindingLine{list[i], list[i + 1], list[i + 2]};
    }
    return std::nullopt;
}
