// A kernel polygon object turned into a PolygonMesh, and the index lists
// drawn from one: fans of triangles, edges, point crosses.
#ifndef KELMO_RENDER_POLYGON_MESH_H
#define KELMO_RENDER_POLYGON_MESH_H

#include <cstdint>
#include <vector>

#include "RenderTypes.h"

struct VPObjectStruct;

namespace gr
{

struct MeshOptions {
    double CrossSize = 0.03;     // half-length of a point's cross
    bool FlatShading = false;    // every polygon gets its own vertices with its normal
    bool ReverseNormals = false; // every normal points the other way
};

// Fills Mesh from a polygon object (polygons, polylines, a point list or
// strips). The kernel orients polygons counter-clockwise about their
// outward normals; the mesh keeps that orientation, and its recomputed
// polygon normals follow the kernel's plane normals. Strips become
// triangles (strips of fewer than three vertices are skipped); a point list
// becomes crosses. False, with an error logged, when the counts exceed the
// 32-bit limit.
bool BuildPolygonMesh(const VPObjectStruct *PolyObj, const MeshOptions &Options, PolygonMesh &Mesh);

// Triangles (f, f + k, f + k + 1), k = 1 .. n - 2, of each polygon starting
// at f; (f, f + k + 1, f + k) for a reversed one.
void MakeFanIndices(const PolygonMesh &Mesh, std::vector<int32_t> &Indices);
// Segments along each polygon's boundary whose edge flag is 0 (every one
// with AllEdges); Closed adds the edge from the last vertex to the first.
void MakeEdgeIndices(const PolygonMesh &Mesh, bool AllEdges, bool Closed,
                     std::vector<int32_t> &Indices);
// Every vertex p becomes four segments from p - Size d to p + Size d, d the
// four diagonals (+-1, +-1, 1); each polygon covers its new vertices.
void MakePointCrosses(PolygonMesh &Mesh, double Size);

} // namespace gr

#endif
