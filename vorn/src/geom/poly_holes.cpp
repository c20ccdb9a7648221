// Outer polygons with holes as simple polygons: each hole inside an outer
// polygon is joined to it by a bridge edge (there and back), from its vertex
// furthest along the first axis to a vertex of the outer boundary it sees.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

// Turns each outer polygon and its holes into one closed loop. For each outer polygon it picks two
// coordinate axes as a flat view, collects the unclaimed holes inside, and splices them one after
// another into the ring, which grows with each. Rings hold pointers to the input vertices, and
// copies are made when the finished ring becomes a polygon, so the input lists stay as they were.
// The splicing relies on the outer ring running counter-clockwise in this view and the holes
// clockwise.
struct Frame2 {
    int U, W;
    double X(const VPVertexStruct *V) const { return V->Coord[U]; }
    double Y(const VPVertexStruct *V) const { return V->Coord[W]; }
};

using Ring = std::vector<const VPVertexStruct *>;

Ring RingOf(const VPPolygonStruct *Pl)
{
    Ring r;
    vorn::ForEachVertex(static_cast<const VPVertexStruct *>(Pl->PVertex),
                        [&](const VPVertexStruct *v) { r.push_back(v); });
    return r;
}

// Shoelace sum, positive for a ring that runs counter-clockwise in the U, W view. The unit square
// (0,0) (1,0) (1,1) (0,1) sums to 2 and gives 1.
double SignedArea(const Ring &R, const Frame2 &F)
{
    double a = 0.0;
    for (size_t i = 0; i < R.size(); ++i) {
        const VPVertexStruct *p = R[i], *q = R[(i + 1) % R.size()];
        a += F.X(p) * F.Y(q) - F.X(q) * F.Y(p);
    }
    return 0.5 * a;
}

