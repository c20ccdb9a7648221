/*
 * Lets the kernel's formatter build the text, copies it into a string and frees the kernel's
 * buffer; both functions share this path.
 */
#include "VrnDspFormat.h"

#include "misc.h"

std::string VrnDspFormatTextV(const char *Format, va_list Args)
{
    char *formatted = VornFormatTextV(Format, Args);
    std::string text = formatted != nullptr ? formatted : "";
    VornFree(formatted);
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
