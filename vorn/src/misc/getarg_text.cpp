// Error and usage texts of the argument parser.
#include <errno.h> // program_invocation_short_name

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "misc.h"
#include "misc/getarg_ctrl.h"
#include "common/exception_guard.h"

namespace {

// The callers' buffers: error texts go into 1024 bytes or more, usage texts
// into 4096 bytes or more (see GAStringErrMsg and GAStringHowTo).
constexpr size_t kErrMsgLimit = 1000;
// Counts the terminating zero, so at most 4095 characters of usage text are kept.
constexpr size_t kHowToLimit = 4096;
// Longest usage line in characters, not counting the newline. It steers wrapping between options;
// an option is not split even when it is longer than this.
constexpr size_t kUsageWidth = 79;

// Limit includes the terminating zero and must be at least 1, since Limit - 1 is unsigned. With
// the error limit of 1000, a text of 1200 characters is cut to 999 plus the zero. Returning OutStr
// lets the result be used directly as a printf argument.
const char *CopyOut(const std::string &Text, char *OutStr, size_t Limit)
{
    size_t n = std::min(Text.size(), Limit - 1);
    std::memcpy(OutStr, Text.data(), n);
    OutStr[n] = '\0';
    return OutStr;
}

std::string Option(char Letter)
{
    return std::string("-") + Letter;
}

std::string DescribeError(int Error)
{
    const vorn::GALastError &last = vorn::GALastErrorDetails();
    // The stored details belong to the last failure on this thread only. When the caller asks
    // about another code, the letter, word and argument name would describe the wrong problem, so
    // the general sentence is used instead.
    bool known = last.Code == Error;
    switch (Error) {
    case GA_ERR_NO_ERROR:
        return "No error";
    case GA_ERR_UNKNOWN_OPTION:
        return known ? "Unknown option " + last.Word : "Unknown option";
    case GA_ERR_MISSING_ARG:
        return known ? "Option " + Option(last.Letter) + ": missing argument " + last.ArgName
                     : "Missing argument";
    case GA_ERR_WRONG_ARG_KIND:
        // The article depends on the kind name: "an integer" but "a real number". With the control
        // string n%-Size!d, the words "-n x" give: Option -n: argument Size must be an integer,
        // not "x".
        return known ? "Option " + Option(last.Letter) + ": argument " + last.ArgName + " must be " +
                           (last.Kind == vorn::GAArgKind::Int ? "an " : "a ") +
                           vorn::GAArgKindName(last.Kind) + ", not \"" + last.Word + "\""
                     : "Argument of the wrong kind";
    case GA_ERR_REPEATED_OPTION:
        return known ? "Option " + Option(last.Letter) + " given more than once"
                     : "Option given more than once";
    case GA_ERR_MISSING_OPTION:
        return known ? "Option " + Option(last.Letter) + " is required" : "Required option missing";
    case GA_ERR_BAD_CTRL_STR:
        return known ? "Malformed control string near \"" + last.Word + "\""
                     : "Malformed control string";
    default:
        return "Unknown argument error " + std::to_string(Error);
    }
}

std::string ArgText(const vorn::GAArgSpec &Arg)
{
    // The dots show that the argument takes a run of words: a list named File reads "File...", an
    // unnamed one "Word...".
    if (Arg.Kind == vorn::GAArgKind::TextList)
        return (Arg.Name.empty() ? std::string("Word") : Arg.Name) + "...";
    if (!Arg.Name.empty())
        return Arg.Name;
    switch (Arg.Kind) {
    case vorn::GAArgKind::Int: return "Int";
    case vorn::GAArgKind::Real:
    case vorn::GAArgKind::Float: return "Real";
    // Only Text gets here, because lists have already returned above.
    default: return "Text";
    }
}

// "[-F PlgnOpti PlgnFineNess]", "-d Name", "[-D RunDLLImmediate [Int]]".
std::string OptionUsage(const vorn::GAOptionSpec &Option)
{
    // The parameter hides the Option() helper in this function, so the dash is joined by hand.
    std::string text = std::string("-") + Option.Letter;
    for (const vorn::GAArgSpec &arg : Option.Args)
        text += " " + ArgText(arg);
    if (Option.HasOptionalNumber)
        text += " [" + ArgText(Option.OptionalNumber) + "]";
    return Option.Mandatory ? text : "[" + text + "]";
}

std::string Usage(const vorn::GACtrlSpec &Spec)
{
    std::string program = Spec.ProgramName;
    // A glibc global: the name the program was started with, without its directory.
    if (program.empty())
        program = program_invocation_short_name;
    std::string text = "Usage: " + program;
    // Column of the first option. For "Usage: prog" the text is 11 characters and indent is 12; a
    // continuation line gets 11 blanks and the blank before the item supplies the twelfth, so
    // options line up.
    const size_t indent = text.size() + 1;
    size_t lineStart = 0;
    char optionalLetter = 0;
    for (const vorn::GAOptionSpec &option : Spec.Options) {
        std::string item = OptionUsage(option);
        // Remembers the first optional flag as the example for the closing note; with only
        // mandatory flags the note is left out.
        if (optionalLetter == 0 && !option.Mandatory)
            optionalLetter = option.Letter;
        // The 1 is the blank before the item. With 60 characters on the line, an 18-character item
        // still fits (79) and a 19-character one moves to the next line. lineStart is set before
        // the padding is added, so the indent counts towards the width.
        if (text.size() - lineStart + 1 + item.size() > kUsageWidth) {
            text += "\n";
            lineStart = text.size();
            text += std::string(indent - 1, ' ');
        }
        text += " " + item;
    }
    text += "\n";
    if (optionalLetter != 0)
        text += "A flag written with a trailing '-' (as in -" + std::string(1, optionalLetter) +
                "-) is turned off.\n";
    return text;
}

} // namespace

