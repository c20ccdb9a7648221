// Point inclusion in a polygon (in its own plane) and in a closed polyhedron,
// and crossings of an axis-parallel ray with polygons in the XY plane.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace {

struct P2 {
    double X, Y;
};

std::vector<const VPVertexStruct *> Vertices(const VPPolygonStruct *Pl)
{
    std::vector<const VPVertexStruct *> out;
    vorn::ForEachVertex(Pl->PVertex, [&](const VPVertexStruct *V) { out.push_back(V); });
    return out;
}

// The polygon projected on the coordinate plane most parallel to it.
std::vector<P2> Projected(const VPPolygonStruct *Pl, const double *Normal, int &DropAxis)
{
    const double a[3] = {std::fabs(Normal[0]), std::fabs(Normal[1]), std::fabs(Normal[2])};
    DropAxis = a[0] >= a[1] && a[0] >= a[2] ? 0 : a[1] >= a[2] ? 1 : 2;
    const int i = (DropAxis + 1) % 3, j = (DropAxis + 2) % 3;
    std::vector<P2> out;
    for (const VPVertexStruct *v : Vertices(Pl))
        out.push_back({v->Coord[i], v->Coord[j]});
    return out;
}

// Distance from P to the segment AB.
double SegmentDist(const P2 &P, const P2 &A, const P2 &B)
{
    const double dx = B.X - A.X, dy = B.Y - A.Y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0.0 ? std::clamp(((P.X - A.X) * dx + (P.Y - A.Y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(P.X - (A.X + t * dx), P.Y - (A.Y + t * dy));
}

// Crossing parity of a ray from P along +X (half-open rule at vertices);
// OnEdge is set when P lies on an edge within Tol.
bool InsideRing(const std::vector<P2> &Ring, const P2 &P, double Tol, bool &OnEdge)
{
    bool inside = false;
    OnEdge = false;
    const size_t n = Ring.size();
    for (size_t k = 0; k < n; ++k) {
        const P2 &a = Ring[k], &b = Ring[(k + 1) % n];
        if (SegmentDist(P, a, b) <= Tol)
            OnEdge = true;
        if ((a.Y > P.Y) != (b.Y > P.Y)) {
            const double x = a.X + (P.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
            if (x > P.X)
                inside = !inside;
        }
    }
    return inside;
}

double PolygonSize(const std::vector<P2> &Ring)
{
    double size = 0.0;
    for (const P2 &p : Ring)
        size = std::max({size, std::fabs(p.X), std::fabs(p.Y)});
    return std::max(size, 1.0);
}

} // namespace

extern "C" {

VornBType GMPolygonPointInclusion(const VPPolygonStruct *Pl, const double *Pt, VornBType OnBndryIsIn)
try {
    if (Pl == nullptr || Pt == nullptr || Pl->PVertex == nullptr) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return FALSE;
    }
    double normal[3];
    vorn::PolygonNewellNormal(Pl, normal);
    int drop = 2;
    const std::vector<P2> ring = Projected(Pl, normal, drop);
    const P2 p = {Pt[(drop + 1) % 3], Pt[(drop + 2) % 3]};
    bool onEdge = false;
    const bool inside = InsideRing(ring, p, 1e-10 * PolygonSize(ring), onEdge);
    if (onEdge)
        return OnBndryIsIn ? TRUE : FALSE;
    return inside ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int GMPolygonPointInclusion3D(const VPPolygonStruct *Pls, const double *Pt)
try {
    if (Pls == nullptr || Pt == nullptr) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return 0;
    }
    // A ray in a generic direction: it meets no edge or vertex of a usual
    // polyhedron, so each face it pierces counts once.
    const double dir[3] = {0.5773502691896258, 0.6180339887498949, 0.5324909800914678};
    int crossings = 0;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        if (pl->PVertex == nullptr)
            continue;
        double n[3];
        vorn::PolygonNewellNormal(pl, n);
        const double denom = n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2];
        if (denom == 0.0)
            continue;
        const double *q = pl->PVertex->Coord;
        const double t = (n[0] * (q[0] - Pt[0]) + n[1] * (q[1] - Pt[1]) + n[2] * (q[2] - Pt[2])) / denom;
        if (t <= 0.0)
            continue;
        const double hit[3] = {Pt[0] + t * dir[0], Pt[1] + t * dir[1], Pt[2] + t * dir[2]};
        if (GMPolygonPointInclusion(pl, hit, TRUE))
            ++crossings;
    }
    return crossings % 2;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int GMPolygonXYRayInter(const VPPolygonStruct *Pls, const double *Pt, int RayDir)
try {
    if (Pls == nullptr || Pt == nullptr || RayDir < 0 || RayDir > 3) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return 0;
    }
    // Rotate so that the ray runs along +X: 0 +X, 1 +Y, 2 -X, 3 -Y.
    auto turn = [RayDir](double X, double Y) {
        switch (RayDir) {
        case 1:
            return P2{Y, -X};
        case 2:
            return P2{-X, -Y};
        case 3:
            return P2{-Y, X};
        default:
            return P2{X, Y};
        }
    };
    const P2 p = turn(Pt[0], Pt[1]);
    int crossings = 0;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        const std::vector<const VPVertexStruct *> vs = Vertices(pl);
        const size_t n = vs.size();
        for (size_t k = 0; k < n; ++k) {
            const P2 a = turn(vs[k]->Coord[0], vs[k]->Coord[1]);
            const P2 b = turn(vs[(k + 1) % n]->Coord[0], vs[(k + 1) % n]->Coord[1]);
            if ((a.Y > p.Y) != (b.Y > p.Y) && a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y) > p.X)
                ++crossings;
        }
    }
    return crossings;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
