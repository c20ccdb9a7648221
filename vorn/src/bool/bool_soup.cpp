/*
 * Converts linked polygon lists into indexed soups for the mesh operations, and soups back into
 * polygon objects. On the way in, a first pass over the vertices fixes the weld tolerance and a
 * second sends each vertex through the welder, which appends new points to the soup and returns
 * indices. Corners that weld together are then collapsed. On the way out each polygon gets
 * vertices of its own, so sharing by index is lost.
 */
#include "bool/bool_soup.h"

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"

namespace vorn::boolean
{

namespace
{

// Welds positions closer than a tolerance: tessellated freeforms meet along
// seams and poles up to rounding, and must share those vertices to close.
class Welder
{
  public:
    Welder(double Tol, PolySoup &Soup) : Tol_(Tol), Soup_(Soup) {}

    // Returns the first point found within the tolerance on each axis, not the nearest. Cells are
    // twice the tolerance wide, so a match can lie no further than a neighbouring cell. Comparison
    // is with stored points only, so welds do not chain: with tolerance 1, x = 0.9 joins 0, but
    // 1.8 becomes a new point.
    int IndexOf(const double P[3])
    {
        const std::array<long long, 3> cell = CellOf(P);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = Cells_.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                    if (it == Cells_.end())
                        continue;
                    for (int i : it->second) {
                        const double *q = &Soup_.Points[3 * static_cast<size_t>(i)];
                        if (std::fabs(q[0] - P[0]) <= Tol_ && std::fabs(q[1] - P[1]) <= Tol_ &&
                            std::fabs(q[2] - P[2]) <= Tol_)
                            return i;
                    }
                }
        const int index = static_cast<int>(Soup_.Points.size() / 3);
        Soup_.Points.insert(Soup_.Points.end(), P, P + 3);
        Cells_[cell].push_back(index);
        return index;
    }

  private:
    // Coordinates reach at most 1e10 tolerances, hence cell numbers up to about 5e9, too large for
    // a 32-bit int.
    std::array<long long, 3> CellOf(const double P[3]) const
    {
        return {static_cast<long long>(std::floor(P[0] / Cell())),
                static_cast<long long>(std::floor(P[1] / Cell())),
                static_cast<long long>(std::floor(P[2] / Cell()))};
    }
    // The tolerance is zero when all coordinates are zero; a width of 1 then avoids dividing by
    // zero.
    double Cell() const { return Tol_ > 0 ? 2 * Tol_ : 1.0; }

    double Tol_;
    PolySoup &Soup_;
    std::map<std::array<long long, 3>, std::vector<int>> Cells_;
};

// Relative to the polygons' extent.
constexpr double kWeldRelTol = 1e-10;

} // namespace

PolySoup SoupOf(const VPPolygonStruct *Polygons)
{
    // This is the largest absolute coordinate, not the span of the object: a small part lying near
    // x = 1000 is welded at 1e-7.
    double size = 0.0;
    for (const VPPolygonStruct *pl = Polygons; pl != nullptr; pl = pl->Pnext)
        vorn::ForEachVertex(pl->PVertex, [&](const VPVertexStruct *V) {
            size = std::fmax(size, std::fmax(std::fabs(V->Coord[0]),
                                             std::fmax(std::fabs(V->Coord[1]), std::fabs(V->Coord[2]))));
        });
    PolySoup soup;
    Welder welder(kWeldRelTol * size, soup);
    for (const VPPolygonStruct *pl = Polygons; pl != nullptr; pl = pl->Pnext) {
        std::vector<int> poly;
        vorn::ForEachVertex(pl->PVertex, [&](const VPVertexStruct *V) {
            const int index = welder.IndexOf(V->Coord);
            if (poly.empty() || poly.back() != index)
                poly.push_back(index);
        });
        // The loop above drops repeats along the outline, this one those across its end: 5 5 7 9 5
        // becomes 5 7 9.
        while (poly.size() > 1 && poly.front() == poly.back())
            poly.pop_back();
        if (poly.size() >= 3)
            soup.Polygons.push_back(std::move(poly));
    }
    return soup;
}

VPObjectStruct *PolygonsOf(const PolySoup &Soup)
{
    // link addresses the last Pnext, so polygons are appended in soup order; vlink does the same
    // for vertices.
    VPPolygonStruct *head = nullptr, **link = &head;
    for (const std::vector<int> &poly : Soup.Polygons) {
        VPVertexStruct *first = nullptr, **vlink = &first;
        for (int i : poly) {
            VPVertexStruct *v = VPAllocVertex2(nullptr);
            for (int k = 0; k < 3; ++k)
                v->Coord[k] = Soup.Points[3 * static_cast<size_t>(i) + k];
            *vlink = v;
            vlink = &v->Pnext;
        }
        vorn::ShapeVertexList(first);
        // A triangle is convex by nature; larger polygons are not tested and so go untagged.
        VPPolygonStruct *pl = VPAllocPolygon(poly.size() == 3 ? VP_POLY_CONVEX_TAG : 0, first, nullptr);
        // A sliver without area keeps its place (its edges pair with its
        // neighbours'), only without a plane.
        GMUpdatePolygonPlane(pl);
        *link = pl;
        link = &pl->Pnext;
    }
    return head != nullptr ? VPGenPOLYObject(head) : nullptr;
}

} // namespace vorn::boolean
