// PRINTF: the control string's directives take the list's members in order.
// Each directive is checked against the value it will format before it
// reaches snprintf; the text grows as needed.
#include "VornObjectPrintf.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "VornFormatCheck.h"
#include "VornInterpErrors.h"
#include "VornPrintValue.h"

namespace {

// These letters end a directive, which does not mean that each is accepted as one: F stops the
// scan but has a use only behind v, p, P or D, so a plain %F gets the unknown-control message.
constexpr const char *kConversionLetters = "DEFGPXcdefgiopsuvx";
// At most this many characters of a directive before its letter.
constexpr size_t kMaxDirectiveBody = 10;

const char *const kErrNotEnough = "PRINTF: Not enough objects for printf.";
const char *const kErrNumber = "PRINTF: Number expected.";
const char *const kErrString = "PRINTF: String expected.";
const char *const kErrPoint = "PRINTF: Vector or (Ctl) Point expected.";
const char *const kErrPlane = "PRINTF: Plane expected.";
const char *const kErrFloatCmd = "PRINTF: Floaing point number command expected.";
const char *const kErrUnknown = "PRINTF: Unknown % control to print command.";

// Truncated toward zero, clamped into int's range so the conversion is defined.
int TruncatedInt(double Value)
{
    // NaN needs its own answer, as fmin and fmax would pass over it and give a limit of int.
    // Otherwise -3.9 gives -3, and 1e12 gives 2147483647 with a 32-bit int.
    if (std::isnan(Value))
        return 0;
    return static_cast<int>(std::fmax(std::fmin(std::trunc(Value), INT_MAX), INT_MIN));
}

void WriteInterpText(const std::string &Text)
{
    if (Text.empty())
        return;
    // The log gets its copy first, and only while logging is on and there is a log file; the
    // output call follows either way.
    if (VornInterpLoggingOn() && VornInterpGetLogFile() != nullptr)
        std::fputs(Text.c_str(), VornInterpGetLogFile());
    VrnDspPrintInterpOutput(Text.c_str());
}

class Formatter
{
  public:
    Formatter(const char *Control, const VPObjectStruct *List) : control_(Control), list_(List) {}

    // Copies plain characters, resolves backslash pairs and hands each % to Directive. Out is set
    // only when the whole control string succeeded. Members left over at the end are ignored.
    bool Run(std::string *Out, std::string *Error)
    {
        size_t pos = 0;
        const size_t length = std::strlen(control_);
        while (pos < length) {
            char ch = control_[pos];
            if (ch == '\\') {
                char next = pos + 1 < length ? control_[pos + 1] : '\0';
                // A literal percent is written as \% because %% is not an escape here. Pairs other
                // than these three add nothing, and a backslash at the very end is skipped alone.
                if (next == '%')
                    text_ += '%';
                else if (next == 'n')
                    text_ += '\n';
                else if (next == 't')
                    text_ += '\t';
                pos += next != '\0' ? 2 : 1;
                continue;
            }
            if (ch != '%') {
                text_ += ch;
                ++pos;
                continue;
            }
            if (!Directive(pos, length, Error))
                return false;
        }
        *Out = text_;
        return true;
    }

  private:
    bool Fail(std::string *Error, const std::string &Message)
    {
        *Error = Message;
        return false;
    }

    bool Refused(std::string *Error, const std::string &Directive)
    {
        return Fail(Error, "PRINTF: Invalid % control \"" + Directive + "\" to print command.");
    }

    // One directive starting at control_[Pos] == '%'; Pos ends behind it.
    bool Directive(size_t &Pos, size_t Length, std::string *Error)
    {
        std::string directive(1, '%');
        size_t p = Pos + 1;
        // The body is at most ten characters long; in "%-8.3f" it is "-8.3". If the limit stops
        // the scan at a character that is no conversion letter, that character is taken as the
        // letter and matches no case below.
        while (p < Length && directive.size() <= kMaxDirectiveBody &&
               std::strchr(kConversionLetters, control_[p]) == nullptr)
            directive += control_[p++];
        // A % with no letter behind it, as in "100%", ends here before a member is taken.
        if (p >= Length) {
            Pos = Length;
            return Refused(Error, directive);
        }
        char letter = control_[p++];
        Pos = p;
        // Each directive with a letter uses up one member, before the type is checked: "%d %s"
        // takes members 0 and 1.
        const VPObjectStruct *member = VPListObjectGet(list_, next_++);
        if (member == nullptr)
            return Fail(Error, kErrNotEnough);
        switch (letter) {
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'c': {
            if (member->ObjType != VP_OBJ_NUMERIC)
                return Fail(Error, kErrNumber);
            directive += letter;
            VornFormatArg arg = letter == 'c' ? VornFormatArg::Char : VornFormatArg::Integer;
            if (!VornCheckDirective(directive, arg))
                return Refused(Error, directive);
            text_ += VornFormatInt(directive, TruncatedInt(member->U.R));
            return true;
        }
        case 'e': case 'f': case 'g': case 'E': case 'G':
            if (member->ObjType != VP_OBJ_NUMERIC)
                return Fail(Error, kErrNumber);
            directive += letter;
            if (!VornCheckDirective(directive, VornFormatArg::Real))
                return Refused(Error, directive);
            text_ += VornFormatReal(directive, member->U.R);
            return true;
        case 's':
            if (member->ObjType != VP_OBJ_STRING)
                return Fail(Error, kErrString);
            directive += letter;
            if (!VornCheckDirective(directive, VornFormatArg::String))
                return Refused(Error, directive);
            text_ += VornFormatString(directive, member->U.Str);
            return true;
        case 'v': case 'p':
            if (member->ObjType != VP_OBJ_POINT && member->ObjType != VP_OBJ_VECTOR &&
                member->ObjType != VP_OBJ_CTLPT)
                return Fail(Error, kErrPoint);
            return Coordinates(directive, Pos, Length, member, Error);
        case 'P':
            if (member->ObjType != VP_OBJ_PLANE)
                return Fail(Error, kErrPlane);
            return Coordinates(directive, Pos, Length, member, Error);
        case 'D':
            return Dump(directive, Pos, Length, member, Error);
        default:
            return Fail(Error, kErrUnknown);
        }
    }

