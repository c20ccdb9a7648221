// The binding tables, window types and the action name <-> id translation.
#include "VrnDspBindings.h"

#include <algorithm>
#include <cstring>

#include "VrnDspFormat.h"
#include "VrnDspFrameServices.h"
#include "VrnDspLog.h"
#include "misc.h"

namespace
{

// One row ties a window type to its name and its column bits. The three look-ups below all read
// these rows, so a new type needs just a row here.
struct WindowTypeRow {
    int Type;
    const char *Name;
    int ColumnBits;
};

// OPENGL has no column bits of its own; the other types have one distinct bit each.
constexpr WindowTypeRow kWindowTypes[] = {
    {kVrnDspWindowHierarchy, "HIERARCHY", 0x40}, {kVrnDspWindowOpenGL, "OPENGL", 0},
    {kVrnDspWindowText, "TXT", 0x20},            {kVrnDspWindowAnimation, "ANIMAN", 0x80},
    {kVrnDspWindowAntNest, "ANTNEST", 0x10},
};

const WindowTypeRow *FindWindowType(int Type)
{
    for (const WindowTypeRow &row : kWindowTypes)
        if (row.Type == Type)
            return &row;
    return nullptr;
}

} // namespace

const char *VrnDspWindowTypeName(int WindowType)
{
    const WindowTypeRow *row = FindWindowType(WindowType);
    return row != nullptr ? row->Name : nullptr;
}

std::optional<int> VrnDspWindowTypeOfName(const char *Name)
{
    if (Name == nullptr)
        return std::nullopt;
    for (const WindowTypeRow &row : kWindowTypes)
        if (VornStrICmp(Name, row.Name) == 0)
            return row.Type;
    return std::nullopt;
}

// The result is optional because 0 is a real answer, the one for OPENGL; an unknown type gives no
// value instead.
std::optional<int> VrnDspWindowColumnBits(int WindowType)
{
    const WindowTypeRow *row = FindWindowType(WindowType);
    return row != nullptr ? std::optional<int>(row->ColumnBits) : std::nullopt;
}

void VrnDspKeyBindingTable::Clear()
{
    std::fill(Cells.begin(), Cells.end(), kVrnDspUnboundAction);
}

// A key or column out of range reads the same as an unbound cell, so callers need not test the
// range first.
int32_t VrnDspKeyBindingTable::Get(int KeyCode, int Column) const
{
    if (KeyCode < 0 || KeyCode >= kRows || Column < 0 || Column >= kColumns)
        return kVrnDspUnboundAction;
    // Cells are stored key by key: key 2 in column 1 is cell 2 * kColumns + 1. Get and Set must
    // use the same formula.
    return Cells[static_cast<size_t>(KeyCode) * kColumns + Column];
}

void VrnDspKeyBindingTable::Set(int KeyCode, int Column, int32_t ActionId)
{
    if (KeyCode < 0 || KeyCode >= kRows || Column < 0 || Column >= kColumns)
        return;
    Cells[static_cast<size_t>(KeyCode) * kColumns + Column] = ActionId;
}

// An empty name marks a free entry, so resetting every entry empties the table.
void VrnDspGestureTable::Clear()
{
    for (Entry &entry : Entries)
        entry = Entry{};
}

// Takes the first free entry and returns false when none is left. Names are not compared, so a
// name added twice occupies two entries and Find returns the action of the first.
bool VrnDspGestureTable::Add(const std::wstring &Name, int ActionId)
{
    for (Entry &entry : Entries) {
        if (entry.Name.empty()) {
            entry.Name = Name;
            entry.ActionId = ActionId;
            return true;
        }
    }
    return false;
}

int VrnDspGestureTable::Find(const std::wstring &Name) const
{
    for (const Entry &entry : Entries) {
        // Add fills the table from the front and Clear empties it whole, so no used entry lies
        // behind the first free one. Used relies on the same order.
        if (entry.Name.empty())
            break;
        if (entry.Name == Name)
            return entry.ActionId;
    }
    return kVrnDspUnboundAction;
}

std::vector<VrnDspGestureTable::Entry> VrnDspGestureTable::Used() const
{
    std::vector<Entry> used;
    for (const Entry &entry : Entries) {
        if (entry.Name.empty())
            break;
        used.push_back(entry);
    }
    return used;
}

