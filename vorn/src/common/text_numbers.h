// Numbers as text, independent of the process locale (the GUI toolkit may set
// one whose decimal separator is a comma). Internal to the kernel.
#ifndef VORN_COMMON_TEXT_NUMBERS_H
#define VORN_COMMON_TEXT_NUMBERS_H

#include <string>
#include <string_view>

namespace vorn {

// The whole of Text must be a decimal integer in int range, with an optional
// sign; no blanks.
bool ParseWholeInt(std::string_view Text, int &Value);

// The whole of Text must be a real number ("1", "-2.5e3", "inf", "nan"), with
// an optional sign; no blanks.
bool ParseWholeReal(std::string_view Text, double &Value);

// The shortest text that ParseWholeReal reads back to the identical double.
std::string FormatReal(double Value);

} // namespace vorn

#endif
