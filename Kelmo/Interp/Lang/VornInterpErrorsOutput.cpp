// Writers of interpreter output, the common error report of the built-ins
// and the non-local return to the active run.
#include <cstdio>

#include "VornInptQueue.h"
#include "VornInterpErrors.h"
#include "VrnDspFormat.h"
#include "VrnInterpHost.h"

namespace
{

// Carries interpreter text to the host, to stderr when the console echo is on, and to the log
// file, and ends a run when an error calls for it. VornInterpPrintf formats and passes on to
// VornInterpPutStr, which completes the line, whereas VornInterpPrintFunc writes the text as it
// is. The hook, the log settings and the run count are shared by the whole process.
constexpr int kInterpOutputLevel = 4; // the interpreter output colour (dark blue)
constexpr const char *kNoFrameTitle = "Kelmo Fatal Error";

std::string LastConsoleEcho;
FILE *LogFile = nullptr;
bool LogOn = false;
VornNonFatalHookType NonFatalHook = nullptr;
int ActiveRuns = 0;

bool EndsWithLineBreak(const char *Text)
{
    size_t length = std::char_traits<char>::length(Text);
    return length > 0 && Text[length - 1] == '\n';
}

// With a hook set, control returns to the caller, so code after a reported error still runs.
// Without one the text is printed and the active run is left by an exception.
void ReportNonFatal(const std::string &Message)
{
    InptPrsrFlushInput(1);
    if (NonFatalHook != nullptr) {
        NonFatalHook(Message.c_str());
        return;
    }
    VornInterpPutStr(Message.c_str());
    VornInterpReturnToRun(kVornAbortError);
}

} // namespace

void VrnDspPrintInterpOutput(const char *Text)
{
    if (Text == nullptr || *Text == '\0')
        return;
    VrnInterpHost &host = VrnInterpGetHost();
    if (host.HasFrame())
        host.Output(kInterpOutputLevel, Text);
    else
        host.ShowMessageBox(kNoFrameTitle, Text);
    // A text equal to the last one echoed is not echoed again.
    if (host.ConsoleEcho() && LastConsoleEcho != Text) {
        LastConsoleEcho = Text;
        std::fprintf(stderr, "%s%s", Text, "");
    }
}

void VornInterpPutStr(const char *Text)
{
    if (Text == nullptr)
        Text = "";
    bool lineBreak = EndsWithLineBreak(Text);
    // The log gets text and line break in one write, while the host gets the break as a second
    // call. An empty text therefore still yields an empty line.
    if (LogOn && LogFile != nullptr)
        std::fprintf(LogFile, lineBreak ? "%s" : "%s\n", Text);
    VrnDspPrintInterpOutput(Text);
    if (!lineBreak)
        VrnDspPrintInterpOutput("\n");
}

void VornInterpPrintf(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    std::string text = VrnDspFormatTextV(Format, args);
    va_end(args);
    VornInterpPutStr(text.c_str());
}

void VornInterpPrintFunc(const char *Text)
{
    if (Text == nullptr)
        return;
    if (LogOn && LogFile != nullptr)
        std::fprintf(LogFile, "%s", Text);
    VrnDspPrintInterpOutput(Text);
}

void VornInterpSetLogFile(FILE *File, bool On)
{
    LogFile = File;
    // Logging cannot be on without a file, whatever On says.
    LogOn = On && File != nullptr;
}

FILE *VornInterpGetLogFile() { return LogFile; }
bool VornInterpLoggingOn() { return LogOn; }

void VornNonFatalError(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    std::string message = VrnDspFormatTextV(Format, args);
    va_end(args);
    ReportNonFatal(message);
}

void VornNonFatalErrorText(const char *Message)
{
    ReportNonFatal(Message != nullptr ? Message : "");
}

VornNonFatalHookType VornSetNonFatalHook(VornNonFatalHookType Hook)
{
    VornNonFatalHookType previous = NonFatalHook;
    NonFatalHook = Hook;
    return previous;
}

VornNonFatalHookType VornGetNonFatalHook() { return NonFatalHook; }

int VornInterpActiveRuns() { return ActiveRuns; }
void VornInterpEnterRun() { ++ActiveRuns; }
void VornInterpLeaveRun()
{
    if (ActiveRuns > 0)
        --ActiveRuns;
}

// Returns normally when no run is active, so callers must not rely on it to stop them.
void VornInterpReturnToRun(int Code)
{
    if (ActiveRuns > 0)
        throw VornInterpAbort{Code};
}
