// What the polylines derived from polygon objects share: welding vertex
// positions into ids, edges with the polygons that use them, level sets of a
// per-vertex field, and chaining segments into polylines.
#ifndef VORN_VG_POLY_EDGES_H
#define VORN_VG_POLY_EDGES_H

#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vp.h"

namespace vorn::vg {

// Positions within Eps of each other get one id.
class WeldMap
{
  public:
    explicit WeldMap(double Eps) : Eps(Eps > 0.0 ? Eps : 1e-12) {}
    int Id(const double P[3]);
    const double *Position(int Id) const { return &Pts[static_cast<size_t>(Id) * 3]; }

  private:
    double Eps;
    std::vector<double> Pts;
    std::unordered_map<long long, std::vector<int>> Cells;
    long long CellKey(long long X, long long Y, long long Z) const;
};

// 1e-9 of the polygons' extent: the welding distance of the derived drawers.
double WeldEps(const VPPolygonStruct *Pls);

// One use of an undirected edge by a polygon.
struct EdgeUse {
    const VPPolygonStruct *Pl;
    const VPVertexStruct *From, *To; // in the polygon's order
};

// Every edge of the polygons keyed by its welded end ids (smaller first),
// with the polygons that use it; built in two flat arrays.
class EdgeMap
{
  public:
    struct Group {
        std::pair<int, int> Ends;
        size_t First, Count; // into the uses
    };
    void Build(const VPPolygonStruct *Pls, WeldMap &Weld);
    const std::vector<Group> &Groups() const { return GroupList; }
    std::span<const EdgeUse> Uses(const Group &G) const
    {
        return std::span<const EdgeUse>(UseList.data() + G.First, G.Count);
    }

  private:
    std::vector<Group> GroupList;
    std::vector<EdgeUse> UseList;
};

// Collects segments between welded point ids and chains them into polylines
// through shared ends.
class SegmentChainer
{
  public:
    void Add(int A, int B);
    VPPolygonStruct *Chain(const WeldMap &Weld) const;

  private:
    std::vector<std::pair<int, int>> Segs;
};

// The zero set of a field given at the vertices of each polygon (linear
// along edges) as segments: crossings are keyed by their welded edge, so the
// two polygons of an edge share the crossing point.
class LevelSetBuilder
{
  public:
    LevelSetBuilder(WeldMap &VertexWeld, double Eps) : Vertices(VertexWeld), Points(Eps) {}
    // Field(V, Pl) gives the value at vertex V of polygon Pl.
    using FieldFunc = std::function<double(const VPVertexStruct *, const VPPolygonStruct *)>;
    void AddPolygon(const VPPolygonStruct *Pl, const FieldFunc &Field);
    // The segments chained into polylines.
    VPPolygonStruct *Chain() const { return Chainer.Chain(Points); }

  private:
    int CrossingId(const VPVertexStruct *A, double FA, const VPVertexStruct *B, double FB);
    WeldMap &Vertices;
    WeldMap Points;
    SegmentChainer Chainer;
};

// The vertex normal, or the polygon's plane normal (Newell's when it has no
// plane) for a vertex without one; unit length (zero when undefined).
void VertexNormal(const VPVertexStruct *V, const VPPolygonStruct *Pl, double N[3]);
void PolygonNormal(const VPPolygonStruct *Pl, double N[3]);

// The object-space direction that the view matrix takes to the view-space
// direction ViewDir (dot products of normals with it equal those of the
// view-space normals). Unit length.
void ObjectSpaceDir(const double ViewMat[4][4], const double ViewDir[3], double Dir[3]);

// FALSE (reported) when PolyObj is not a polygon object.
bool CheckPolygonObject(const VPObjectStruct *PolyObj, const char *FuncName);

} // namespace vorn::vg

#endif
