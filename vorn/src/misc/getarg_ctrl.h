// The control string of GAGetArgs, parsed once into option records that the
// argument parser and the usage text both read. Internal to the misc family.
//
//   [ProgramName] { Letter [%- | !-] { [Names] !Conv } [ [Name] %Opt ] }
//
// Letter is one character; "%-" marks an optional flag (the default), "!-" a
// flag that must be given. Conv is s (char *), d (int), F (double), f (float)
// or *s (all following words: int count, char ** array). A trailing %d or %F
// is an optional number taken only when the next word is one. Names are the
// texts shown in messages and the usage line, separated by '|' for several
// arguments; text in double quotes is taken literally.
#ifndef VORN_MISC_GETARG_CTRL_H
#define VORN_MISC_GETARG_CTRL_H

#include <string>
#include <vector>

namespace vorn {

enum class GAArgKind { Text, Int, Real, Float, TextList };

struct GAArgSpec {
    GAArgKind Kind;
    std::string Name; // empty when the control string gives none
};

struct GAOptionSpec {
    char Letter = 0;
    bool Mandatory = false;
    std::vector<GAArgSpec> Args;
    bool HasOptionalNumber = false;
    GAArgSpec OptionalNumber{GAArgKind::Int, std::string()};
};

struct GACtrlSpec {
    std::string ProgramName; // empty when the control string starts with an option
    std::vector<GAOptionSpec> Options;
};

// False on a malformed control string; BadPart then holds the offending word.
bool ParseGACtrlStr(const char *CtrlStr, GACtrlSpec &Spec, std::string &BadPart);

// What the last GAGetArgs call on this thread found wrong, for GAStringErrMsg.
struct GALastError {
    int Code = 0;
    char Letter = 0;
    std::string Word;    // the command-line word or control-string part at fault
    std::string ArgName; // the argument's name, or "#<n>" when unnamed
    GAArgKind Kind = GAArgKind::Text;
};

GALastError &GALastErrorDetails();

// "integer", "real number" ... for messages and the usage line.
const char *GAArgKindName(GAArgKind Kind);

} // namespace vorn

#endif