namespace
{

// The command table comes first, so its entry wins over a registry function of the same name.
// Nothing is logged here, which lets VrnDspConfigNamesAbsentFunction ask quietly. Name must not be
// null; both callers test that before.
int FindActionId(const char *Name)
{
    for (const VrnDspActionStruct &row : VrnDspGetCommandTable())
        if (row.Name == Name)
            return row.Id;
    if (VrnDspMdlrFunctionRegistry *registry = VrnDspGetMdlrFunctionRegistry())
        if (const VrnDspMdlrFunctionInfo *function = registry->FindByStrId(Name))
            return function->Id;
    return kVrnDspUnboundAction;
}

} // namespace

bool VrnDspConfigNamesAbsentFunction(const char *Name)
{
    static constexpr const char kFunctionPrefix[] = "VRN_MDLR_";
    // sizeof counts the closing zero, hence the -1: nine characters are compared. The bare prefix
    // with nothing behind it gives false.
    return Name != nullptr && std::strncmp(Name, kFunctionPrefix, sizeof kFunctionPrefix - 1) == 0 &&
           Name[sizeof kFunctionPrefix - 1] != '\0' && FindActionId(Name) == kVrnDspUnboundAction;
}

// Context serves only to tell the reader of the log where the name came from. Both failures, an
// empty name and an unknown one, log their own message and return kVrnDspUnboundAction.
int VrnDspConfigGetActionId(const char *Name, const char *Context)
{
    const char *context = Context != nullptr ? Context : "";
    if (Name == nullptr || *Name == '\0') {
        std::string message = VrnDspFormatText(
            "Configuration: invalid/zero length action detected in config file (%s).\n", context);
        KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
        return kVrnDspUnboundAction;
    }
    if (const int id = FindActionId(Name); id != kVrnDspUnboundAction)
        return id;
    std::string message =
        VrnDspFormatText("Configuration: illegal command \"%s\" (%s).\n", Name, context);
    KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
    return kVrnDspUnboundAction;
}

// The reverse of the name look-up, with the same order of sources. It returns a copy because a
// registry function has no row of its own; one is built from its name, id and description.
std::optional<VrnDspActionStruct> VrnDspConfigGetActionName(int Id)
{
    for (const VrnDspActionStruct &row : VrnDspGetCommandTable())
        if (row.Id == Id)
            return row;
    if (VrnDspMdlrFunctionRegistry *registry = VrnDspGetMdlrFunctionRegistry()) {
        if (const VrnDspMdlrFunctionInfo *function = registry->FindById(Id)) {
            VrnDspActionStruct row;
            row.Name = function->StrId;
            row.Id = function->Id;
            row.Description = function->Description;
            return row;
        }
    }
    return std::nullopt;
}

std::optional<std::string> VrnDspConfigGetActionDescription(int Id)
{
    std::optional<VrnDspActionStruct> row = VrnDspConfigGetActionName(Id);
    if (!row)
        return std::nullopt;
    return row->Description;
}

const VrnDspActionStruct *VrnDspFindRunnableCommand(int Id)
{
    // A row with the right id that is not runnable does not end the search; a later one may still
    // match.
    for (const VrnDspActionStruct &row : VrnDspGetCommandTable())
        if (row.Id == Id && row.IsRunnable())
            return &row;
    return nullptr;
}

// Needs the frame services as well as a runnable row in the command table. Functions from the
// registry do not count as built in.
bool VrnDspConfigIsBuiltinAction(int Id)
{
    return VrnDspGetFrameServices() != nullptr && VrnDspFindRunnableCommand(Id) != nullptr;
}

// Shortens the window name to its letters at positions 0, 4 and 5: "OPENGL" with the key text "F5"
// gives " [OGL:F5]". A shorter name repeats its last letter, so "TXT" gives "TTT", and an empty
// one gives three blanks.
std::string VrnDspKeyBindingSuffix(const VrnDspKeyBindingLine &Binding)
{
    const std::string &word = Binding.WindowName;
    const auto letter = [&word](size_t Index) {
        if (word.empty())
            return ' ';
        return Index < word.size() ? word[Index] : word.back();
    };
    return VrnDspFormatText(" [%c%c%c:%s]", letter(0), letter(4), letter(5),
                            Binding.KeyText.c_str());
}
