/*
 * Keeps installed handlers in two maps by command id and turns the command rows into the action
 * table for the base services. The setters accept a handler only when the id's row is of the
 * matching kind. Installing the table copies plain handlers into their actions, while a value
 * action looks its handler up when it runs; a later change to a plain handler thus needs another
 * install. The remaining functions convert a value record to text and back, using the same C++
 * type for a kind in both directions.
 */
#include "VrnDspCommandTable.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <vector>

#include "VrnDspBindingsHost.h"
#include "VrnDspLog.h"
#include "VrnDspUtf8.h"

namespace
{

// A static inside the function is built on first use, so handlers can be installed even during the
// start-up of other static objects.
std::map<int, VrnDspCommandHandler> &PlainHandlers()
{
    static std::map<int, VrnDspCommandHandler> handlers;
    return handlers;
}

std::map<int, VrnDspCommandValueHandler> &ValueHandlers()
{
    static std::map<int, VrnDspCommandValueHandler> handlers;
    return handlers;
}

constexpr size_t kMaxUnits = VRN_DSP_ACTION_MAX_TEXT;
// The text units and their end mark fill the record exactly, which lets the string functions copy
// the whole array in one go.
static_assert((kMaxUnits + 1) * sizeof(char16_t) == VRN_DSP_ACTION_VALUE_SIZE);

// Copying bytes avoids any alignment demand on Arg.Value. T must be trivially copyable and the
// same type that was written.
template <typename T>
T ReadValue(const VrnDspActionArgStruct &Arg)
{
    T value;
    std::memcpy(&value, Arg.Value, sizeof(T));
    return value;
}

template <typename T>
void WriteValue(VrnDspActionArgStruct &Arg, const T &Value)
{
    static_assert(sizeof(T) <= VRN_DSP_ACTION_VALUE_SIZE);
    std::memcpy(Arg.Value, &Value, sizeof(T));
}

} // namespace

const VrnDspCommandRow *VrnDspFindCommandRow(int Id)
{
    for (const VrnDspCommandRow &row : VrnDspCommandRows())
        if (row.Id == Id)
            return &row;
    return nullptr;
}

bool VrnDspSetCommandHandler(int Id, VrnDspCommandHandler Handler)
{
    const VrnDspCommandRow *row = VrnDspFindCommandRow(Id);
    if (row == nullptr || row->HandlerKind != kVrnDspCommandPlain)
        return false;
    PlainHandlers()[Id] = std::move(Handler);
    return true;
}

bool VrnDspSetCommandValueHandler(int Id, VrnDspCommandValueHandler Handler)
{
    const VrnDspCommandRow *row = VrnDspFindCommandRow(Id);
    if (row == nullptr || row->HandlerKind != kVrnDspCommandValue)
        return false;
    ValueHandlers()[Id] = std::move(Handler);
    return true;
}

// Plain actions already handed over keep their own copies and go on working; value actions find
// nothing from now on and report that they are not available.
void VrnDspClearCommandHandlers()
{
    PlainHandlers().clear();
    ValueHandlers().clear();
}

const VrnDspCommandValueHandler *VrnDspFindCommandValueHandler(int Id)
{
    auto found = ValueHandlers().find(Id);
    // An empty function counts as not installed. The pointer leads into the map: adding other ids
    // leaves it valid, clearing the handlers does not.
    return found != ValueHandlers().end() && found->second ? &found->second : nullptr;
}

void VrnDspInstallCommandTable()
{
    std::vector<VrnDspActionStruct> table;
    table.reserve(kVrnDspCommandCount);
    for (const VrnDspCommandRow &row : VrnDspCommandRows()) {
        VrnDspActionStruct action;
        action.Name = row.Name;
        action.Id = row.Id;
        action.ArgumentKind = row.ArgKind;
        action.Description = row.Description;
        const std::string name = row.Name;
        if (row.HandlerKind == kVrnDspCommandPlain) {
            auto found = PlainHandlers().find(row.Id);
            if (found != PlainHandlers().end() && found->second)
                action.Handler = found->second;
            else
                action.Handler = [name] { KelmoLogErrPrintf("%s: not available yet.\n", name.c_str()); };
        } else if (row.HandlerKind == kVrnDspCommandValue) {
            const int id = row.Id;
            const int kind = row.ArgKind;
            // Id, kind and name are captured by value because the action outlives this loop.
            action.ValueHandler = [id, kind, name](const char *Text) {
                const VrnDspCommandValueHandler *handler = VrnDspFindCommandValueHandler(id);
                if (handler == nullptr) {
                    KelmoLogErrPrintf("%s: not available yet.\n", name.c_str());
                    return;
                }
                // The record starts zeroed, so a kind that the conversion does not know reaches
                // the handler as zero bytes.
                VrnDspActionArgStruct arg{};
                arg.Query = false;
                VrnDspActionValueFromText(kind, Text, arg);
                (*handler)(&arg);
            };
        }
        table.push_back(std::move(action));
    }
    VrnDspSetCommandTable(std::move(table));
}

