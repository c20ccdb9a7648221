// Self-intersections of polygon objects: crossing polygons through the
// exact triangle pairs of self_inter_cgal.cpp, self-crossing outlines by
// their edge pairs in the outline's plane.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "bool.h"
#include "bool_self.h"
#include "bool/bool_soup.h"
#include "bool/self_inter.h"
#include "misc.h"
#include "common/exception_guard.h"

namespace vorn_bool_self
{

using Pt3 = std::array<double, 3>;

std::vector<Pt3> Corners(const VPPolygonStruct *Pl, bool Closed)
{
    std::vector<Pt3> pts;
    const VPVertexStruct *first = Pl->PVertex;
    for (const VPVertexStruct *v = first; v != nullptr;) {
        pts.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        v = v->Pnext;
        if (v == first)
            break;
    }
    // Repeated corners (a closed outline's copy of its first among them) are one.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (Closed && pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    return pts;
}

// The points where edges of the outline that are not neighbours cross, in
// the plane of its Newell normal (the two axes the normal leans on least).
void OutlineCrossings(const std::vector<Pt3> &P, bool Closed, std::vector<Pt3> &Out)
{
    const int n = static_cast<int>(P.size());
    const int edges = Closed ? n : n - 1;
    if (edges < 3)
        return;
    double nrm[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < n; i++) {
        const Pt3 &a = P[i], &b = P[(i + 1) % n];
        nrm[0] += (a[1] - b[1]) * (a[2] + b[2]);
        nrm[1] += (a[2] - b[2]) * (a[0] + b[0]);
        nrm[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    // A figure eight's loops cancel in the Newell normal: then the largest
    // cross product of two corners seen from the first.
    const double ext = [&] {
        double e = 0.0;
        for (const Pt3 &q : P)
            for (int k = 0; k < 3; k++)
                e = std::max(e, std::fabs(q[k] - P[0][k]));
        return e;
    }();
    if (std::fabs(nrm[0]) + std::fabs(nrm[1]) + std::fabs(nrm[2]) <= 1e-12 * ext * ext) {
        double best = 0.0;
        for (int i = 1; i < n; i++)
            for (int j = i + 1; j < n; j++) {
                const double u[3] = {P[i][0] - P[0][0], P[i][1] - P[0][1], P[i][2] - P[0][2]};
                const double w[3] = {P[j][0] - P[0][0], P[j][1] - P[0][1], P[j][2] - P[0][2]};
                const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                     u[0] * w[1] - u[1] * w[0]};
                const double len = std::fabs(c[0]) + std::fabs(c[1]) + std::fabs(c[2]);
                if (len > best) {
                    best = len;
                    std::copy(c, c + 3, nrm);
                }
            }
    }
    const int drop = static_cast<int>(std::max_element(nrm, nrm + 3, [](double x, double y) {
                                          return std::fabs(x) < std::fabs(y);
                                      }) - nrm);
    const int ax = drop == 0 ? 1 : 0, ay = drop == 2 ? 1 : 2;
    auto cross = [&](const Pt3 &o, const Pt3 &a, const Pt3 &b) {
        return (a[ax] - o[ax]) * (b[ay] - o[ay]) - (a[ay] - o[ay]) * (b[ax] - o[ax]);
    };
    for (int i = 0; i < edges; i++)
        for (int j = i + 2; j < edges; j++) {
            if (Closed && i == 0 && j == edges - 1)
                continue; // the closing edge neighbours the first
            const Pt3 &a = P[i], &b = P[(i + 1) % n], &c = P[j], &d = P[(j + 1) % n];
            const double d1 = cross(c, d, a), d2 = cross(c, d, b);
            const double d3 = cross(a, b, c), d4 = cross(a, b, d);
            // Crossing or touching; collinear overlaps have no single point.
            if (d1 * d2 > 0.0 || d3 * d4 > 0.0 || d1 == d2)
                continue;
            const double s = d1 / (d1 - d2);
            const Pt3 x = {a[0] + s * (b[0] - a[0]), a[1] + s * (b[1] - a[1]),
                           a[2] + s * (b[2] - a[2])};
            // A corner on another edge is met from both of its edges: once.
            if (std::find(Out.begin(), Out.end(), x) == Out.end())
                Out.push_back(x);
        }
}

VPObjectStruct *Segments(const std::vector<std::array<double, 6>> &Segs)
{
    VPPolygonStruct *head = nullptr;
    for (auto it = Segs.rbegin(); it != Segs.rend(); ++it) {
        VPVertexStruct *second = VPAllocVertex2(nullptr);
        VPVertexStruct *first = VPAllocVertex2(second);
        for (int k = 0; k < 3; k++) {
            first->Coord[k] = (*it)[k];
            second->Coord[k] = (*it)[3 + k];
        }
        head = VPAllocPolygon(0, first, head);
    }
    return VPGenPOLYLINEObject(head);
}

VPObjectStruct *Points(const std::vector<Pt3> &Pts)
{
    VPVertexStruct *head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        head = VPAllocVertex2(head);
        for (int k = 0; k < 3; k++)
            head->Coord[k] = (*it)[k];
    }
    return VPGenPOINTLISTObject(VPAllocPolygon(0, head, nullptr));
}

} // namespace vorn_bool_self

extern "C" {

VPObjectStruct *BooleanSELF(const VPObjectStruct *PObj)
try {
    using namespace vorn_bool_self;
    if (PObj == nullptr || !VP_IS_POLY_OBJ(PObj) || VP_IS_POINTLIST_OBJ(PObj)) {
        BoolFatalError(BOOL_ERR_NO_POLY_OBJ);
        return nullptr;
    }
    if (VP_IS_POLYGON_OBJ(PObj)) {
        const auto segs = vorn::boolean::SoupSelfCrossings(vorn::boolean::SoupOf(PObj->U.Pl));
        if (!segs.empty())
            return Segments(segs);
    }
    std::vector<Pt3> pts;
    for (const VPPolygonStruct *pl = PObj->U.Pl; pl != nullptr; pl = pl->Pnext)
        OutlineCrossings(Corners(pl, VP_IS_POLYGON_OBJ(PObj)), VP_IS_POLYGON_OBJ(PObj), pts);
    return pts.empty() ? nullptr : Points(pts);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
