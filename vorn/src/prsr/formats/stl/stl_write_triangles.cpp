// The triangles the STL writer writes for one polygon object.
#include <algorithm>
#include <cmath>
#include <utility>

#include "prsr/formats/format_support.h"
#include "prsr/formats/stl/stl_t_junctions.h"
#include "prsr/formats/stl/stl_writer.h"

namespace vorn::prsr::formats::stl {

namespace {

// The unit normal of a triangle, or false when it has no area: the cross
// product is then rounding noise against the edges' lengths.
bool UnitNormal(const Vec3 &A, const Vec3 &B, const Vec3 &C, Vec3 &Normal)
{
    const Vec3 e1 = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const Vec3 e2 = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
    const Vec3 n = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                    e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double scale = std::max(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2],
                                  e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]);
    if (!(length > 1e-14 * scale) || !std::isfinite(length))
        return false;
    Normal = {n[0] / length, n[1] / length, n[2] / length};
    return true;
}

void AppendPolygon(const VPPolygonStruct *Pl, bool Reverse, std::vector<Triangle> &Out,
                   long &Dropped)
{
    const auto triangles = TriangulatePolygon(Pl);
    // A polygon that yields no triangles counts once in Dropped, while below each flat triangle
    // counts on its own, so one polygon can add several. Dropped is only added to here, so the
    // caller sets its starting value and can total several leaves.
    if (triangles.empty()) {
        ++Dropped;
        return;
    }
    // The triangles hold indices into this vertex list, not coordinates.
    const auto vertices = PolygonVertices(Pl);
    for (const auto &corners : triangles) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            const double *c = vertices[static_cast<size_t>(corners[k])]->Coord;
            t.Corner[k] = {c[0], c[1], c[2]};
        }
        if (!UnitNormal(t.Corner[0], t.Corner[1], t.Corner[2], t.Normal)) {
            ++Dropped;
            continue;
        }
        // The normal was computed from the original order, so it is negated along with the swap:
        // corners (0,0,0), (1,0,0), (0,1,0) facing +z become (0,0,0), (0,1,0), (1,0,0) facing -z.
        if (Reverse) {
            std::swap(t.Corner[1], t.Corner[2]);
            t.Normal = {-t.Normal[0], -t.Normal[1], -t.Normal[2]};
        }
        Out.push_back(t);
    }
}

} // namespace

std::vector<Triangle> PolygonObjectTriangles(const VPObjectStruct *Leaf, bool Reverse,
                                             bool SplitTJunctions, long &Dropped)
{
    std::vector<Triangle> out;
    // Declared outside the if because polygons may point into it until the loop below has
    // finished. The leaf's own list is only read.
    OwnedPolygons split;
    const VPPolygonStruct *polygons = Leaf->U.Pl;
    if (SplitTJunctions && polygons != nullptr) {
        split = SplitAtTJunctions(polygons);
        polygons = split.get();
    }
    for (const VPPolygonStruct *pl = polygons; pl != nullptr; pl = pl->Pnext)
        AppendPolygon(pl, Reverse, out, Dropped);
    return out;
}

} // namespace vorn::prsr::formats::stl
