// Text in PostScript: numbers, strings, names and comment lines.
#ifndef VORN_PRSR_FORMATS_EPS_PS_TEXT_H
#define VORN_PRSR_FORMATS_EPS_PS_TEXT_H

#include <string>
#include <string_view>

namespace vorn::prsr::formats::eps {

// Appends Value with at most three decimals, independent of the C locale.
void AppendNumber(std::string &Out, double Value);

// Text as a PostScript string literal "(...)": ( ) and \ escaped, bytes
// outside printable ASCII written as \ddd; long text is continued on the next
// line (backslash-newline) so that no line of the file grows too long.
std::string PostScriptString(std::string_view Text);

// True for a usable font name: 1..127 letters, digits, '-', '_' or '.'.
bool IsPostScriptName(std::string_view Name);

// Text fit for one comment line: printable ASCII only (others become '?'),
// at most 200 characters.
std::string CommentText(std::string_view Text);

} // namespace vorn::prsr::formats::eps

#endif
