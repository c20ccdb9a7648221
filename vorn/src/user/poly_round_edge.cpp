// Rounding the edge where two polygonal meshes meet: every vertex close to
// the edge slides onto the arc that touches both meshes.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "user_poly_round.h"
#include "common/exception_guard.h"

namespace vorn_poly_round {

using P3 = std::array<double, 3>;

// Turns the edge polyline into segments, finds for each segment the direction into either mesh,
// and then moves the mesh vertices in place. The directions must be known for both meshes before
// either is moved, since they are measured from vertex positions. Each vertex is placed by its
// distance from the edge: those on the edge go to the middle of the arc, those at the tangent
// distance or beyond stay. The polygon planes are refreshed last.
P3 Sub(const P3 &a, const P3 &b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double Dot(const P3 &a, const P3 &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Len(const P3 &a)
{
    return std::sqrt(Dot(a, a));
}
P3 Scale(const P3 &a, double s)
{
    return {a[0] * s, a[1] * s, a[2] * s};
}
P3 Add(const P3 &a, const P3 &b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

// Len is positive and T has unit length, as the entry point drops segments without length.
struct Segment {
    P3 A, B, T; // ends and unit direction
    double Len;
};

// The closest point of the edge to P: its segment and the point.
int Closest(const std::vector<Segment> &Segs, const P3 &P, P3 &At)
{
    int best = -1;
    double bestD = HUGE_VAL;
    for (size_t k = 0; k < Segs.size(); ++k) {
        const Segment &s = Segs[k];
        // Clamping keeps the foot point between the ends: on a segment of length 2, a projection
        // of 3 gives 2, the end B.
        const double t = std::clamp(Dot(Sub(P, s.A), s.T), 0.0, s.Len);
        const P3 q = Add(s.A, Scale(s.T, t));
        const double d = Len(Sub(P, q));
        // The strict comparison lets the first segment win a tie, as at a joint shared by two
        // segments.
        if (d < bestD)
            bestD = d, best = static_cast<int>(k), At = q;
    }
    return best;
}

// The unit direction from the edge point E, across segment S, to P.
bool Across(const Segment &S, const P3 &E, const P3 &P, P3 &Dir)
{
    P3 d = Sub(P, E);
    // Removing the part along the segment leaves the direction square to it, even when E is an end
    // and P lies beyond it.
    d = Sub(d, Scale(S.T, Dot(d, S.T)));
    const double l = Len(d);
    // P on the segment's line has no sideways direction.
    if (l <= 0)
        return false;
    Dir = Scale(d, 1 / l);
    return true;
}

std::vector<VPVertexStruct *> Vertices(VPPolygonStruct *Pls)
{
    std::vector<VPVertexStruct *> out;
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *v) { out.push_back(v); });
    return out;
}

// Per segment, the direction into a mesh from the segment's middle: towards
// the mesh position off the edge nearest to that middle.
bool SideDirs(const std::vector<Segment> &Segs, const std::vector<VPVertexStruct *> &Vs,
              double Tol, std::vector<P3> &Dirs)
{
    Dirs.assign(Segs.size(), {0, 0, 0});
    for (size_t k = 0; k < Segs.size(); ++k) {
        const P3 mid = Scale(Add(Segs[k].A, Segs[k].B), 0.5);
        double best = HUGE_VAL;
        bool found = false;
        for (const VPVertexStruct *v : Vs) {
            const P3 p = {v->Coord[0], v->Coord[1], v->Coord[2]};
            P3 at;
            Closest(Segs, p, at);
            // Vertices on the edge tell nothing about which side the mesh lies on.
            if (Len(Sub(p, at)) <= Tol)
                continue;
            const double d = Len(Sub(p, mid));
            P3 dir;
            if (d < best && Across(Segs[k], mid, p, dir))
                best = d, Dirs[k] = dir, found = true;
        }
        // One segment without a usable vertex fails the whole mesh, since the rounding reads a
        // direction for every segment.
        if (!found)
            return false;
    }
    return true;
}

// Moves the vertices of one mesh; Own are its directions, Other the other
// mesh's per segment.
void Round(const std::vector<Segment> &Segs, std::vector<VPVertexStruct *> &Vs,
           const std::vector<P3> &Own, const std::vector<P3> &Other, double R, double Tol)
{
    for (VPVertexStruct *v : Vs) {
        const P3 p = {v->Coord[0], v->Coord[1], v->Coord[2]};
        P3 e;
        const int k = Closest(Segs, p, e);
        if (k < 0)
            continue;
        const double s = Len(Sub(p, e));
        P3 a;
        // A vertex on the edge has no direction of its own and borrows that of its mesh for this
        // segment.
        if (s <= Tol || !Across(Segs[static_cast<size_t>(k)], e, p, a))
            a = Own[static_cast<size_t>(k)];
        const P3 &b = Other[static_cast<size_t>(k)];
        const double cosTheta = std::clamp(Dot(a, b), -1.0, 1.0), theta = std::acos(cosTheta);
        // Near 0 the tangent distance grows without bound, and near a straight angle a + b
        // vanishes and could not be normalised below.
        if (theta < 1e-6 || theta > M_PI - 1e-6)
            continue; // no wedge to round
        // Distance from the edge to where the arc touches the mesh: for R = 1 and a right angle, 1
        // / tan 45 degrees = 1.
        const double d = R / std::tan(theta / 2);
        if (s >= d)
            continue;
        const P3 bis = Scale(Add(a, b), 1 / Len(Add(a, b)));
        // The centre lies on the bisector, R away from both sides: for R = 1 and a right angle,
        // about 1.414 from the edge.
        const P3 c = Add(e, Scale(bis, R / std::sin(theta / 2)));
        // From the tangent point's radius towards the arc's middle.
        const P3 u0 = Scale(Sub(Add(e, Scale(a, d)), c), 1 / R), u1 = Scale(bis, -1);
        const double span = std::acos(std::clamp(Dot(u0, u1), -1.0, 1.0));
        // f runs from 0 at the tangent point to 1 on the edge. With d = 1, s = 0.5 gives 0.5,
        // which is 22.5 degrees along a 45 degree span. At f = 0 the vertex maps to the tangent
        // point itself, so the moved part joins the unmoved part.
        const double f = s <= Tol ? 1 : 1 - s / d;
        P3 u;
        if (span < 1e-12) {
            u = u0;
        } else {
            // Spherical interpolation keeps u a unit vector, so q lies on the arc exactly.
            const double w0 = std::sin((1 - f) * span) / std::sin(span),
                         w1 = std::sin(f * span) / std::sin(span);
            u = Add(Scale(u0, w0), Scale(u1, w1));
        }
        const P3 q = Add(c, Scale(u, R));
        for (int i = 0; i < 3; ++i)
            v->Coord[i] = q[static_cast<size_t>(i)];
    }
}

} // namespace vorn_poly_round

extern "C" {

VornBType User2PolyMeshRoundEdge(VPPolygonStruct *Pls1, VPPolygonStruct *Pls2,
                                 const VPPolygonStruct *Edge, double Radius, double Tol)
try {
    using namespace vorn_poly_round;
    // Written as a negation so that a NaN radius is refused too.
    if (Pls1 == nullptr || Pls2 == nullptr || Edge == nullptr || !(Radius > 0)) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return FALSE;
    }
    const double tol = Tol > 0 ? Tol : 1e-9;
    std::vector<Segment> segs;
    for (const VPVertexStruct *v = Edge->PVertex; v != nullptr && v->Pnext != nullptr &&
                                                 v->Pnext != Edge->PVertex;
         v = v->Pnext) {
        Segment s;
        s.A = {v->Coord[0], v->Coord[1], v->Coord[2]};
        s.B = {v->Pnext->Coord[0], v->Pnext->Coord[1], v->Pnext->Coord[2]};
        s.Len = Len(Sub(s.B, s.A));
        if (s.Len <= 0)
            continue;
        s.T = Scale(Sub(s.B, s.A), 1 / s.Len);
        segs.push_back(s);
    }
    if (segs.empty()) {
        VornGeomFatalError(GEOM_ERR_ZERO_LENGTH_VEC);
        return FALSE;
    }
    std::vector<VPVertexStruct *> v1 = Vertices(Pls1), v2 = Vertices(Pls2);
    std::vector<P3> d1, d2;
    // Both calls come before any vertex moves, so a failure here leaves the two meshes as they
    // were.
    if (!SideDirs(segs, v1, tol, d1) || !SideDirs(segs, v2, tol, d2)) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return FALSE;
    }
    Round(segs, v1, d1, d2, Radius, tol);
    // The directions change places. The bisector is the same either way, so edge vertices of both
    // meshes at one position land on one point.
    Round(segs, v2, d2, d1, Radius, tol);
    for (VPPolygonStruct *pl = Pls1; pl != nullptr; pl = pl->Pnext)
        GMUpdatePolygonPlane(pl);
    for (VPPolygonStruct *pl = Pls2; pl != nullptr; pl = pl->Pnext)
        GMUpdatePolygonPlane(pl);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
