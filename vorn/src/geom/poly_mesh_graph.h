// A polygon list seen as a mesh: its distinct vertex positions, the
// neighbours of each, rings of neighbours, and normals per position.
#ifndef VORN_GEOM_POLY_MESH_GRAPH_H
#define VORN_GEOM_POLY_MESH_GRAPH_H

#include <array>
#include <vector>

#include "vp.h"

namespace vorn::geom
{

using Vec3 = std::array<double, 3>;

class PolyMeshGraph
{
  public:
    // With EstimateNormals, normals are the area-weighted mean of the polygon
    // normals around each position; otherwise a vertex's own normal (when it
    // has one) is used.
    PolyMeshGraph(const VPPolygonStruct *Pls, bool EstimateNormals);

    int Size() const { return static_cast<int>(Points.size()); }
    const Vec3 &Point(int I) const { return Points[I]; }
    const Vec3 &Normal(int I) const { return Normals[I]; }
    // The position index of a vertex of the list.
    int IndexOf(const VPVertexStruct *V) const;
    // The positions within Rings edges of I (I excluded).
    std::vector<int> Neighbourhood(int I, int Rings) const;

  private:
    std::vector<Vec3> Points, Normals;
    std::vector<std::vector<int>> Adjacent;
    std::vector<std::pair<const VPVertexStruct *, int>> VertexIndex; // sorted by vertex
};

// Contours of a scalar field given per vertex (Value(v) false: no value
// there) at Level: the polylines where the field, linear over each fan
// triangle of each polygon, equals Level; pieces joined where they meet.
template <typename ValueFunc>
VPPolygonStruct *ContourPolylines(const VPPolygonStruct *Pls, double Level, ValueFunc Value);

} // namespace vorn::geom

#include "geom/poly_mesh_graph_contours.h"

#endif
