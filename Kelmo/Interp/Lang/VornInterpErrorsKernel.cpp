// The handlers the application installs in the kernel for its fatal errors,
// warnings and information messages, the Boolean library's fatal error of a
// run, and the floating-point fault.
#include <string>

#include "VornInptQueue.h"
#include "VornInterpErrors.h"
#include "VornKernelCallback.h"
#include "VrnInterpHost.h"
#include "bool.h"

namespace
{

// Turns the kernel's error codes and messages into text and hands them to the application host.
// The library handlers look up a description for their code and pass through ShowLibraryError to
// VrnDspShowKernelMessage, while the info, warning and fatal text handlers use ShowTextMessage;
// both routes strip the text first. These handlers only display and then return.
// VornBoolFatalError and VornFPEHandler also flush the pending input and end the running
// statement, one through a pending error and the other through VornInterpReturnToRun.
constexpr const char *kNoFrameTitle = "Kelmo Fatal Error";
constexpr int kWarningLevel = 1;

// Description and Extra may be null and then count as empty, because adding a null pointer to a
// std::string is undefined. Prefix gets no such check, so callers must pass real text. The closing
// newline does not reach the host, as VrnDspShowKernelMessage strips control characters.
void ShowLibraryError(const char *Prefix, const char *Description, const char *Extra = "")
{
    std::string message = std::string(Prefix) + (Description != nullptr ? Description : "") +
                          (Extra != nullptr ? Extra : "") + "\n";
    VrnDspShowKernelMessage(message.c_str());
}

// A text message of the kernel: the status bar with a prefix, or the message
// box without a frame.
void ShowTextMessage(const char *Prefix, const char *Msg)
{
    // Only Msg is filtered, since the prefixes are literals of the three callers. Nothing goes to
    // host.Output from here, in contrast to VrnDspShowKernelMessage.
    std::string stripped = VrnDspStripControlChars(Msg);
    VrnInterpHost &host = VrnInterpGetHost();
    if (host.HasFrame())
        host.StatusMessage(Prefix + stripped);
    else
        host.ShowMessageBox(kNoFrameTitle, stripped);
}

} // namespace

// Keeps the bytes 32 to 127 and drops the others without a substitute, so "a\tb\n" becomes "ab"
// and words parted only by a tab run together. Null gives an empty string.
std::string VrnDspStripControlChars(const char *Text)
{
    std::string out;
    for (const char *c = Text != nullptr ? Text : ""; *c != '\0'; ++c) {
        // Without the cast a byte above 127 would be negative where char is signed; with it the
        // range test reads the same on both kinds of platform.
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte >= 32 && byte <= 127)
            out.push_back(*c);
    }
    return out;
}

void VrnDspShowKernelMessage(const char *Text)
{
    std::string stripped = VrnDspStripControlChars(Text);
    VrnInterpHost &host = VrnInterpGetHost();
    if (host.HasFrame())
        host.StatusMessage(stripped);
    else
        host.ShowMessageBox(kNoFrameTitle, stripped);
    // Runs with or without a frame, so the message box does not replace the entry in the output.
    host.Output(kWarningLevel, stripped);
}