std::wstring VrnDspActionValueString(const VrnDspActionArgStruct &Arg)
{
    char16_t units[kMaxUnits + 1];
    std::memcpy(units, Arg.Value, sizeof(units));
    // The forced end mark stops unended text and also makes reading units[i + 1] below stay inside
    // the array.
    units[kMaxUnits] = u'\0';
    std::wstring text;
    for (size_t i = 0; i < kMaxUnits && units[i] != u'\0'; i++) {
        const char32_t unit = units[i];
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && units[i + 1] >= 0xDC00 &&
                          units[i + 1] < 0xE000;
        if (pair) {
            // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
            // lone surrogate is passed on as it is.
            text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            i++;
        } else {
            text += static_cast<wchar_t>(unit);
        }
    }
    return text;
}

void VrnDspSetActionValueString(VrnDspActionArgStruct &Arg, const std::wstring &Text)
{
    char16_t units[kMaxUnits + 1] = {};
    size_t used = 0;
    for (wchar_t c : Text) {
        const char32_t code = static_cast<char32_t>(c);
        const size_t needed = code >= 0x10000 ? 2 : 1;
        if (used + needed > kMaxUnits)
            break; // never a half of a pair
        if (needed == 2) {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D
            // and lower ten bits 0x200 give 0xDE00.
            units[used++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units[used++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units[used++] = static_cast<char16_t>(code);
        }
    }
    // Copies the zeros behind the text too, so nothing of a longer earlier value remains and the
    // end mark is in place.
    std::memcpy(Arg.Value, units, sizeof(units));
}

std::string VrnDspActionValueText(int Kind, const VrnDspActionArgStruct &Arg)
{
    char buffer[128];
    switch (Kind) {
    case VRN_MDLR_MENU_CHECKBOX:
        return ReadValue<bool>(Arg) ? "1" : "0";
    case VRN_MDLR_MENU_RADIOBOX:
    case VRN_MDLR_MENU_INTEGER:
        return std::to_string(ReadValue<int32_t>(Arg));
    case VRN_MDLR_MENU_SELECTION:
    case VRN_MDLR_MENU_TEXT:
        return VrnDspWideToUtf8(VrnDspActionValueString(Arg));
    case VRN_MDLR_MENU_REAL:
        std::snprintf(buffer, sizeof(buffer), "%.17g", ReadValue<double>(Arg));
        return buffer;
    case VRN_MDLR_MENU_VECTOR: {
        const auto v = ReadValue<std::array<double, 3>>(Arg);
        // A double takes at most 24 characters in this form, so three with blanks and the end mark
        // need 75 of the 128 bytes.
        std::snprintf(buffer, sizeof(buffer), "%.17g %.17g %.17g", v[0], v[1], v[2]);
        return buffer;
    }
    default:
        return std::string();
    }
}

void VrnDspActionValueFromText(int Kind, const char *Text, VrnDspActionArgStruct &Arg)
{
    // Null is read as empty text, which gives false, 0, 0.0 or an empty string according to the
    // kind.
    const char *text = Text != nullptr ? Text : "";
    switch (Kind) {
    case VRN_MDLR_MENU_CHECKBOX:
        // The comparison makes this a bool, the type that VrnDspActionValueText reads for a check
        // box.
        WriteValue(Arg, std::atoi(text) != 0);
        break;
    case VRN_MDLR_MENU_RADIOBOX:
    case VRN_MDLR_MENU_INTEGER:
        WriteValue(Arg, static_cast<int32_t>(std::atoi(text)));
        break;
    case VRN_MDLR_MENU_SELECTION:
    case VRN_MDLR_MENU_TEXT:
        VrnDspSetActionValueString(Arg, VrnDspUtf8ToWide(text));
        break;
    case VRN_MDLR_MENU_REAL:
        WriteValue(Arg, std::strtod(text, nullptr));
        break;
    case VRN_MDLR_MENU_VECTOR: {
        std::array<double, 3> v{};
        char *end = const_cast<char *>(text);
        for (double &c : v)
            c = std::strtod(end, &end);
        WriteValue(Arg, v);
        break;
    }
    default:
        break;
    }
}
