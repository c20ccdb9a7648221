// The tool tip of a field whose range a plug-in narrowed: the field's own
// text up to any earlier range line, then "\nValid range [ min :: max ]",
// with "--" for an open bound.
#ifndef VRN_DSP_RANGE_TOOL_TIP_H
#define VRN_DSP_RANGE_TOOL_TIP_H

#include <string>

// The kernel's infinity marks an open bound of a real range.
inline constexpr double VRN_DSP_OPEN_REAL_BOUND = 2.3197171528332553e+25;
// The integer spin's default bounds mark open bounds of an integer range.
inline constexpr int VRN_DSP_OPEN_INT_BOUND = 2147483647;

std::string VrnDspRealRangeToolTip(const std::string &Current, double Minimum, double Maximum);
std::string VrnDspIntRangeToolTip(const std::string &Current, int Minimum, int Maximum);

#endif
