// A ruled polygonal strip between two polylines (or polygons): triangles
// joining matching vertices, the two resampled by arc length to one count
// when their counts differ.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geom.h"
#include "prim.h"
#include "common/exception_guard.h"

namespace
{

using Pt = std::array<double, 3>;

// Anything other than a polygon object with at least one polygon gives an empty result, which the
// caller's size check turns into an error. Only the first polygon is read.
std::vector<Pt> Vertices(const VPObjectStruct *Obj)
{
    std::vector<Pt> pts;
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_POLY || Obj->U.Pl == nullptr)
        return pts;
    const VPVertexStruct *first = Obj->U.Pl->PVertex;
    // Handles both list shapes: an open chain ends at null, a ring when the walk is back at its
    // first vertex. The test follows the step, so the first vertex is taken once.
    for (const VPVertexStruct *v = first; v != nullptr;) {
        pts.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        v = v->Pnext;
        if (v == first)
            break;
    }
    // A polygon object closes its ring.
    if (VP_IS_POLYGON_OBJ(Obj) && pts.size() > 2)
        pts.push_back(pts.front());
    return pts;
}

// Spaces Count points evenly along the length of P, both ends included. P and Count must each be
// at least 2, because the step divides by Count - 1.
std::vector<Pt> Resample(const std::vector<Pt> &P, size_t Count)
{
    if (P.size() == Count)
        return P;
    std::vector<double> s(P.size(), 0.0);
    // s[i] is the length of the path from the first point to point i.
    for (size_t i = 1; i < P.size(); ++i)
        s[i] = s[i - 1] + std::hypot(std::hypot(P[i][0] - P[i - 1][0], P[i][1] - P[i - 1][1]), P[i][2] - P[i - 1][2]);
    std::vector<Pt> out;
    for (size_t k = 0; k < Count; ++k) {
        const double target = s.back() * static_cast<double>(k) / static_cast<double>(Count - 1);
        // Finds the segment that holds the target length. For points at x = 0, 1, 3 and Count 4,
        // target 2 gives i = 2 and f = 0.5, so x = 2. The last target equals s.back() and finds
        // the end of s, so the clamp returns it to the last segment.
        size_t i = static_cast<size_t>(std::upper_bound(s.begin(), s.end(), target) - s.begin());
        i = std::clamp<size_t>(i, 1, P.size() - 1);
        // Repeated points make a segment of zero length; f = 0 then avoids a division by zero.
        const double span = s[i] - s[i - 1], f = span > 0.0 ? (target - s[i - 1]) / span : 0.0;
        out.push_back({P[i - 1][0] + f * (P[i][0] - P[i - 1][0]), P[i - 1][1] + f * (P[i][1] - P[i - 1][1]),
                       P[i - 1][2] + f * (P[i][2] - P[i - 1][2])});
    }
    return out;
}

// Puts the triangle in front of Next and returns the new head, or Next itself when nothing was
// added, so calls can be chained.
VPPolygonStruct *Triangle(const Pt &A, const Pt &B, const Pt &C, VPPolygonStruct *Next)
{
    const double e1[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]}, e2[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    if (!(std::hypot(std::hypot(n[0], n[1]), n[2]) > 0.0))
        return Next; // a degenerate triangle adds nothing
    VPVertexStruct *v = nullptr;
    // Each new vertex goes in front of the previous one, so the corners are taken backwards to end
    // up in the order A, B, C.
    for (const Pt *p : {&C, &B, &A}) {
        v = VPAllocVertex2(v);
        if (v == nullptr)
            return Next;
        std::copy(p->begin(), p->end(), v->Coord);
    }
    VPPolygonStruct *poly = VPAllocPolygon(0, v, Next);
    if (poly != nullptr)
        GMUpdatePolygonPlane(poly);
    return poly != nullptr ? poly : Next;
}

} // namespace

extern "C" {

VPObjectStruct *PrimGenRULEDObject(const VPObjectStruct *Obj1, const VPObjectStruct *Obj2)
try {
    const std::vector<Pt> a = Vertices(Obj1), b = Vertices(Obj2);
    if (a.size() < 2 || b.size() < 2) {
        VornFatalError("PrimGenRULEDObject: two polylines or polygons expected\n");
        return nullptr;
    }
    // The larger count is used, so the input with more points keeps its vertices exactly and only
    // the other is resampled.
    const size_t n = std::max(a.size(), b.size());
    const std::vector<Pt> ra = Resample(a, n), rb = Resample(b, n);
    VPPolygonStruct *polys = nullptr;
    // Each strip is split along the diagonal from ra[i - 1] to rb[i], both halves turning the same
    // way. Triangles are prepended, so counting down puts the strips in order from the start of
    // the lines. With n = 6 there are 5 strips and at most 10 triangles.
    for (size_t i = n - 1; i > 0; --i) {
        polys = Triangle(ra[i - 1], ra[i], rb[i], polys);
        polys = Triangle(ra[i - 1], rb[i], rb[i - 1], polys);
    }
    // Happens when every triangle is degenerate, as when both arguments are the same polyline.
    if (polys == nullptr) {
        VornFatalError("PrimGenRULEDObject: the two span no surface\n");
        return nullptr;
    }
    return VPGenPOLYObject(polys);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
