#include "VrnDspFormat.h"

#include <cstdio>

std::string VrnDspFormatTextV(const char *Format, va_list Args)
{
    if (Format == nullptr)
        return std::string();
    // Measured first, so that a text of any length fits.
    va_list measureArgs;
    va_copy(measureArgs, Args);
    int length = std::vsnprintf(nullptr, 0, Format, measureArgs);
    va_end(measureArgs);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, Format, Args);
    return text;
}

std::string VrnDspFormatText(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    std::string text = VrnDspFormatTextV(Format, args);
    va_end(args);
    return text;
}
