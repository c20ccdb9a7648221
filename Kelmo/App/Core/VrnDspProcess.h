// The process around the program: its own folder, how it ends, and how long
// it has run.
#ifndef VRN_DSP_PROCESS_H
#define VRN_DSP_PROCESS_H

#include <functional>
#include <string>

// The folder of the running executable ("" when it cannot be read).
std::string VrnDspExecutableDir();

// Ends the process at once with Status: standard streams flushed, no
// destructors, no exit handlers (quick_exit). Tests install a replacement
// that records the status instead; null restores the real end.
[[noreturn]] void VrnDspEndProcess(int Status);
using VrnDspProcessEndHook = std::function<void(int Status)>;
void VrnDspSetProcessEndHook(VrnDspProcessEndHook Hook);
// Whether a test replacement is installed (the caller then goes on).
bool VrnDspProcessEndIsHooked();
// Ends the process through the hook when one is installed (and returns),
// else for real.
void VrnDspRequestProcessEnd(int Status);

// Seconds since the process started (from the system's record of it).
double VrnDspProcessUptimeSeconds();

// A start-up error with no frame to show it: "Init Error: <text>\nPress Enter
// to exit:" on standard error, one character read when standard input is a
// terminal (never waiting otherwise), and the process ends with status 1.
void VrnDspInitErrorExit(const char *Text);

// The thread that runs the toolkit's event loop (the one that calls this
// first), and whether the caller runs on it.
void VrnDspMarkGuiThread();
bool VrnDspOnGuiThread();

#endif
