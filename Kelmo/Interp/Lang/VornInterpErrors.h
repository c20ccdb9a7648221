// Error reporting of the interpreter: the pending parse and evaluation errors
// with their token text, the writers of interpreter output, the common error
// report of the built-ins (VornNonFatalError), the kernel message handlers,
// and the exception that returns control to the innermost run of the
// statement loop.
#ifndef KELMO_INTERP_VORN_INTERP_ERRORS_H
#define KELMO_INTERP_VORN_INTERP_ERRORS_H

#include <cstdarg>
#include <cstdio>
#include <string>

// ---- Error codes, one numbering: parse errors 1-11, evaluation errors 12-34.
enum VornInptErrorType {
    IP_ERR_NONE = 0,
    IP_ERR_WRONG_SYNTAX = 1,
    IP_ERR_PARAM_EXPECT = 2,
    IP_ERR_ONE_OPERAND = 3,
    IP_ERR_TWO_OPERAND = 4,
    IP_ERR_STACK_OVERFLOW = 5,
    IP_ERR_PARAM_MATCH = 6,
    IP_ERR_UNDEF_TOKEN = 7,
    IP_ERR_UNDEF_FUNC = 8,
    IP_ERR_NO_PARAM_FUNC = 9,
    IP_ERR_PARAM_FUNC = 10,
    IP_ERR_STR_TOO_LONG = 11,

    IE_ERR_NONE = 0,
    IE_ERR_FATAL_ERROR = 12,
    IE_ERR_DIV_BY_ZERO = 13,
    IE_ERR_NO_OBJ_METHOD = 14,
    IE_ERR_TYPE_MISMATCH = 15,
    IE_ERR_ASSIGN_LEFT_OP = 16,
    IE_ERR_MIXED_TYPES = 17,
    IE_ERR_NO_OBJ_DEFINED = 18,
    IE_ERR_NO_ASSIGNMENT = 19,
    IE_ERR_FP_ERROR = 20,
    IE_ERR_NUM_PRM_MISMATCH = 21,
    IE_ERR_MAT_POWER = 22,
    IE_ERR_FREE_SIMPLE = 23,
    IE_ERR_MODIF_ITER_VAR = 24,
    IE_ERR_BOOLEAN_ERR = 25,
    IE_ERR_OUT_OF_RANGE = 26,
    IE_ERR_DATA_PRSR_ERROR = 27,
    IE_ERR_USER_FUNC_NO_RETVAL = 28,
    IE_ERR_INCOMPARABLE_TYPES = 29,
    IE_ERR_ONLYEQUALITY_TEST = 30,
    IE_ERR_IF_HAS_NO_COND = 31,
    IE_ERR_FUNC_VAR_DUPLICATED = 32,
    IE_ERR_TOO_MANY_PARAMS = 33,
    IE_ERR_UNDEF_INSTANCE = 34,
};

// The message text behind "Parsing Error: " / "Eval Error: " of a code, with
// its "%s" (when it has one) replaced by the token text. Codes outside 1-34
// give "Undefined error %d" (parse) or "Undefined error %d\n" (evaluation).
std::string VornParseErrorMessage(int Code, const std::string &TokenText);
std::string VornEvalErrorMessage(int Code, const std::string &TokenText);

// ---- Pending errors and the token text (one of each for the interpreter).
int InptPrsrGetParseError();
void InptPrsrSetParseError(int Code);
namespace vorn_interp_errors
{
extern int PendingEvalError; // read on every step of a run: see below
}
inline int InptEvalGetEvalError() { return vorn_interp_errors::PendingEvalError; }
void InptEvalSetEvalError(int Code);
// Sets the evaluation error and its token text together.
void InptEvalSetError(int Code, const std::string &TokenText);
// The pending evaluation code and the token text themselves, for operations
// that fill them through pointers (operator overloading, the lexer).
int &VornInterpEvalErrorCode();
std::string &VornInterpTokenText();
// Clears both codes (not the token text).
void InptPrsrClearErrors();

// Prints the pending parse error, else the pending evaluation error, and
// clears the code that it printed.
void InptPrsrReportError();

