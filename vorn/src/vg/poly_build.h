// Making the polygons and polylines the tessellators hand out: vertices with
// normals and uv parameters, polygons with their planes, polylines from
// sampled points, and the poly objects that carry them.
#ifndef VORN_VG_POLY_BUILD_H
#define VORN_VG_POLY_BUILD_H

#include <vector>

#include "common/record_pool.h"
#include "vg/param_sampling.h"
#include "vp.h"

namespace vorn::vg {

// The attribute only the drawers read (the shared ones are in attr.h).
constexpr VornAttrIDType kAttrSrfsOnly = 142; // trivariates: boundary surfaces only

// A vertex at P; N (unit normal, tags the vertex) and UV may be null. The
// forms with a supply take the record from it (for many records in a row).
VPVertexStruct *NewVertex(const double P[3], const double *N, const double *UV);
VPVertexStruct *NewVertex(pool::CellSupply &Supply, const double P[3], const double *N,
                          const double *UV);

// A polygon of the null-ended vertex chain Chain (shaped as a ring or a chain
// as VPGetPolyListCirc asks), its plane from Newell's normal when it has an
// area. Null (nothing kept) on an allocation failure.
VPPolygonStruct *NewPolygon(VPVertexStruct *Chain, VPPolygonStruct *Next);
VPPolygonStruct *NewPolygon(pool::CellSupply &Supply, VPVertexStruct *Chain,
                            VPPolygonStruct *Next);

// Collects polygons or polylines in order, each appended in O(1).
class PolyList
{
  public:
    ~PolyList();
    PolyList() = default;
    PolyList(const PolyList &) = delete;
    PolyList &operator=(const PolyList &) = delete;

    void Append(VPPolygonStruct *Pl)
    {
        if (Pl == nullptr)
            return;
        Pl->Pnext = nullptr;
        if (Tail == nullptr)
            Head = Pl;
        else
            Tail->Pnext = Pl;
        Tail = Pl;
    }
    // A polyline through the points (a null-ended chain of vertices).
    void AppendPolyline(const double *Xyz, int NumPts);
    void AppendPolyline(const std::vector<ParamPoint> &Pts);
    bool Empty() const { return Head == nullptr; }
    // Records for what is appended here, taken in batches.
    pool::CellSupply &Supply() { return Cells; }
    // Attribute records (the vertices' uv values) for the same, in batches.
    pool::CellSupply &AttrSupply() { return AttrCells; }
    // Hands the list over (the collector becomes empty).
    VPPolygonStruct *Release();

  private:
    // A polyline through NumPts points lying Stride reals apart from First.
    void AppendStrided(const double *First, int NumPts, size_t Stride);

    VPPolygonStruct *Head = nullptr, *Tail = nullptr;
    pool::CellSupply Cells;
    pool::CellSupply AttrCells{pool::CellKind::Attribute};
};

// Poly objects (null for an empty list, which is then freed).
VPObjectStruct *PolygonObjectOf(VPPolygonStruct *Pls);
VPObjectStruct *PolylineObjectOf(VPPolygonStruct *Pls);

// Reverses every polygon's vertex order and negates its normals and plane.
void FlipPolygons(VPPolygonStruct *Pls);

} // namespace vorn::vg

#endif
