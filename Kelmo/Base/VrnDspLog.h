// The program's log: every part reports through these functions. A text goes
// to the main frame's output windows by level; before the frame exists (and
// after it is gone) it takes a fallback, and with the echo flag (command-line
// -m) it is also written to standard error. Nothing here fails towards its
// caller.
#ifndef VRN_DSP_LOG_H
#define VRN_DSP_LOG_H

#include <wx/colour.h>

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

// The three colours of the levels, shared with the interpreter's own output.
const wxColour &KelmoLogInfoColour();    // dark green (0, 80, 0)
const wxColour &KelmoLogWarningColour(); // dark blue (0, 0, 120)
const wxColour &KelmoLogErrorColour();   // red (192, 0, 0)
// The colour of a level; an unset colour for levels outside 0-6.
wxColour KelmoLogColourOfLevel(KelmoLogLevel Level);

// The echo flag, set once while the command line is parsed.
void KelmoLogSetEcho(int Echo);
int KelmoLogGetEcho();

#endif
