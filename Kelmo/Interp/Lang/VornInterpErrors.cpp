// The pending parse and evaluation errors, their token text and the message
// texts of the error codes.
#include "VornInterpErrors.h"

#include <array>

#include "VrnDspFormat.h"

namespace vorn_interp_errors
{
// Holds one pending parse code, one pending evaluation code and a single token text that both
// share. Code that detects an error only records it here; InptPrsrReportError later turns it into
// a message and clears it. The codes index one table of texts, so a new code needs its text at the
// same position.
int PendingEvalError = 0;
}

using vorn_interp_errors::PendingEvalError;

namespace
{

int PendingParseError = 0;
std::string TokenText;

// Texts behind the prefixes, indexed by code; "%s" stands for the token text.
constexpr std::array<const char *, 35> kErrorTexts = {
    nullptr,
    "Wrong syntax\n",
    "Parameter Expected - %s\n",
    "Wrong # of operands - %s\n",
    "Wrong # of operands - %s\n",
    "Internal Stack OverFlow at - %s\n",
    "Parenthesis mismatch - %s\n",
    "Undefined token - %s\n",
    "Undefined function - %s\n",
    "Parameters expected in func %s\n",
    "No Parameters expected in func %s\n",
    "String too long - %s\n",
    "Fatal error - %s\n",
    "Division by zero - %s\n",
    "No such method for object - %s\n",
    "Parameter type mismatch - %s\n",
    "Lval is not a parameter - %s\n",
    "Mixed types in expression - %s\n",
    "No such object defined - %s\n",
    "Assignment was expected\n",
    "Floating Point Error - %s\n",
    "Number of func. param. mismatch - %s\n",
    "Wrong range or not exists, operator - %s\n",
    "Free only geometric objects - %s\n",
    "Iteration var. type modified or freed - %s\n",
    "Geometric Boolean operation error - %s\n",
    "Out of range.\n",
    "%s",
    "User defined function \"%s\" has no returned value\n",
    "Incomparable object types found",
    "Only equality or non equality test is valid for these objects",
    "Condition of if clause is illegal",
    "Duplicated variable, %s",
    "Too many parameters, %s",
    "Undefined object reference in instance, %s",
};

// The text with its one "%s" replaced by Token; the token is never read as
// a format.
std::string Substitute(const char *Text, const std::string &Token)
{
    // Only the first "%s" is replaced, and the inserted token is not searched again. Code 16 with
    // token x gives "Lval is not a parameter - x"; a text without "%s" drops the token.
    std::string out(Text);
    size_t at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, Token);
    return out;
}

} // namespace

std::string VornParseErrorMessage(int Code, const std::string &Token)
{
    // The bounds keep the index off the null entry at 0 and off the evaluation texts, which start
    // at 12.
    if (Code < IP_ERR_WRONG_SYNTAX || Code > IP_ERR_STR_TOO_LONG)
        return VrnDspFormatText("Undefined error %d", Code);
    return Substitute(kErrorTexts[Code], Token);
}

std::string VornEvalErrorMessage(int Code, const std::string &Token)
{
    if (Code < IE_ERR_FATAL_ERROR || Code > IE_ERR_UNDEF_INSTANCE)
        return VrnDspFormatText("Undefined error %d\n", Code);
    return Substitute(kErrorTexts[Code], Token);
}

int InptPrsrGetParseError() { return PendingParseError; }
void InptPrsrSetParseError(int Code) { PendingParseError = Code; }
// The token text stays as it was, so a message printed later uses whatever text was stored last.
void InptEvalSetEvalError(int Code) { PendingEvalError = Code; }

void InptEvalSetError(int Code, const std::string &Token)
{
    PendingEvalError = Code;
    TokenText = Token;
}

// These two return the variables themselves, so a write through the reference changes the pending
// state at once.
int &VornInterpEvalErrorCode() { return PendingEvalError; }
std::string &VornInterpTokenText() { return TokenText; }

void InptPrsrClearErrors()
{
    PendingParseError = 0;
    PendingEvalError = 0;
}

void InptPrsrReportError()
{
    // A parse error goes first, and one call prints at most one message. With parse code 6 and
    // evaluation code 15 both pending, this call prints the parenthesis mismatch and leaves 15 for
    // the next call.
    if (int code = PendingParseError; code != 0) {
        PendingParseError = 0;
        VornInterpPutStr(("Parsing Error: " + VornParseErrorMessage(code, TokenText)).c_str());
    } else if (int evalCode = PendingEvalError; evalCode != 0) {
        PendingEvalError = 0;
        VornInterpPutStr(("Eval Error: " + VornEvalErrorMessage(evalCode, TokenText)).c_str());
    }
}
