// DEF names of a VRML file: object names made into VRML identifiers, each
// used once per file.
#ifndef VORN_PRSR_FORMATS_VRML_VRML_NAMES_H
#define VORN_PRSR_FORMATS_VRML_VRML_NAMES_H

#include <string>
#include <unordered_set>

namespace vorn::prsr::formats::vrml {

class DefNames {
public:
    // An identifier for Name not handed out before ("" for an empty Name):
    // characters VRML forbids in identifiers (and non-ASCII bytes) become '_',
    // a leading digit or sign and a reserved word get a '_' in front, and a
    // name already used gets "_2", "_3" ... appended.
    std::string Make(const std::string &Name);

private:
    std::unordered_set<std::string> used_;
};

} // namespace vorn::prsr::formats::vrml

#endif
