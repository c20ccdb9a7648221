// Sections of polygon meshes by a plane, and their boundary and silhouette
// edges, on the welded polygon soup: crossings and edges are keyed by
// welded vertex ids, so neighbouring polygons share them and the pieces
// chain into polylines.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "bool/bool_soup.h"
#include "contours.h"
#include "geom.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_mesh_sections
{

using Key = std::pair<int, int>;
using Pt = std::array<double, 3>;

// Both walking directions of an edge give one key: (7, 3) and (3, 7) both become {3, 7}.
// BooleanCONTOUR also relies on first being the smaller id.
Key EdgeKey(int A, int B) { return A < B ? Key{A, B} : Key{B, A}; }

// Segments between keyed points chained through shared ends into a
// polyline object; null when there are none.
VPObjectStruct *ChainSegments(const std::vector<std::pair<Key, Key>> &Segs,
                              const std::map<Key, Pt> &Points)
{
    if (Segs.empty())
        return nullptr;
    // Each segment is filed under both of its ends, so a chain can pick it up from either side.
    std::multimap<Key, size_t> at;
    for (size_t i = 0; i < Segs.size(); i++) {
        at.emplace(Segs[i].first, i);
        at.emplace(Segs[i].second, i);
    }
    std::vector<bool> used(Segs.size(), false);
    // Grows the chain at its back only, taking the first unused segment found there. Where three
    // or more segments meet, one is taken and the rest are left for a later pass. A closed loop
    // ends on the key it began with, so its polyline repeats that point.
    const auto extend = [&](std::vector<Key> &Chain) {
        for (bool grew = true; grew;) {
            grew = false;
            auto range = at.equal_range(Chain.back());
            for (auto it = range.first; it != range.second; ++it)
                if (!used[it->second]) {
                    used[it->second] = true;
                    const auto &s = Segs[it->second];
                    Chain.push_back(s.first == Chain.back() ? s.second : s.first);
                    grew = true;
                    break;
                }
        }
    };
    VPPolygonStruct *head = nullptr, **link = &head;
    for (size_t i = 0; i < Segs.size(); i++) {
        if (used[i])
            continue;
        used[i] = true;
        std::vector<Key> chain = {Segs[i].first, Segs[i].second};
        extend(chain);
        // Turning the chain round lets the same lambda grow the other end. With segments AB, BC
        // and DA the chain goes A B, A B C, then reversed C B A, then C B A D.
        std::reverse(chain.begin(), chain.end());
        extend(chain);
        VPVertexStruct *first = nullptr, **vlink = &first;
        for (const Key &k : chain) {
            *vlink = VPAllocVertex2(nullptr);
            // Chains join by key and never by position, so a caller has to enter a point for every
            // key its segments use; at() throws on a missing one.
            const Pt &p = Points.at(k);
            for (int c = 0; c < 3; c++)
                (*vlink)->Coord[c] = p[static_cast<size_t>(c)];
            vlink = &(*vlink)->Pnext;
        }
        *link = VPAllocPolygon(0, first, nullptr);
        link = &(*link)->Pnext;
    }
    return VPGenPOLYLINEObject(head);
}

Pt SoupPoint(const vorn::boolean::PolySoup &Soup, int I)
{
    // Points is a flat x, y, z array. The id is widened before the multiplication so that a large
    // soup does not overflow int.
    const size_t k = static_cast<size_t>(I) * 3;
    return {Soup.Points[k], Soup.Points[k + 1], Soup.Points[k + 2]};
}

// Newell's normal of a soup polygon.
Pt NewellNormal(const vorn::boolean::PolySoup &Soup, const std::vector<int> &Poly)
{
    // The sum is left unnormalised: its length is twice the polygon's area and its direction
    // follows the corner order. The unit square (0,0), (1,0), (1,1), (0,1) at z = 0 gives (0, 0,
    // 2). Collinear corners and concave outlines need no special case, and a polygon without area
    // gives zero or nearly so.
    Pt n = {0, 0, 0};
    for (size_t i = 0; i < Poly.size(); i++) {
        const Pt a = SoupPoint(Soup, Poly[i]), b = SoupPoint(Soup, Poly[(i + 1) % Poly.size()]);
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    return n;
}

// Every edge of the soup with the polygons that use it.
std::map<Key, std::vector<size_t>> EdgeUses(const vorn::boolean::PolySoup &Soup)
{
    // A polygon is entered once for each time it walks the edge, so the list length counts uses:
    // one means a border, two an ordinary shared edge.
    std::map<Key, std::vector<size_t>> uses;
    for (size_t p = 0; p < Soup.Polygons.size(); p++) {
        const auto &poly = Soup.Polygons[p];
        for (size_t i = 0; i < poly.size(); i++)
            uses[EdgeKey(poly[i], poly[(i + 1) % poly.size()])].push_back(p);
    }
    return uses;
}

// The given edges as segments between their (welded) end points.
VPObjectStruct *EdgesAsPolylines(const vorn::boolean::PolySoup &Soup, const std::vector<Key> &Edges)
{
    std::map<Key, Pt> points;
    std::vector<std::pair<Key, Key>> segs;
    for (const Key &e : Edges) {
        // ChainSegments wants pairs as keys, so a single vertex id is padded with -1, which is no
        // vertex id and cannot be mistaken for an edge's second end.
        const Key a{e.first, -1}, b{e.second, -1};
        points[a] = SoupPoint(Soup, e.first);
        points[b] = SoupPoint(Soup, e.second);
        segs.emplace_back(a, b);
    }
    return ChainSegments(segs, points);
}

} // namespace vorn_mesh_sections

namespace vms = vorn_mesh_sections;

extern "C" {

// Evaluates the plane equation at each welded vertex, puts a point on each edge whose ends lie on
// different sides, joins these points within each polygon and chains the segments across polygons.
// The plane's normal need not have unit length, since only signs and ratios of the values are
// used. A plane that misses the mesh gives null.
VPObjectStruct *BooleanCONTOUR(VPObjectStruct *PObj, const double Plane[4], double Level,
                               const VPObjectStruct *Srf)
try {
    (void)Level;
    (void)Srf;
    if (PObj == nullptr || Plane == nullptr || !VP_IS_POLY_OBJ(PObj))
        return nullptr;
    const vorn::boolean::PolySoup soup = vorn::boolean::SoupOf(PObj->U.Pl);
    std::vector<double> f(soup.Points.size() / 3);
    for (size_t i = 0; i < f.size(); i++) {
        const vms::Pt p = vms::SoupPoint(soup, static_cast<int>(i));
        f[i] = Plane[0] * p[0] + Plane[1] * p[1] + Plane[2] * p[2] + Plane[3];
    }
    std::map<vms::Key, vms::Pt> points;
    std::vector<std::pair<vms::Key, vms::Key>> segs;
    for (const auto &poly : soup.Polygons) {
        std::vector<vms::Key> hits;
        for (size_t i = 0; i < poly.size(); i++) {
            const int a = poly[i], b = poly[(i + 1) % poly.size()];
            const double fa = f[static_cast<size_t>(a)], fb = f[static_cast<size_t>(b)];
            // Zero counts as the upper side, so a vertex on the plane needs no case of its own.
            // Corner values 0, 1, -1 give crossings on the edges 1 to -1 and -1 to 0, the second
            // at the vertex itself. A polygon lying wholly in the plane gives none.
            if ((fa >= 0) == (fb >= 0))
                continue;
            const vms::Key k = vms::EdgeKey(a, b);
            if (points.find(k) == points.end()) {
                // Interpolated from the smaller id's end: both polygons of
                // the edge get the same point to the last bit.
                const int lo = k.first, hi = k.second;
                const double flo = f[static_cast<size_t>(lo)], fhi = f[static_cast<size_t>(hi)];
                const vms::Pt pl = vms::SoupPoint(soup, lo), ph = vms::SoupPoint(soup, hi);
                // The ends lie on different sides, so the divisor is not zero and t stays within 0
                // and 1. For flo = -1 and fhi = 3, t = -1 / -4 = 0.25.
                const double t = flo / (flo - fhi);
                points[k] = {pl[0] + t * (ph[0] - pl[0]), pl[1] + t * (ph[1] - pl[1]),
                             pl[2] + t * (ph[2] - pl[2])};
            }
            // Going once round a closed polygon, the side changes an even number of times, so the
            // pairing below leaves no crossing over.
            hits.push_back(k);
        }
        // A polygon that is not convex may be crossed more than once: its
        // crossings pair up in order along its boundary.
        for (size_t i = 0; i + 1 < hits.size(); i += 2)
            segs.emplace_back(hits[i], hits[i + 1]);
    }
    return vms::ChainSegments(segs, points);
} catch (...) {
    // An exception must not escape through the C interface; it is reported here and the caller
    // gets null.
    vorn::ReportEscapingException(__func__);
    return {};
}

// An edge walked only once has a polygon on one side only and so belongs to the border. A closed
// mesh has no such edge and gives null.
VPObjectStruct *GMSilExtractBndry(const VPObjectStruct *PObj)
try {
    if (PObj == nullptr || !VP_IS_POLY_OBJ(PObj))
        return nullptr;
    const vorn::boolean::PolySoup soup = vorn::boolean::SoupOf(PObj->U.Pl);
    std::vector<vms::Key> edges;
    for (const auto &[edge, polys] : vms::EdgeUses(soup))
        if (polys.size() == 1)
            edges.push_back(edge);
    return vms::EdgesAsPolylines(soup, edges);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *GMSilExtractSilDirect(const VPObjectStruct *PObj, VornHmgnMatType Mat)
try {
    if (PObj == nullptr || Mat == nullptr || !VP_IS_POLY_OBJ(PObj))
        return nullptr;
    const vorn::boolean::PolySoup soup = vorn::boolean::SoupOf(PObj->U.Pl);
    // One sign per polygon, 1 or -1 by the z of its normal after Mat, and 0 when it is edge-on or
    // has no area.
    std::vector<int> side(soup.Polygons.size());
    for (size_t p = 0; p < soup.Polygons.size(); p++) {
        const vms::Pt n = vms::NewellNormal(soup, soup.Polygons[p]);
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        double t[3];
        MatMultVecby4by4(t, n.data(), Mat);
        // The tolerance is scaled by the normal's length before Mat, so the polygon's size does
        // not affect the decision.
        side[p] = len > 0 && std::fabs(t[2]) > 1e-12 * len ? (t[2] > 0 ? 1 : -1) : 0;
    }
    // Only edges with exactly two uses can separate two sides; borders are left to
    // GMSilExtractBndry. A 0 differs from both 1 and -1, so an edge-on polygon between a front and
    // a back one contributes its edges with both.
    std::vector<vms::Key> edges;
    for (const auto &[edge, polys] : vms::EdgeUses(soup))
        if (polys.size() == 2 && side[polys[0]] != side[polys[1]])
            edges.push_back(edge);
    return vms::EdgesAsPolylines(soup, edges);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
