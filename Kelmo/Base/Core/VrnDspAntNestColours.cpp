/*
 * Fills the editor's colour table from the configuration's flat list of name and value strings.
 * The list is walked in pairs; each name is turned into a slot index and each value into three
 * components scaled to 0 to 1. A pair that does not read is logged and passed over, so its slot
 * and those not named keep what the caller put there.
 */
#include "VrnDspAntNestColours.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspScanIntegers.h"
#include "misc.h"

namespace
{

// The position in this array is the slot number used to index the colour table, so reordering the
// names would move colours to other slots.
constexpr const char *kSlotNames[kVrnDspAntNestColourCount] = {
    "AN_COMP_TITLE_COLOR",       "AN_COMP_RECT_COLOR",       "AN_COMP_TEXT_COLOR",
    "AN_COMP_HIGHLIGHT1_COLOR",  "AN_COMP_HIGHLIGHT2_COLOR", "AN_COMP_HIGHLIGHT3_COLOR",
    "AN_COMP_HIGHLIGHT4_COLOR",  "AN_COMP_THUMB_VALUE_COLOR", "AN_COMP_VEC_SLIDER_COLOR",
    "AN_COMP_INT_COLOR",         "AN_COMP_REAL_COLOR",       "AN_COMP_CB_COLOR",
    "AN_COMP_FILE_COLOR",        "AN_COMP_FONT_COLOR",       "AN_COMP_STRING_COLOR",
    "AN_COMP_UNISTRING_COLOR",   "AN_COMP_SELECTION_COLOR",  "AN_COMP_OBJ_SELECTION_COLOR",
    "AN_COMP_VEC_COLOR",
};

constexpr const char *kValuePrefix = "RGB:";
constexpr double kFullComponent = 255.0;

int SlotOfName(const char *Name)
{
    for (int slot = 0; slot < kVrnDspAntNestColourCount; slot++)
        if (VornStrICmp(Name, kSlotNames[slot]) == 0)
            return slot;
    return -1;
}

void ReportInvalid(const char *Name)
{
    std::string message =
        VrnDspFormatText("Configuration: invalid AntNest color - name \"%s\".\n", Name);
    KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
}

// Components outside 0-255 are taken at the nearest end, so every slot stays
// within 0 to 1.
double Component(int Value)
{
    // For example 51 gives 0.2, 300 gives 1 and -5 gives 0.
    return std::clamp(Value, 0, 255) / kFullComponent;
}

} // namespace

const char *VrnDspAntNestColourName(int Slot)
{
    return Slot >= 0 && Slot < kVrnDspAntNestColourCount ? kSlotNames[Slot] : nullptr;
}

void VrnDspConfigReadAntNestColours(VrnDspAntNestColourTable &Slots)
{
    char **list = VrnDspConfigMain().ANColorBinding;
    if (list == nullptr) {
        KelmoLogPrintMsg("Configuration: failed to fetch Ant window colors\n", kKelmoLogError);
        return;
    }
    // The list ends with a null where a name would stand.
    for (size_t i = 0; list[i] != nullptr; i += 2) {
        const char *name = list[i];
        const char *value = list[i + 1];
        // This null is the end of the list, so stepping on by two would read past it; hence the
        // return, where other bad pairs just continue.
        if (value == nullptr) {
            ReportInvalid(name);
            return;
        }
        int rgb[3];
        const int slot = SlotOfName(name);
        const bool hasPrefix = std::strncmp(value, kValuePrefix, std::strlen(kValuePrefix)) == 0;
        // The order matters: the scan starts behind the prefix, which is a valid position only
        // once the prefix has been found. The numbers in rgb are used only if exactly three were
        // read, as from "RGB:51 0 255".
        if (slot < 0 || !hasPrefix ||
            VrnDspScanIntegers(value + std::strlen(kValuePrefix), ' ', 3, rgb) != 3) {
            ReportInvalid(name);
            continue;
        }
        Slots[slot] = VrnDspAntNestColour{Component(rgb[0]), Component(rgb[1]), Component(rgb[2])};
    }
}