// ---- Interpreter output.
// Writes a text to the interpreter output window (an empty text does nothing);
// without a frame it goes to the "Kelmo Fatal Error" message box; with console
// echo on it is also written to standard error unless equal to the last echo.
void VrnDspPrintInterpOutput(const char *Text);
// An interpreter message: to the log file when logging is on, then to the
// interpreter output; a line break is added when the text lacks one.
void VornInterpPutStr(const char *Text);
void VornInterpPrintf(const char *Format, ...) __attribute__((format(printf, 1, 2)));
// The print callback handed to the kernel while it dumps objects (level 4).
void VornInterpPrintFunc(const char *Text);

// The log file of LOGFILE: the file the messages are also written to while
// logging is on (null when none). The interpreter does not own it.
void VornInterpSetLogFile(FILE *File, bool On);
FILE *VornInterpGetLogFile();
bool VornInterpLoggingOn();

// ---- The common error report of the built-ins.
// Formats the message, flushes the input (queued lines dropped, include files
// closed, else the rest of the current statement skipped), then hands the
// message to the non-fatal hook and returns; without a hook the message is
// written with VornInterpPutStr and control returns to the innermost run with
// code 1 (a VornInterpAbort exception).
void VornNonFatalError(const char *Format, ...) __attribute__((format(printf, 1, 2)));
// The same for a finished text that is never taken as a format: the handler
// of the script procedure ERROR (its string is the message).
void VornNonFatalErrorText(const char *Message);

using VornNonFatalHookType = void (*)(const char *Message);
// Installs the hook (null removes it); returns the previous one.
VornNonFatalHookType VornSetNonFatalHook(VornNonFatalHookType Hook);
VornNonFatalHookType VornGetNonFatalHook();

// ---- The non-local error return: thrown to the innermost run of the
// statement loop, which catches it.
inline constexpr int kVornAbortError = 1;   // abandon the statement and the rest of the input
inline constexpr int kVornAbortRestart = 2; // reset the interpreter, then as 1
struct VornInterpAbort {
    int Code;
};
// Number of runs of the statement loop now active (0 outside any run).
int VornInterpActiveRuns();
void VornInterpEnterRun();
void VornInterpLeaveRun();
// Throws VornInterpAbort{Code} when a run is active. Outside any run there is
// nothing to return to: the call returns and the caller goes on as after a
// reported failure.
void VornInterpReturnToRun(int Code);

// The Boolean library's fatal error (installed by each run): writes its
// message, drops the queued input and sets evaluation error 25, returning to
// the kernel, whose operation then fails. The floating-point fault writes its
// message, flushes the input and returns to the active run with code 1.
void VornBoolFatalError(int ErrCode);
void VornFPEHandler(int Signal);

// ---- Kernel message handlers of the application.
// A copy of Text without the bytes outside 32..127.
std::string VrnDspStripControlChars(const char *Text);
// Shows a kernel message: control characters stripped, to status field 0
// (which also logs it at level 6) or, without a frame, the message box; then
// logged at level 1 (warning).
void VrnDspShowKernelMessage(const char *Text);
void VrnDspMiscFatalError(int ErrCode, const char *ErrDesc);
void VrnDspMdlFatalError(int ErrCode);
void VrnDspMvarFatalError(int ErrCode);
void VrnDspUserFatalError(int ErrCode);
void VrnDspTrngFatalError(int ErrCode);
void VrnDspTrivFatalError(int ErrCode);
void VrnDspTrimFatalError(int ErrCode);
void VrnDspSymbFatalError(int ErrCode);
void VrnDspCagdFatalError(int ErrCode);
void VrnDspGeomFatalError(int ErrCode);
void VrnDspPrsrFatalError(int ErrCode);
void VrnDspInfoMsg(const char *Msg);
void VrnDspWarningMsg(const char *Msg);
void VrnDspFatalError(const char *Msg);
void VrnDspNonFatalError(const char *Msg);
// Installs all of the above in the kernel and the non-fatal hook, in the
// order the application relies on.
void VrnDspInstallKernelHandlers();

#endif
