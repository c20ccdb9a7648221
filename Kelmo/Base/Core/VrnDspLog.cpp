#include "VrnDspLog.h"

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

#include "VrnDspFormat.h"
#include "VrnDspFrameServices.h"
#include "VrnDspTestMode.h"

namespace
{

int EchoFlag = 0;

// The last text KelmoLogPrintMsg echoed, so that a repeated status line is
// written to standard error once.
std::optional<std::string> &LastEchoedText()
{
    static std::optional<std::string> text;
    return text;
}

KelmoLogNoFrameOutput *NoFrameOutput = nullptr;

// Without a frame, whether a text goes to standard error anyway: in test mode
// (the toolkit's GUI log would open a dialog at the next idle time) and while
// no toolkit output is installed. The echo then adds nothing.
bool NoFrameTextGoesToStderr()
{
    return VrnDspTestMode::IsOn() || NoFrameOutput == nullptr;
}

// The printf-style functions without a frame.
void SendToNoFrameLog(const std::string &Text)
{
    if (NoFrameTextGoesToStderr())
        std::fputs(Text.c_str(), stderr);
    else
        NoFrameOutput->LogText(Text.c_str());
}

// KelmoLogPrintMsg without a frame: in test mode the box's text is logged so
// that nothing waits.
void ShowWithoutFrame(const char *Text)
{
    if (VrnDspTestMode::IsOn())
        VrnDspTestMode::LogPrompt(kKelmoLogNoFrameTitle, Text);
    else if (NoFrameOutput != nullptr)
        NoFrameOutput->ShowText(Text);
    else
        std::fputs(Text, stderr);
}

void LogFormatted(KelmoLogLevel Level, const char *Format, va_list Args)
{
    std::string text = VrnDspFormatTextV(Format, Args);
    VrnDspFrameServices *frame = VrnDspGetFrameServices();
    if (frame != nullptr)
        frame->PrintToOutput(text.c_str(), KelmoLogColourOfLevel(Level), Level);
    else
        SendToNoFrameLog(text);
    if (EchoFlag != 0 && (frame != nullptr || !NoFrameTextGoesToStderr()))
        std::fprintf(stderr, "%s", text.c_str());
}

} // namespace

void KelmoLogInfoPrintf(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    LogFormatted(kKelmoLogInfo, Format, args);
    va_end(args);
}

void KelmoLogWarnPrintf(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    LogFormatted(kKelmoLogWarning, Format, args);
    va_end(args);
}

void KelmoLogErrPrintf(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    LogFormatted(kKelmoLogError, Format, args);
    va_end(args);
}

void KelmoLogInterpInfoPrintf(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    LogFormatted(kKelmoLogInterpInfo, Format, args);
    va_end(args);
}

// The interpreter warning and error functions go through PrintToOutput as
// well: for levels 4 and 5 it performs exactly the steps they need (append to
// the Interpreter Output, repaint, and the full-screen page handling).
void KelmoLogInterpWarnPrintf(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    LogFormatted(kKelmoLogInterpWarning, Format, args);
    va_end(args);
}

void KelmoLogInterpErrPrintf(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    LogFormatted(kKelmoLogInterpError, Format, args);
    va_end(args);
}

void KelmoLogPrintMsg(const char *Text, KelmoLogLevel Level)
{
    const KelmoLogColour colour = KelmoLogColourOfLevel(Level);
    if (Text == nullptr || *Text == '\0')
        return;
    VrnDspFrameServices *frame = VrnDspGetFrameServices();
    if (frame != nullptr)
        frame->PrintToOutput(Text, colour, Level);
    else
        ShowWithoutFrame(Text);
    if (EchoFlag == 0 || (frame == nullptr && NoFrameTextGoesToStderr()))
        return;
    std::optional<std::string> &last = LastEchoedText();
    if (last.has_value() && *last == Text)
        return;
    last = Text;
    std::fprintf(stderr, "%s%s", Text, Level == kKelmoLogStatus ? "\n" : "");
}

void KelmoLogPrintFunc(const char *Text)
{
    KelmoLogPrintMsg(Text, kKelmoLogInfo);
}

const KelmoLogColour &KelmoLogInfoColour()
{
    static const KelmoLogColour colour{0, 80, 0, 255, true};
    return colour;
}

const KelmoLogColour &KelmoLogWarningColour()
{
    static const KelmoLogColour colour{0, 0, 120, 255, true};
    return colour;
}

const KelmoLogColour &KelmoLogErrorColour()
{
    static const KelmoLogColour colour{192, 0, 0, 255, true};
    return colour;
}

KelmoLogColour KelmoLogColourOfLevel(KelmoLogLevel Level)
{
    switch (Level) {
    case kKelmoLogInfo:
    case kKelmoLogInterpInfo:
        return KelmoLogInfoColour();
    case kKelmoLogError:
    case kKelmoLogInterpError:
        return KelmoLogErrorColour();
    case kKelmoLogWarning:
    case kKelmoLogInterpWarning:
    case kKelmoLogStatus:
        return KelmoLogWarningColour();
    default:
        return KelmoLogColour();
    }
}

void KelmoLogSetNoFrameOutput(KelmoLogNoFrameOutput *Output)
{
    NoFrameOutput = Output;
}

void KelmoLogSetEcho(int Echo)
{
    EchoFlag = Echo;
}

int KelmoLogGetEcho()
{
    return EchoFlag;
}
