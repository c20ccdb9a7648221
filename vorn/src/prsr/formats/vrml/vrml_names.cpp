// VRML 2.0 identifier rules for DEF names.
#include "prsr/formats/vrml/vrml_names.h"

#include <cstring>

namespace vorn::prsr::formats::vrml {

namespace {

// Turns object names into identifiers: Make first replaces the bytes not allowed inside, then
// checks how the result starts and whether it is reserved, and last settles clashes against the
// set of names given out. The order matters, because different names can become equal once
// converted, so uniqueness is tested on the final text.
bool AllowedInside(unsigned char C)
{
    if (C <= 0x20 || C >= 0x7f)
        return false;
    return std::strchr("\"#',.[\\]{}", C) == nullptr;
}

bool AllowedFirst(unsigned char C)
{
    return AllowedInside(C) && !(C >= '0' && C <= '9') && C != '+' && C != '-';
}

bool Reserved(const std::string &Name)
{
    static const char *const kWords[] = {"DEF",   "EXTERNPROTO", "FALSE",    "IS",
                                         "NULL",  "PROTO",       "ROUTE",    "TO",
                                         "TRUE",  "USE",         "eventIn",  "eventOut",
                                         "field", "exposedField"};
    for (const char *word : kWords)
        if (Name == word)
            return true;
    return false;
}

} // namespace

std::string DefNames::Make(const std::string &Name)
{
    if (Name.empty())
        return std::string();
    std::string id = Name;
    for (char &c : id)
        if (!AllowedInside(static_cast<unsigned char>(c)))
            c = '_';
    if (!AllowedFirst(static_cast<unsigned char>(id[0])) || Reserved(id))
        id.insert(id.begin(), '_');
    std::string unique = id;
    // "a b" and "a_b" both become "a_b", so the second gets "a_b_2". Suffixed forms are tested
    // too, since an object may itself be named "a_b_2".
    for (int suffix = 2; used_.count(unique) != 0; ++suffix)
        unique = id + "_" + std::to_string(suffix);
    used_.insert(unique);
    return unique;
}

} // namespace vorn::prsr::formats::vrml
