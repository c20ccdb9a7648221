// The materials of an OBJ file's "mtllib" libraries: the diffuse colour (Kd)
// and the transparency (d, Tr) of each "newmtl".
#ifndef VORN_PRSR_FORMATS_OBJ_OBJ_MATERIALS_H
#define VORN_PRSR_FORMATS_OBJ_OBJ_MATERIALS_H

#include <string>
#include <unordered_map>
#include <vector>

namespace vorn::prsr::formats::obj {

struct Material {
    bool HasColor = false;
    int Rgb[3] = {0, 0, 0}; // 0..255
    bool HasTransparency = false;
    double Transparency = 0.0; // 0 opaque .. 1 invisible
};

using MaterialTable = std::unordered_map<std::string, Material>;

// Reads the libraries named by the OBJ file ObjFileName (each a "mtllib"
// statement's text), looked up beside it. A library that is missing, or whose
// name leaves the OBJ file's folder, is skipped with a warning when Messages.
// A malformed number in a library is reported with its file and line: false.
bool LoadMaterialLibraries(const std::vector<std::string> &Libraries, const char *ObjFileName,
                           const char *Caller, bool Messages, MaterialTable &Out);

} // namespace vorn::prsr::formats::obj

#endif