extern "C" {

// OutStr must hold at least 1024 bytes; at most 1000 (with the terminating
// zero) are written.
const char *GAStringErrMsg(int Error, char *OutStr)
try {
    if (OutStr == nullptr)
        return nullptr;
    // The text is complete before CopyOut touches the buffer, so if building it throws, OutStr is
    // left as it was and the result is null.
    return CopyOut(DescribeError(Error), OutStr, kErrMsgLimit);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// OutStr must hold at least 4096 bytes; a longer usage text is cut there.
const char *GAStringHowTo(const char *CtrlStr, char *OutStr)
try {
    if (OutStr == nullptr)
        return nullptr;
    vorn::GACtrlSpec spec;
    std::string badPart;
    if (!vorn::ParseGACtrlStr(CtrlStr, spec, badPart)) {
        VornFatalErrorPrintf("GAStringHowTo: malformed control string near \"%s\"\n",
                             badPart.c_str());
        // The caller gets a readable text in the buffer as well as the report, if the fatal
        // handler returns.
        return CopyOut("Malformed control string near \"" + badPart + "\"\n", OutStr, kHowToLimit);
    }
    return CopyOut(Usage(spec), OutStr, kHowToLimit);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void GAPrintErrMsg(int Error)
try {
    // Unlike GAStringErrMsg, this prints the text uncut, as no caller's buffer is involved.
    std::fprintf(stderr, "%s\n", DescribeError(Error).c_str());
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void GAPrintHowTo(const char *CtrlStr)
try {
    vorn::GACtrlSpec spec;
    std::string badPart;
    if (vorn::ParseGACtrlStr(CtrlStr, spec, badPart))
        std::fputs(Usage(spec).c_str(), stderr);
    else
        VornFatalErrorPrintf("GAPrintHowTo: malformed control string near \"%s\"\n",
                             badPart.c_str());
} catch (...) {
    // Exceptions stop here because C callers cannot handle them; the function then returns
    // normally.
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