// The one library handler that is given a text along with its code; it is appended directly after
// the looked-up description.
void VrnDspMiscFatalError(int ErrCode, const char *ErrDesc)
{
    ShowLibraryError("MISC_LIB fatal error: ", VornMiscDescribeError(ErrCode), ErrDesc);
}
void VrnDspMdlFatalError(int ErrCode)
{
    ShowLibraryError("MDL_LIB fatal error: ", VornMdlDescribeError(ErrCode));
}
void VrnDspMvarFatalError(int ErrCode)
{
    ShowLibraryError("MVAR_LIB fatal error: ", VornMvarDescribeError(ErrCode));
}
void VrnDspUserFatalError(int ErrCode)
{
    ShowLibraryError("USER_LIB fatal error: ", VornUserDescribeError(ErrCode));
}
void VrnDspTrngFatalError(int ErrCode)
{
    ShowLibraryError("TRNG_LIB fatal error: ", VornTrngDescribeError(ErrCode));
}
void VrnDspTrivFatalError(int ErrCode)
{
    ShowLibraryError("TRIV_LIB fatal error: ", VornTrivDescribeError(ErrCode));
}
void VrnDspTrimFatalError(int ErrCode)
{
    ShowLibraryError("TRIM_LIB fatal error: ", VornTrimDescribeError(ErrCode));
}
void VrnDspSymbFatalError(int ErrCode)
{
    ShowLibraryError("SYMB_LIB fatal error: ", VornSymbDescribeError(ErrCode));
}
void VrnDspCagdFatalError(int ErrCode)
{
    ShowLibraryError("CAGD_LIB fatal error: ", VornCagdDescribeError(ErrCode));
}
void VrnDspGeomFatalError(int ErrCode)
{
    ShowLibraryError("GEOM_LIB fatal error: ", VornGeomDescribeError(ErrCode));
}
void VrnDspPrsrFatalError(int ErrCode)
{
    ShowLibraryError("PRSR_LIB fatal error: ", VPDescribeError(ErrCode));
}

void VrnDspInfoMsg(const char *Msg) { ShowTextMessage("Vorn Info: ", Msg); }
void VrnDspWarningMsg(const char *Msg) { ShowTextMessage("Vorn Warning: ", Msg); }
void VrnDspFatalError(const char *Msg) { ShowTextMessage("Vorn Fatal Error: ", Msg); }
// Takes the route of the library errors, so the text gets no prefix and also lands in the output.
void VrnDspNonFatalError(const char *Msg) { VrnDspShowKernelMessage(Msg); }

void VrnDspInstallKernelHandlers()
{
    VPSetFatalErrorFunc(VrnDspPrsrFatalError);
    VornMiscSetFatalErrorFunc(VrnDspMiscFatalError);
    VornMvarSetFatalErrorFunc(VrnDspMvarFatalError);
    VornMdlSetFatalErrorFunc(VrnDspMdlFatalError);
    VornUserSetFatalErrorFunc(VrnDspUserFatalError);
    VornTrngSetFatalErrorFunc(VrnDspTrngFatalError);
    VornTrivSetFatalErrorFunc(VrnDspTrivFatalError);
    VornTrimSetFatalErrorFunc(VrnDspTrimFatalError);
    VornSymbSetFatalErrorFunc(VrnDspSymbFatalError);
    VornCagdSetFatalErrorFunc(VrnDspCagdFatalError);
    VornGeomSetFatalErrorFunc(VrnDspGeomFatalError);
    VornSetInfoMsgFunc(VrnDspInfoMsg);
    VornSetWarningMsgFunc(VrnDspWarningMsg);
    VornSetFatalErrorFunc(VrnDspFatalError);
    // Once this hook is set, VornNonFatalError shows its message and returns to its caller instead
    // of leaving the active run. The previous hook, which the call returns, is not kept.
    VornSetNonFatalHook(VrnDspNonFatalError);
}

// Called from inside the kernel, so it never unwinds through it: the failing
// Boolean returns null and the pending error ends the statement (a stop met
// while the input is flushed is kept for the built-in's boundary).
void VornBoolFatalError(int ErrCode)
{
    VornInterpKernelCallback([&] {
        VornInterpPrintf("BOOL_LIB: %s", BoolDescribeError(ErrCode));
        InptPrsrFlushInput(1);
        // An error that is already pending stays, so the statement ends with the first cause; the
        // message above is printed either way.
        if (InptEvalGetEvalError() == 0)
            InptEvalSetError(IE_ERR_BOOLEAN_ERR, BoolDescribeError(ErrCode));
    });
}

// The message and the flush come first because VornInterpReturnToRun throws while a run is active
// and nothing after it would execute. With no active run it comes back and the handler returns
// normally.
void VornFPEHandler(int Signal)
{
    VornInterpPrintf("Floating point error %d.", Signal);
    InptPrsrFlushInput(1);
    VornInterpReturnToRun(kVornAbortError);
}
