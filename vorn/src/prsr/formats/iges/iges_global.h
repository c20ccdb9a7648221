// The Global section: the two delimiters every parameter record uses, and
// the model's units and scale.
#ifndef VORN_PRSR_FORMATS_IGES_IGES_GLOBAL_H
#define VORN_PRSR_FORMATS_IGES_IGES_GLOBAL_H

#include <string>

#include "prsr/formats/iges/iges_records.h"

namespace vorn::prsr::formats::iges {

struct GlobalInfo {
    char Delimiter = ',';
    char Terminator = ';';
    double ModelScale = 1.0; // model units per real-world unit
    int UnitsFlag = 2;
    std::string UnitsName = "MM";
    // The smallest distance the file means to tell apart (field 19): the
    // tolerance of joints and of approximations made while reading.
    double Resolution = 1e-6;
};

GlobalInfo ReadGlobal(const IgesSections &Sections);

// The name of a units flag (1 inches, 2 millimetres ...), or "" for 3 (named).
const char *UnitsFlagName(int Flag);

} // namespace vorn::prsr::formats::iges

#endif
