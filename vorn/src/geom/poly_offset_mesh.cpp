// Offsets of polygonal meshes: every vertex moved off the surface so that
// its faces move by the distance (sharp mode) or along its averaged normal
// (smooth mode). Vertices that share a position move together, so the mesh
// stays closed.
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <Eigen/Dense>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

using Vec3 = Eigen::Vector3d;

// One position of the mesh and the unit normals of the faces around it,
// each with the face's angle at that corner (the weight of smooth normals).
struct MeshCorner {
    std::vector<Vec3> Normals;
    std::vector<double> Angles;
};

using PositionKey = std::tuple<long long, long long, long long>;

PositionKey KeyOf(const double *Coord, double Cell)
{
    return {std::llround(Coord[0] / Cell), std::llround(Coord[1] / Cell), std::llround(Coord[2] / Cell)};
}

std::vector<Vec3> VerticesOf(const VPPolygonStruct *Pl)
{
    std::vector<Vec3> pts;
    vorn::ForEachVertex(Pl->PVertex, [&](const VPVertexStruct *V) {
        pts.emplace_back(V->Coord[0], V->Coord[1], V->Coord[2]);
    });
    return pts;
}

// The size of the mesh's box: the welding cell is a tiny fraction of it.
double MeshSize(const VPPolygonStruct *Pls)
{
    Vec3 lo = Vec3::Constant(HUGE_VAL), hi = Vec3::Constant(-HUGE_VAL);
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext)
        for (const Vec3 &p : VerticesOf(pl))
            lo = lo.cwiseMin(p), hi = hi.cwiseMax(p);
    return lo.x() <= hi.x() ? (hi - lo).norm() : 0.0;
}

// Sharp mode: the shortest displacement x with n . x = Ofst for every face
// normal n at the corner (exact where at most three independent faces
// meet; a least-squares compromise otherwise).
Vec3 SharpDisplacement(const MeshCorner &Corner, double Ofst)
{
    std::vector<Vec3> distinct;
    for (const Vec3 &n : Corner.Normals) {
        bool seen = false;
        for (const Vec3 &m : distinct)
            seen = seen || n.dot(m) > 1.0 - 1e-10;
        if (!seen)
            distinct.push_back(n);
    }
    Eigen::MatrixXd normals(static_cast<Eigen::Index>(distinct.size()), 3);
    for (size_t i = 0; i < distinct.size(); ++i)
        normals.row(static_cast<Eigen::Index>(i)) = distinct[i].transpose();
    const Eigen::VectorXd rhs = Eigen::VectorXd::Constant(normals.rows(), Ofst);
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(normals, Eigen::ComputeThinU | Eigen::ComputeThinV);
    // Nearly parallel faces would push a corner far away: their difference
    // is dropped as noise.
    svd.setThreshold(1e-6);
    return svd.solve(rhs);
}

Vec3 SmoothDisplacement(const MeshCorner &Corner, double Ofst)
{
    Vec3 sum = Vec3::Zero();
    for (size_t i = 0; i < Corner.Normals.size(); ++i)
        sum += Corner.Angles[i] * Corner.Normals[i];
    return sum.norm() > 0.0 ? Vec3(Ofst * sum.normalized()) : Vec3::Zero();
}

} // namespace

extern "C" {

VPPolygonStruct *GMPolyOffset3D(const VPPolygonStruct *Pls, double Ofst, int Smooth, double MiterEdges,
                                void * /*Unused*/)
try {
    if (Pls == nullptr || !std::isfinite(Ofst) || !std::isfinite(MiterEdges)) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return nullptr;
    }
    const double cell = 1e-10 * (1.0 + MeshSize(Pls));
    std::map<PositionKey, MeshCorner> corners;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        double newell[3];
        vorn::PolygonNewellNormal(pl, newell);
        const Vec3 normal(newell[0], newell[1], newell[2]);
        if (normal.norm() <= 0.0)
            continue; // a degenerate face bends nothing
        const std::vector<Vec3> pts = VerticesOf(pl);
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec3 toPrev = pts[(i + n - 1) % n] - pts[i], toNext = pts[(i + 1) % n] - pts[i];
            const double angle = toPrev.norm() > 0.0 && toNext.norm() > 0.0
                                     ? std::atan2(toPrev.cross(toNext).norm(), toPrev.dot(toNext))
                                     : 0.0;
            MeshCorner &corner = corners[KeyOf(pts[i].data(), cell)];
            corner.Normals.push_back(normal.normalized());
            corner.Angles.push_back(angle);
        }
    }
    if (corners.empty()) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return nullptr;
    }
    std::map<PositionKey, Vec3> moves;
    for (const auto &[key, corner] : corners) {
        Vec3 move = Smooth != 0 ? SmoothDisplacement(corner, Ofst) : SharpDisplacement(corner, Ofst);
        const double limit = MiterEdges * std::fabs(Ofst);
        if (MiterEdges > 0.0 && move.norm() > limit)
            move *= limit / move.norm();
        moves.emplace(key, move);
    }
    VPPolygonStruct *out = VPCopyPolygonList(Pls);
    if (out == nullptr)
        return nullptr;
    for (VPPolygonStruct *pl = out; pl != nullptr; pl = pl->Pnext) {
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *V) {
            const auto it = moves.find(KeyOf(V->Coord, cell));
            if (it == moves.end())
                return; // only on degenerate faces: left in place
            for (int c = 0; c < 3; ++c)
                V->Coord[c] += it->second[c];
        });
        double newell[3];
        vorn::PolygonNewellNormal(pl, newell);
        if (newell[0] != 0.0 || newell[1] != 0.0 || newell[2] != 0.0)
            GMUpdatePolygonPlane(pl);
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
