// The program's version line, shown with the application name in messages
// and on help pages.
#ifndef VRN_DSP_VERSION_H
#define VRN_DSP_VERSION_H

inline constexpr const char *kVrnDspVersionLine = "version 0.1 (Linux x86-64)";

#endif
