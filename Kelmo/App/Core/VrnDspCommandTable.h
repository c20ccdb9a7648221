// The command table: the program's 161 built-in operations with their
// names, ids, the kind of value they take and the one-line description shown
// when they run. A row has a plain handler, a value handler, or only a name
// (the windows that receive its binding act on it themselves). The parts of
// the program that own a handler install it by id; the table handed to the
// base services' runner takes what is installed, and a handler row whose
// handler is not installed reports that it is not available.
#ifndef VRN_DSP_COMMAND_TABLE_H
#define VRN_DSP_COMMAND_TABLE_H

#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "VrnMdlrDefs.h"

inline constexpr size_t kVrnDspCommandCount = 162;

enum VrnDspCommandHandlerKind : int {
    kVrnDspCommandNameOnly = 0,
    kVrnDspCommandPlain = 1,
    kVrnDspCommandValue = 2
};

struct VrnDspCommandRow {
    const char *Name; // "VRN_DSP_..."
    int Id;           // 101 to 311
    int ArgKind;      // 0 plain, 3 radio box, 4 selection
    VrnDspCommandHandlerKind HandlerKind;
    const char *Description;
};

std::span<const VrnDspCommandRow> VrnDspCommandRows();
// The row of an id, or null.
const VrnDspCommandRow *VrnDspFindCommandRow(int Id);

// A plain command's handler, and a value handler: asked for its value or
// choices when Arg->Query is set (filling Arg->Value), else applying the
// value in Arg->Value. A selection answers a query with a pointer, in the
// first bytes of Value, to a null-ended array of wide strings (the current
// choice first) that stays valid until the menu tab has read it.
using VrnDspCommandHandler = std::function<void()>;
using VrnDspCommandValueHandler = std::function<void(VrnDspActionArgStruct *Arg)>;
// Installs a handler of a row of that kind (false, nothing installed, for
// another id). The table must be installed again to take it.
bool VrnDspSetCommandHandler(int Id, VrnDspCommandHandler Handler);
bool VrnDspSetCommandValueHandler(int Id, VrnDspCommandValueHandler Handler);
// Drops every installed handler.
void VrnDspClearCommandHandlers();
// The installed value handler of an id, or null.
const VrnDspCommandValueHandler *VrnDspFindCommandValueHandler(int Id);

// Hands the 161 rows with the installed handlers to the base services
// (VrnDspSetCommandTable). A value row's text value is read by its kind into
// a value record for its handler.
void VrnDspInstallCommandTable();

// A value record's value as text, and back, by entry kind: 2 "0"/"1", 3 and
// 6 an integer, 4 and 5 the wide string in UTF-8 (cut at 511 characters), 7 a
// real, 8 three reals separated by blanks.
std::string VrnDspActionValueText(int Kind, const VrnDspActionArgStruct &Arg);
void VrnDspActionValueFromText(int Kind, const char *Text, VrnDspActionArgStruct &Arg);
// The text of a kind 4 or 5 value (UTF-16 in the record, at most 511 units,
// always ended); writing never runs past the record nor splits a pair.
std::wstring VrnDspActionValueString(const VrnDspActionArgStruct &Arg);
void VrnDspSetActionValueString(VrnDspActionArgStruct &Arg, const std::wstring &Text);

#endif
