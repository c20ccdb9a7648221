// The attribute text of a `MenuBinding` triplet ("Type: ..., Caption:Open,
// Width 80, BGRGB:10 20 30"): each attribute is found by its first occurrence
// in the text. Used by the menu-tree parse only.
#ifndef VRN_DSP_MENU_CONFIG_ATTRIBUTES_H
#define VRN_DSP_MENU_CONFIG_ATTRIBUTES_H

#include <optional>
#include <string>

#include "VrnDspMenuConfig.h"

// The kind of the word after "Type:" up to the next comma. No value, with a
// message, when the text has no "Type:" or no word follows it.
std::optional<int> VrnDspMenuReadKind(const std::string &Text, const std::string &Path,
                                      const std::string &ActionName);

// Every attribute but the kind; a value that cannot be read is reported and
// its field keeps (or returns to) its default.
void VrnDspMenuReadAttributes(VrnDspMenuEntryStruct &Entry, const std::string &Text,
                              const std::string &ActionName);

#endif
