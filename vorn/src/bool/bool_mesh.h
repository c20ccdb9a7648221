// The Boolean operations on polygon soups, behind a plain interface: the
// mesh library they use stays inside bool_mesh_cgal.cpp.
#ifndef VORN_BOOL_BOOL_MESH_H
#define VORN_BOOL_BOOL_MESH_H

#include <string>
#include <vector>

namespace vorn::boolean
{

// Points (x y z each) and polygons as indices into them, counter-clockwise
// seen from the side the polygon faces.
struct PolySoup {
    std::vector<double> Points;
    std::vector<std::vector<int>> Polygons;
};

enum class Operation {
    Union,        // A or B
    Intersection, // A and B
    Difference,   // A less B
    Cut,          // the faces of A outside B, nothing added
};

// A failure and its kind, for the library's error codes.
enum class Failure { None, NotManifold, SelfIntersecting, BothOpen, Failed };

struct Outcome {
    Failure Kind = Failure::None;
    std::string Detail;
};

// The operation on two solids (closed, oriented outwards) or on a solid and an
// open sheet; Result holds triangles. With one operand open, a closed A keeps
// its part on the side the sheet's normals point to (capped by the sheet's
// part inside it, except for Cut); an open A keeps its part outside a closed B
// (inside it for Intersection; for Union B is added whole). Both open: only
// Cut, A's part on the side B's normals point to.
Outcome MeshBoolean(const PolySoup &A, const PolySoup &B, Operation Op, PolySoup &Result);

// The curves where the two surfaces meet, as polylines (x y z each).
Outcome MeshIntersectionCurves(const PolySoup &A, const PolySoup &B,
                               std::vector<std::vector<double>> &Polylines);

} // namespace vorn::boolean

#endif
