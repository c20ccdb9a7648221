/*
 * Builds formatted strings in two passes: the first measures the text, on a copy of the arguments
 * because a pass uses them up, and the second writes it; an error or empty result gives an empty
 * string.
 */
#include "VornInterpFormat.h"

#include <cstdio>

std::string VornStringVPrintf(const char *Format, va_list Args)
{
    va_list copy;
    va_copy(copy, Args);
    int length = std::vsnprintf(nullptr, 0, Format, copy);
    va_end(copy);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), Format, Args);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string VornStringPrintf(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    std::string text = VornStringVPrintf(Format, args);
    va_end(args);
    return text;
}