    // The character after v, p or P names the real conversion.
    bool RealLetter(size_t &Pos, size_t Length, std::string &Directive, std::string *Error)
    {
        char real = Pos < Length ? control_[Pos] : '\0';
        // strchr also finds the closing null of its string, so the end of the control string is
        // tested first.
        if (real == '\0' || std::strchr("efgEF", real) == nullptr)
            return Fail(Error, kErrFloatCmd);
        ++Pos;
        // The v, p, P or D itself was never added, so "%8.3vf" becomes "%8.3f".
        Directive += real;
        if (!VornCheckDirective(Directive, VornFormatArg::Real))
            return Refused(Error, Directive);
        return true;
    }

    bool Coordinates(std::string Directive, size_t &Pos, size_t Length,
                     const VPObjectStruct *Member, std::string *Error)
    {
        if (!RealLetter(Pos, Length, Directive, Error))
            return false;
        // Points and vectors are both read through U.Pt as three values; the two other types
        // replace these defaults.
        const double *values = Member->U.Pt;
        int count = 3;
        if (Member->ObjType == VP_OBJ_PLANE) {
            values = Member->U.Plane;
            count = 4;
        } else if (Member->ObjType == VP_OBJ_CTLPT) {
            const CagdCtlPtStruct &pt = Member->U.CtlPt;
            bool rational = CAGD_IS_RATIONAL_PT(pt.PtType);
            int coords = CAGD_NUM_OF_PT_COORD(pt.PtType);
            text_ += rational ? 'P' : 'E';
            text_ += std::to_string(coords);
            text_ += ", ";
            // Coords[0] is the weight, which only rational types use. An E2 point prints as "E2,
            // x, y" and a P2 point as "P2, w, x, y", so the rational count is one higher.
            values = rational ? pt.Coords : pt.Coords + 1;
            count = rational ? coords + 1 : coords;
        }
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text_ += ", ";
            text_ += VornFormatReal(Directive, values[i]);
        }
        return true;
    }

    // "%D<c>": the directive becomes the kernel's float format while the
    // member is dumped to the interpreter output.
    bool Dump(std::string Directive, size_t &Pos, size_t Length, const VPObjectStruct *Member,
              std::string *Error)
    {
        if (!RealLetter(Pos, Length, Directive, Error))
            return false;
        // Text collected so far must go out before the dump, or it would appear after it. The
        // newline starts the dump on a fresh line, and clearing keeps the text from being written
        // twice.
        if (!text_.empty()) {
            if (text_.back() != '\n')
                text_ += '\n';
            WriteInterpText(text_);
            text_.clear();
        }
        VPSetFloatFormat(Directive.c_str());
        // The print function is swapped just for the dump and the earlier one is put back
        // afterwards. An early return added in between would leave the swap in place.
        VPPrintFuncType previous = VPSetPrintFunc(VornInterpPrintFunc);
        InptEvalPrintObject(const_cast<VPObjectStruct *>(Member), 0);
        VPSetPrintFunc(previous);
        VornApplyFloatFormat();
        return true;
    }

    const char *control_;
    const VPObjectStruct *list_;
    int next_ = 0;
    std::string text_;
};

} // namespace

// Out does not hold everything if the control string has a %D: that directive writes to the
// interpreter's output at once, and Out gets only the text that follows the last one.
bool VornFormatObjectText(const char *Control, const VPObjectStruct *List, std::string *Out,
                          std::string *Error)
{
    if (Control == nullptr)
        Control = "";
    Formatter formatter(Control, List);
    return formatter.Run(Out, Error);
}

void VornObjectPrintf(const char *Control, VPObjectStruct *List)
{
    std::string text;
    std::string error;
    // On failure the message is shown in place of the collected text; what an earlier %D wrote has
    // already gone out.
    if (!VornFormatObjectText(Control, List, &text, &error)) {
        VornInterpPutStr(error.c_str());
        return;
    }
    WriteInterpText(text);
}
