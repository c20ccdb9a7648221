// The key-file syntax shared by the reader and the writer of configuration
// files. Internal to the misc family.
//
//   # a comment runs from '#' to the end of the line (outside quotes)
//   Key Value
//   ListKey "first" "second"    <- items separated by blanks or ';'
//       "third"                 <- a line starting with a quote continues a list
//
// Strings are quoted "..." with \" \\ \n \t \r escapes; an unquoted string
// value is the rest of the line without surrounding blanks.
#ifndef VORN_MISC_CONFIG_SYNTAX_H
#define VORN_MISC_CONFIG_SYNTAX_H

#include <string>
#include <string_view>
#include <vector>

#include "misc.h"

namespace vorn {

// Text in double quotes with the escapes the reader understands.
std::string QuoteConfigText(std::string_view Text);

// Reads one quoted string starting at Text[Pos] == '"'; on success Pos is just
// past the closing quote.
bool ReadQuotedConfigText(std::string_view Text, size_t &Pos, std::string &Out);

// Text up to a '#' that is outside quotes, without surrounding blanks.
std::string_view StripConfigComment(std::string_view Line);

// Splits list items (quoted strings or bare words) separated by blanks or ';'.
bool SplitConfigList(std::string_view Text, std::vector<std::string> &Items);

// Converts the value text of one line (comment already stripped) to the type
// of Entry and stores it into Entry's variable; false when malformed.
bool StoreConfigValue(const VornConfigStruct &Entry, std::string_view Value);

// Replaces a string list variable, freeing the old list (null for no items).
void StoreConfigList(const VornConfigStruct &Entry, const std::vector<std::string> &Items);

const char *ConfigTypeName(VornConfigType Type);

} // namespace vorn

#endif
