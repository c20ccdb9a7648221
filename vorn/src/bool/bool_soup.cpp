#include "bool/bool_soup.h"

#include <array>
#include <map>

#include "common/poly_walk.h"
#include "geom.h"

namespace vorn::boolean
{

PolySoup SoupOf(const VPPolygonStruct *Polygons)
{
    PolySoup soup;
    std::map<std::array<double, 3>, int> index;
    for (const VPPolygonStruct *pl = Polygons; pl != nullptr; pl = pl->Pnext) {
        std::vector<int> poly;
        vorn::ForEachVertex(pl->PVertex, [&](const VPVertexStruct *V) {
            const std::array<double, 3> key = {V->Coord[0], V->Coord[1], V->Coord[2]};
            auto [it, added] = index.try_emplace(key, static_cast<int>(soup.Points.size() / 3));
            if (added)
                soup.Points.insert(soup.Points.end(), key.begin(), key.end());
            if (poly.empty() || poly.back() != it->second)
                poly.push_back(it->second);
        });
        while (poly.size() > 1 && poly.front() == poly.back())
            poly.pop_back();
        if (poly.size() >= 3)
            soup.Polygons.push_back(std::move(poly));
    }
    return soup;
}

VPObjectStruct *PolygonsOf(const PolySoup &Soup)
{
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
