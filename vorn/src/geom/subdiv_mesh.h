// Catmull-Clark and Loop steps on a mesh of indices: the polygons welded by
// exact position, each corner the half-edge to the next corner of its face,
// the half-edges leaving each vertex listed together (opposite half-edges
// are paired within one vertex's list) and each edge numbered once. The
// masks are CGAL's (Subdivision_method_3) to the last rounding; a step
// reads the polygons, computes every new point in one pass over arrays and
// writes the polygons, with no mesh structure edited in between.
#ifndef VORN_GEOM_SUBDIV_MESH_H
#define VORN_GEOM_SUBDIV_MESH_H

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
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

// An allocator whose resize leaves new elements of plain types unset: the
// arrays of a step are written whole after they are sized, and clearing
// them first was wasted stores.
template <class T> struct UnsetAllocator : std::allocator<T> {
    template <class U> struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U> UnsetAllocator(const UnsetAllocator<U> &) noexcept {}
    template <class U> void construct(U *At) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void *>(At)) U;
    }
    template <class U, class... Args> void construct(U *At, Args &&...A)
    {
        ::new (static_cast<void *>(At)) U(std::forward<Args>(A)...);
    }
};
template <class T> using WorkArray = std::vector<T, UnsetAllocator<T>>;

// A half-edge leaving a vertex: the corner Half, from the vertex to Target;
// InHalf, the corner before it in its face, comes in from Source.
struct OutSlot {
    int Half, Target, InHalf, Source;
};

// An undirected edge: HalfA (the lower corner of the two) goes from A to B,
// HalfB is the opposite half-edge, -1 on a border.
struct EdgeRec {
    int A, B, HalfA, HalfB;
};

struct IndexMesh {
    WorkArray<std::array<double, 3>> P; // welded positions
    WorkArray<int> FaceStart;           // corners of face f: FaceStart[f] .. FaceStart[f + 1] - 1
    WorkArray<int> Corner;              // the vertex of each corner
    WorkArray<int> Edge;                // undirected edge of each corner's half-edge
    WorkArray<int> OutStart;            // the half-edges leaving vertex v: Out[OutStart[v]] ..
    WorkArray<OutSlot> Out;             // in the order of their corners
    WorkArray<EdgeRec> Edges;
    // A border vertex's neighbours along the border, -1 inside.
    WorkArray<int> BorderPrev, BorderNext;
    int EdgeCount = 0;
    bool AllTriangles = true;

    // Work arrays of a step. A mesh kept from one call to the next keeps
    // their memory, and that of the arrays above, so that repeated steps
    // do not fault fresh pages in each time (the system's allocator hands
    // arrays this large back to the system when they are freed).
    WorkArray<std::array<double, 3>> RawCorner, FacePt, EdgePt, VertexPt;
    std::vector<WeldSlot> Slots;
    WorkArray<uint64_t> RawHash;
    WorkArray<int> Face, Work1, Work2;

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
