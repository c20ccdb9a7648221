// The statements of an OBJ file into a Model: positions, texture and normal
// vectors, faces / lines / points with every index checked, groups and the
// materials they use.
#ifndef VORN_PRSR_FORMATS_OBJ_OBJ_PARSER_H
#define VORN_PRSR_FORMATS_OBJ_OBJ_PARSER_H

#include <string>
#include <string_view>

#include "prsr/formats/input_file.h"
#include "prsr/formats/obj/obj_model.h"

namespace vorn::prsr::formats::obj {

struct ParseResult {
    bool Ok = false;
    // Statements skipped for not being understood: "curv (line 12, 3 times), ...".
    std::string Skipped;
};

// Reads the statements of In (the file FileName). A malformed statement or a
// failed reading is reported with the file and line through Caller and ends
// the reading (Ok false).
ParseResult ParseObjFile(InputFile &In, const char *FileName, const char *Caller, Model &Out);

} // namespace vorn::prsr::formats::obj

#endif
