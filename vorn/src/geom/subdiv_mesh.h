// Catmull-Clark and Loop steps on a mesh of indices: the polygons welded by
// exact position, each corner the half-edge to the next corner of its face
// with the opposite half-edge beside it. The masks are CGAL's
// (Subdivision_method_3) to the last rounding; a step reads the polygons,
// computes every new point in one pass over arrays and writes the polygons,
// with no mesh structure edited in between.
#ifndef VORN_GEOM_SUBDIV_MESH_H
#define VORN_GEOM_SUBDIV_MESH_H

#include <array>
#include <cstdint>
#include <vector>

#include "vp.h"

namespace vorn::geom
{

// A slot of the welding table: a position and its index, -1 when empty
// (one slot to a half cache line).
struct alignas(32) WeldSlot {
    std::array<double, 3> P{};
    int Id = -1;
};

struct IndexMesh {
    std::vector<std::array<double, 3>> P; // welded positions
    std::vector<int> FaceStart;           // corners of face f: FaceStart[f] .. FaceStart[f + 1] - 1
    std::vector<int> Corner;              // the vertex of each corner
    std::vector<int> Face, Next, Prev;    // per corner
    std::vector<int> Twin;                // the opposite half-edge, -1 on a border
    std::vector<int> Edge;                // undirected edge of each half-edge
    std::vector<int> OutStart, Out;       // the half-edges leaving each vertex
    int EdgeCount = 0;
    bool AllTriangles = true;

    // Work arrays of a step. A mesh kept from one call to the next keeps
    // their memory, and that of the arrays above, so that repeated steps
    // do not fault fresh pages in each time (the system's allocator hands
    // arrays this large back to the system when they are freed).
    std::vector<std::array<double, 3>> RawCorner, FacePt, EdgePt, VertexPt;
    std::vector<WeldSlot> Slots;
    std::vector<uint64_t> RawHash;
    std::vector<int> BorderIn, Work1, Work2;

    // Empties every array; their memory stays unless it passed Limit bytes.
    void Reset(size_t Limit);
};

// The polygons of Obj as a mesh, their vertices welded where they are
// equal; false when they make no manifold, consistently oriented mesh
// (what CGAL's polygon-soup check refuses).
bool BuildIndexMesh(const VPObjectStruct *Obj, IndexMesh &M);

// One step, a new polygon object (null when out of memory).
VPObjectStruct *CatmullClarkStep(IndexMesh &M);
VPObjectStruct *LoopStep(IndexMesh &M); // triangle meshes only

// The calling thread's mesh and work arrays, emptied (memory above 64 MB
// given back); called again after a step to give a large mesh's memory
// back at once.
IndexMesh &ThreadIndexMesh();

} // namespace vorn::geom

#endif
