// The finite-element mesh that the MSH and INP writers print: merged nodes,
// elements tagged with the object (group) they come from, and group names.
#ifndef VORN_PRSR_FORMATS_FEM_FEM_MESH_H
#define VORN_PRSR_FORMATS_FEM_FEM_MESH_H

#include <array>
#include <string>
#include <vector>

namespace vorn::prsr::formats::fem
{

// Wedges (six-node prisms: a triangle, then the triangle across from it) and
// tetrahedra come from hexahedra whose nodes merged.
enum class ElementKind { Point, Line, Triangle, Quad, Tetrahedron, Wedge, Hexahedron };

inline int NodesOf(ElementKind Kind)
{
    switch (Kind) {
    case ElementKind::Point:
        return 1;
    case ElementKind::Line:
        return 2;
    case ElementKind::Triangle:
        return 3;
    case ElementKind::Quad:
    case ElementKind::Tetrahedron:
        return 4;
    case ElementKind::Wedge:
        return 6;
    case ElementKind::Hexahedron:
        return 8;
    }
    return 0;
}

inline int DimensionOf(ElementKind Kind)
{
    switch (Kind) {
    case ElementKind::Point:
        return 0;
    case ElementKind::Line:
        return 1;
    case ElementKind::Triangle:
    case ElementKind::Quad:
        return 2;
    case ElementKind::Tetrahedron:
    case ElementKind::Wedge:
    case ElementKind::Hexahedron:
        return 3;
    }
    return 0;
}

struct Element {
    ElementKind Kind;
    int Group;                // index into Mesh::Groups
    std::array<int, 8> Nodes; // 0-based node indices, NodesOf(Kind) of them
};

// One source object (a leaf of the object's list hierarchy).
struct Group {
    std::string Name; // the object's name, empty when unnamed
};

struct Mesh {
    std::vector<std::array<double, 3>> Nodes;
    std::vector<Element> Elements;
    std::vector<Group> Groups;
};

// How objects become elements.
struct SamplingOptions {
    int Samples[3] = {2, 2, 2}; // per (Bezier) patch and direction, at least 2
    double Tolerance = 1e-3;    // nodes closer than this are merged
    bool BezierOnly = true;     // B-splines split at their interior knots first
    bool Quads = true;          // else two triangles per surface cell
    const char *Caller = "";    // the writer, for reports
};

} // namespace vorn::prsr::formats::fem

#endif
