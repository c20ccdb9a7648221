// Offsets of planar polygons and polylines in their own plane: every edge
// moved sideways, neighbours meeting where their moved lines cross.
#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

using Vec3 = Eigen::Vector3d;

// The vertices in order, repeated neighbours (and a closing repeat of the
// first) dropped.
std::vector<Vec3> Points(const VPPolygonStruct *Pl, bool Closed)
{
    std::vector<Vec3> pts;
    vorn::ForEachVertex(Pl->PVertex, [&](const VPVertexStruct *V) {
        const Vec3 p(V->Coord[0], V->Coord[1], V->Coord[2]);
        if (pts.empty() || (p - pts.back()).norm() > 1e-12 * (1.0 + p.norm()))
            pts.push_back(p);
    });
    if (Closed && pts.size() > 1 && (pts.front() - pts.back()).norm() <= 1e-12 * (1.0 + pts.front().norm()))
        pts.pop_back();
    return pts;
}

// The plane's unit normal: a polygon's Newell normal; a polyline's +Z when it
// lies in a plane z = constant, else the Newell normal of its points.
Vec3 PlaneNormal(const std::vector<Vec3> &Pts, bool Closed)
{
    double zMin = Pts.front().z(), zMax = zMin, size = 0.0;
    for (const Vec3 &p : Pts) {
        zMin = std::min(zMin, p.z()), zMax = std::max(zMax, p.z());
        size = std::max(size, (p - Pts.front()).norm());
    }
    if (!Closed && zMax - zMin <= 1e-12 * (1.0 + size))
        return Vec3::UnitZ();
    Vec3 n = Vec3::Zero();
    for (size_t i = 0; i < Pts.size(); ++i) {
        const Vec3 &a = Pts[i], &b = Pts[(i + 1) % Pts.size()];
        n += Vec3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                  (a.x() - b.x()) * (a.y() + b.y()));
    }
    return n.norm() > 0.0 ? Vec3(n.normalized()) : Vec3::UnitZ();
}

} // namespace

extern "C" {

VPPolygonStruct *GMPolyOffset(const VPPolygonStruct *Pl, VornBType IsPolygon, double Ofst, void * /*Unused*/)
try {
    if (Pl == nullptr || Pl->PVertex == nullptr || !std::isfinite(Ofst)) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return nullptr;
    }
    const bool closed = IsPolygon != FALSE;
    const std::vector<Vec3> pts = Points(Pl, closed);
    const size_t n = pts.size();
    if (n < 2 || (closed && n < 3)) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return nullptr;
    }
    const Vec3 normal = PlaneNormal(pts, closed);
    const size_t edges = closed ? n : n - 1;
    std::vector<Vec3> dir(edges), side(edges);
    for (size_t i = 0; i < edges; ++i) {
        dir[i] = (pts[(i + 1) % n] - pts[i]).normalized();
        side[i] = dir[i].cross(normal); // to the right, seen from the normal
        if (side[i].norm() > 0.0)
            side[i].normalize();
    }
    std::vector<Vec3> out(n);
    for (size_t j = 0; j < n; ++j) {
        const bool hasPrev = closed || j > 0, hasNext = closed || j + 1 < n;
        const size_t prev = (j + edges - 1) % edges, next = j % edges;
        if (!hasPrev || !hasNext) {
            out[j] = pts[j] + Ofst * side[hasNext ? next : prev];
            continue;
        }
        // Where the moved lines of the two edges cross (in the plane): solve
        // a + s dPrev = b + t dNext by least squares on the 3 x 2 system.
        const Vec3 a = pts[j] + Ofst * side[prev], b = pts[j] + Ofst * side[next];
        const double sine = dir[prev].cross(dir[next]).norm();
        if (sine < 1e-9) {
            out[j] = b; // parallel (or folding back): the moved vertex
            continue;
        }
        Eigen::Matrix<double, 3, 2> m;
        m << dir[prev], -dir[next];
        const Eigen::Vector2d st = m.colPivHouseholderQr().solve(b - a);
        out[j] = a + st[0] * dir[prev];
    }
    VPVertexStruct *head = nullptr;
    for (size_t k = n; k-- > 0;) {
        head = VPAllocVertex2(head);
        if (head == nullptr)
            return nullptr;
        for (int c = 0; c < 3; ++c)
            head->Coord[c] = out[k][c];
    }
    VPPolygonStruct *poly = VPAllocPolygon(0, head, nullptr);
    if (poly != nullptr && closed)
        GMUpdatePolygonPlane(poly);
    return poly;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
