// The program's log: every part reports through these functions. A text goes
// to the main frame's output windows by level; before the frame exists (and
// after it is gone) it takes a fallback, and with the echo flag (command-line
// -m) it is also written to standard error. Nothing here fails towards its
// caller.
#ifndef VRN_DSP_LOG_H
#define VRN_DSP_LOG_H


// 0-2 information, warning and error of the General Output, 3-5 the same of
// the Interpreter Output, 6 the Status Output.
using KelmoLogLevel = int;
inline constexpr KelmoLogLevel kKelmoLogInfo = 0;
inline constexpr KelmoLogLevel kKelmoLogWarning = 1;
inline constexpr KelmoLogLevel kKelmoLogError = 2;
inline constexpr KelmoLogLevel kKelmoLogInterpInfo = 3;
inline constexpr KelmoLogLevel kKelmoLogInterpWarning = 4;
inline constexpr KelmoLogLevel kKelmoLogInterpError = 5;
inline constexpr KelmoLogLevel kKelmoLogStatus = 6;

// Title of the message box that shows a text logged before the frame exists.
inline constexpr const char *kKelmoLogNoFrameTitle = "Kelmo Fatal Error";

void KelmoLogInfoPrintf(const char *Format, ...) __attribute__((format(printf, 1, 2)));
void KelmoLogWarnPrintf(const char *Format, ...) __attribute__((format(printf, 1, 2)));
void KelmoLogErrPrintf(const char *Format, ...) __attribute__((format(printf, 1, 2)));
void KelmoLogInterpInfoPrintf(const char *Format, ...) __attribute__((format(printf, 1, 2)));
void KelmoLogInterpWarnPrintf(const char *Format, ...) __attribute__((format(printf, 1, 2)));
void KelmoLogInterpErrPrintf(const char *Format, ...) __attribute__((format(printf, 1, 2)));

// A finished text at a level. An empty text shows and echoes nothing; the
// echo skips a text equal to the one echoed last and ends status texts with
// a line break.
void KelmoLogPrintMsg(const char *Text, KelmoLogLevel Level);

// The print callback handed to the kernel (VPSetPrintFunc) while it prints an
// object: each piece is logged at level 0.
void KelmoLogPrintFunc(const char *Text);

// A text colour of the output windows. IsSet is false for the "no colour"
// of levels outside 0-6; the widgets turn it into a toolkit colour.
struct KelmoLogColour {
    unsigned char Red = 0;
    unsigned char Green = 0;
    unsigned char Blue = 0;
    unsigned char Alpha = 255;
    bool IsSet = false;
    bool operator==(const KelmoLogColour &Other) const = default;
};

// The three colours of the levels, shared with the interpreter's own output.
const KelmoLogColour &KelmoLogInfoColour();    // dark green (0, 80, 0)
const KelmoLogColour &KelmoLogWarningColour(); // dark blue (0, 0, 120)
const KelmoLogColour &KelmoLogErrorColour();   // red (192, 0, 0)
// The colour of a level; an unset colour for levels outside 0-6.
KelmoLogColour KelmoLogColourOfLevel(KelmoLogLevel Level);

// Where texts go while no frame is installed and test mode is off. The
// widgets library installs the toolkit's log and message box; until then
// (and in programs without windows) both go to standard error.
class KelmoLogNoFrameOutput
{
  public:
    virtual ~KelmoLogNoFrameOutput() = default;
    // A text of the printf-style functions.
    virtual void LogText(const char *Text) = 0;
    // A KelmoLogPrintMsg text, meant for a box titled kKelmoLogNoFrameTitle.
    virtual void ShowText(const char *Text) = 0;
};
// Installs the output (the caller keeps ownership); null restores standard error.
void KelmoLogSetNoFrameOutput(KelmoLogNoFrameOutput *Output);

// The echo flag, set once while the command line is parsed.
void KelmoLogSetEcho(int Echo);
int KelmoLogGetEcho();

#endif
