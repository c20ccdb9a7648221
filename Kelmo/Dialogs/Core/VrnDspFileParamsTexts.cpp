/*
 * Checks typed number formats and font names and words the messages for refused ones. The
 * functions keep no state and log nothing themselves; the caller decides what to keep and report.
 */
#include "VrnDspFileParamsTexts.h"

#include <cctype>

#include "VornFormatCheck.h"

namespace
{

constexpr size_t kMaxFontNameLength = 127;

} // namespace

bool VrnDspIsRealFormatAccepted(const std::string &Format)
{
    return Format.empty() || VornIsValidFloatFormat(Format);
}

bool VrnDspIsPostScriptFontName(const std::string &Name)
{
    if (Name.empty() || Name.size() > kMaxFontNameLength)
        return false;
    for (const char c : Name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are refused before isalnum, whose answer for them depends on the
        // locale. The unsigned value also matters because isalnum is undefined for negative
        // arguments other than EOF.
        if (byte >= 0x80 || !(std::isalnum(byte) || c == '-' || c == '_' || c == '.'))
            return false;
    }
    return true;
}

std::string VrnDspPostScriptNameOfFace(const std::string &FaceName)
{
    std::string name;
    for (const char c : FaceName)
        if (!std::isspace(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

std::string VrnDspRefusedRealFormatMessage(const std::string &Typed, const std::string &Kept)
{
    return "Real format \"" + Typed + "\" is not a format of one real number; \"" + Kept +
           "\" is kept.\n";
}

std::string VrnDspRefusedFontNameMessage(const std::string &Typed, const std::string &Kept)
{
    return "Font name \"" + Typed + "\" is not a PostScript font name; \"" + Kept +
           "\" is kept.\n";
}
