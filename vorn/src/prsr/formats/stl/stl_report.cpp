// Load failure reports of the STL reader.
#include "prsr/formats/stl/stl_internal.h"

#include "misc.h"
#include "prsr/read_errors.h"

namespace vorn::prsr::formats::stl {

// The message is built whether or not Messages is set; the flag is only passed along, so a quiet
// failure reaches SetFileError too.
void LoadReport::Fail(const std::string &What) const
{
    SetFileError(std::string(kLoadCaller) + ": " + (FileName ? FileName : "") + ": " + What + "\n",
                 Messages);
}

void LoadReport::FailAtLine(long Line, const std::string &What) const
{
    SetFileError(std::string(kLoadCaller) + ": " + (FileName ? FileName : "") + ", line " +
                     std::to_string(Line) + ": " + What + "\n",
                 Messages);
}

// Does not go through SetFileError, so a warning leaves the recorded error alone and the load can
// still succeed.
void LoadReport::Warn(const std::string &What) const
{
    if (Messages)
        VornWarningMsg((std::string(kLoadCaller) + ": " + (FileName ? FileName : "") + ": " + What +
                        "\n")
                           .c_str());
}

std::string Printable(std::string_view Text)
{
    constexpr size_t kMaxShown = 24;
    std::string out;
    for (size_t i = 0; i < Text.size() && i < kMaxShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(Text[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    // The mark comes on top of the limit: a 30-character text shows 24 characters and "...", 27 in
    // all.
    if (Text.size() > kMaxShown)
        out += "...";
    return out;
}

} // namespace vorn::prsr::formats::stl