// Parity of the edges crossed by a ray from the point along +U. j trails i and starts at the last
// vertex, which covers the closing edge. The test on yi and yj passes no edge with equal heights,
// so the division is by a nonzero number.
bool Inside(double X, double Y, const Ring &R, const Frame2 &F)
{
    bool in = false;
    for (size_t i = 0, j = R.size() - 1; i < R.size(); j = i++) {
        const double xi = F.X(R[i]), yi = F.Y(R[i]), xj = F.X(R[j]), yj = F.Y(R[j]);
        if ((yi > Y) != (yj > Y) && X < (xj - xi) * (Y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

// Twice the signed area of the triangle A B C: positive when C lies to the left of the line from A
// to B.
double Cross(double Ax, double Ay, double Bx, double By, double Cx, double Cy)
{
    return (Bx - Ax) * (Cy - Ay) - (By - Ay) * (Cx - Ax);
}

// Splices the hole (clockwise) into the outer ring (counter-clockwise).
void Bridge(Ring &Outer, const Ring &Hole, const Frame2 &F)
{
    // Starting from the hole's furthest vertex along U, the ray towards +U does not run back
    // through the hole itself.
    size_t m = 0;
    for (size_t i = 1; i < Hole.size(); ++i)
        if (F.X(Hole[i]) > F.X(Hole[m]))
            m = i;
    const double mx = F.X(Hole[m]), my = F.Y(Hole[m]);
    // The nearest outer edge the ray from M along +U crosses.
    size_t edge = Outer.size();
    double bestX = INFINITY;
    for (size_t i = 0; i < Outer.size(); ++i) {
        const VPVertexStruct *a = Outer[i], *b = Outer[(i + 1) % Outer.size()];
        const double ay = F.Y(a), by = F.Y(b);
        // Skips edges with both ends strictly on one side of the ray; an edge that only touches it
        // with an end is kept. Edges along the ray are dropped next, as their height difference
        // would be a zero divisor.
        if ((ay > my) == (by > my) && ay != my && by != my)
            continue;
        if (ay == by)
            continue;
        // With M at (2,1) and an edge from (4,0) to (6,4), the crossing is at 4 + 1 * 2 / 4 = 4.5.
        const double x = F.X(a) + (my - ay) * (F.X(b) - F.X(a)) / (by - ay);
        if (x >= mx && x < bestX) {
            bestX = x;
            edge = i;
        }
    }
    // Without an edge ahead of M there is nothing to bridge to, and the ring stays unchanged.
    if (edge == Outer.size())
        return;
    // The first candidate for the bridge is the end of the crossed edge that lies further along U.
    size_t p = F.X(Outer[edge]) > F.X(Outer[(edge + 1) % Outer.size()]) ? edge
                                                                        : (edge + 1) % Outer.size();
    // A reflex outer vertex inside the triangle (M, crossing, P) would hide P:
    // take the one nearest to the ray's direction instead.
    const double ix = bestX, iy = my;
    double bestAngle = INFINITY;
    for (size_t i = 0; i < Outer.size(); ++i) {
        const VPVertexStruct *v = Outer[i];
        if (i == p)
            continue;
        const double vx = F.X(v), vy = F.Y(v);
        const double d1 = Cross(mx, my, ix, iy, vx, vy), d2 = Cross(ix, iy, F.X(Outer[p]),
                                                                     F.Y(Outer[p]), vx, vy),
                     d3 = Cross(F.X(Outer[p]), F.Y(Outer[p]), mx, my, vx, vy);
        // Inside the triangle the three products share a sign, whichever way round it runs; zeros
        // count, so its border belongs to it.
        const bool inTriangle = (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        if (!inTriangle || vx < mx)
            continue;
        const double angle = std::fabs(std::atan2(vy - my, vx - mx));
        if (angle < bestAngle) {
            bestAngle = angle;
            p = i;
        }
    }
    // The ring runs up to p, round the hole from m back to m, and on from p again, so both bridge
    // ends appear twice. Outer o0 o1 o2 o3 with p = 1 and hole h0 h1 h2 with m = 2 give o0 o1 h2
    // h0 h1 h2 o1 o2 o3.
    Ring spliced(Outer.begin(), Outer.begin() + static_cast<long>(p) + 1);
    for (size_t k = 0; k <= Hole.size(); ++k)
        spliced.push_back(Hole[(m + k) % Hole.size()]);
    spliced.insert(spliced.end(), Outer.begin() + static_cast<long>(p), Outer.end());
    Outer.swap(spliced);
}

VPPolygonStruct *PolygonOf(const Ring &R, const VPPolygonStruct *Source, VPPolygonStruct *Pnext)
{
    VPVertexStruct *first = nullptr;
    // Walks the ring backwards so that each copy can link to the one made before it, which leaves
    // the chain in ring order.
    for (auto v = R.rbegin(); v != R.rend(); ++v) {
        VPVertexStruct *copy = VPCopyVertex(*v);
        copy->Pnext = first;
        first = copy;
    }
    vorn::ShapeVertexList(first);
    VPPolygonStruct *pl = VPAllocPolygon(0, first, Pnext);
    pl->Attr = AttrCopyAttributes(Source->Attr);
    std::copy(Source->Plane, Source->Plane + 4, pl->Plane);
    // The plane was copied from the source, so its tag comes along; the other tags are masked out.
    pl->Tags = Source->Tags & VP_POLY_PLANE_TAG;
    return pl;
}

} // namespace

extern "C" {

VPPolygonStruct *GMPolyHierarchy2SimplePoly(const VPPolygonStruct *Outers,
                                            const VPPolygonStruct *Holes)
try {
    VPPolygonStruct *result = nullptr;
    // One flag per hole, kept across all outer polygons: a hole goes to the first one that
    // contains it and is not used again.
    std::vector<bool> used;
    for (const VPPolygonStruct *h = Holes; h != nullptr; h = h->Pnext)
        used.push_back(false);
    for (const VPPolygonStruct *outer = Outers; outer != nullptr; outer = outer->Pnext) {
        double normal[3];
        vorn::PolygonNewellNormal(outer, normal);
        // Dropping the axis where the normal is largest keeps the projection from collapsing to a
        // line.
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (std::fabs(normal[k]) > std::fabs(normal[axis]))
                axis = k;
        Frame2 f{(axis + 1) % 3, (axis + 2) % 3};
        // Swapping the axes mirrors the view, so the outer ring counts as counter-clockwise. A
        // normal of (0,0,-2) gives axis 2 and U, W = 0, 1, swapped to 1, 0.
        if (normal[axis] < 0)
            std::swap(f.U, f.W);
        Ring ring = RingOf(outer);
        // The holes inside this polygon, furthest along U first.
        std::vector<Ring> inside;
        size_t index = 0;
        for (const VPPolygonStruct *h = Holes; h != nullptr; h = h->Pnext, ++index) {
            Ring hole = RingOf(h);
            // Only the hole's first vertex is tested, so a hole is expected to lie wholly inside
            // or wholly outside. The ring is still the bare outer boundary here, as bridging
            // starts after the collection.
            if (used[index] || hole.size() < 3 || ring.size() < 3 ||
                !Inside(f.X(hole[0]), f.Y(hole[0]), ring, f))
                continue;
            used[index] = true;
            if (SignedArea(hole, f) > 0)
                std::reverse(hole.begin(), hole.end());
            inside.push_back(std::move(hole));
        }
        auto maxX = [&](const Ring &R) {
            double x = -INFINITY;
            for (const VPVertexStruct *v : R)
                x = std::fmax(x, f.X(v));
            return x;
        };
        // When a hole lies behind another along U, the one ahead is already part of the ring, so
        // the ray can stop at its edges and bridge to it.
        std::sort(inside.begin(), inside.end(),
                  [&](const Ring &A, const Ring &B) { return maxX(A) > maxX(B); });
        for (const Ring &hole : inside)
            Bridge(ring, hole, f);
        result = PolygonOf(ring, outer, result);
    }
    // Back in the order of the outer polygons.
    return static_cast<VPPolygonStruct *>(CagdListReverse(result));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
