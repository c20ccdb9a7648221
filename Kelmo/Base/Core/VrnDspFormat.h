// printf-style formatting into a string of any length (the kernel's
// VornFormatTextV, as a string).
#ifndef VRN_DSP_FORMAT_H
#define VRN_DSP_FORMAT_H

#include <cstdarg>
#include <string>

// A null format or a formatting failure gives an empty text.
std::string VrnDspFormatText(const char *Format, ...) __attribute__((format(printf, 1, 2)));
std::string VrnDspFormatTextV(const char *Format, va_list Args);

#endif
