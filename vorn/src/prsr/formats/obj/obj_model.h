// What an OBJ file says, before it becomes kernel objects: the vertex data,
// and the faces, lines and points of each "o" / "g" group with the material
// in effect for each.
#ifndef VORN_PRSR_FORMATS_OBJ_OBJ_MODEL_H
#define VORN_PRSR_FORMATS_OBJ_OBJ_MODEL_H

#include <array>
#include <string>
#include <vector>

namespace vorn::prsr::formats::obj {

constexpr int kNone = -1;

// Zero-based indices into the model's arrays; kNone where the file gives none.
struct Corner {
    int Position = kNone;
    int Uv = kNone;
    int Normal = kNone;
};

// A run of Model::Corners.
struct Element {
    int FirstCorner = 0;
    int CornerCount = 0;
    int Material = kNone; // index into Model::MaterialNames
};

struct Group {
    std::string Name;
    std::vector<Element> Faces, Lines, Points;
    bool Empty() const { return Faces.empty() && Lines.empty() && Points.empty(); }
};

struct Model {
    std::vector<std::array<double, 3>> Positions, Normals;
    std::vector<std::array<double, 2>> Uvs;
    std::vector<Corner> Corners;
    std::vector<Group> Groups;                 // in the order the file names them
    std::vector<std::string> MaterialNames;    // as "usemtl" names them
    std::vector<std::string> MaterialLibraries; // "mtllib" names, in order
};

} // namespace vorn::prsr::formats::obj

#endif
