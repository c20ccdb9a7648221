// A trivariate between two polygonal meshes: both faces fitted by least
// squares over one plane, then joined linearly.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <Eigen/Dense>

#include "common/exception_guard.h"
#include "triv_fit_mesh.h"
#include "vp.h"

namespace {

using P3 = std::array<double, 3>;

// Gathers the vertices of all polygons in the list. A position used by several polygons is taken
// once for each, so it weighs more in the centre, the plane and the fit.
std::vector<P3> Vertices(const VPPolygonStruct *Mesh)
{
    std::vector<P3> out;
    for (const VPPolygonStruct *pl = Mesh; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        // The count bounds the walk at 1048576 vertices per polygon, for a list that loops without
        // returning to its first vertex.
        for (int n = 0; v != nullptr && n < 1 << 20; v = v->Pnext, n++) {
            out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            if (v->Pnext == pl->PVertex)
                break; // a circular vertex list
        }
    }
    return out;
}

struct CtlPtsFree {
    void operator()(CagdCtlPtStruct *P) const { CagdCtlPtFreeList(P); }
};
struct SrfFree {
    void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
};

} // namespace

extern "C" {

// The plane comes from the first mesh alone, while the parameter rectangle covers both, so points
// facing each other across that plane get the same parameters.
TrivTVStruct *TrivFitTV2PolyMesh(const VPPolygonStruct *Mesh1, const VPPolygonStruct *Mesh2,
                                 int Order, int Length)
try {
    if (Order < 2 || Order > 8 || Length < Order || Length > 256) {
        VornTrivFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    const std::vector<P3> a = Vertices(Mesh1), b = Vertices(Mesh2);
    if (a.size() < 3 || b.size() < 3) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    Eigen::Vector3d centre = Eigen::Vector3d::Zero();
    for (const P3 &p : a)
        centre += Eigen::Vector3d(p[0], p[1], p[2]);
    centre /= static_cast<double>(a.size());
    // Scatter of the points about their mean, left undivided because only its eigenvectors and the
    // ratio of its eigenvalues are used.
    Eigen::Matrix3d cov = Eigen::Matrix3d::Zero();
    for (const P3 &p : a) {
        const Eigen::Vector3d d = Eigen::Vector3d(p[0], p[1], p[2]) - centre;
        cov += d * d.transpose();
    }
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(cov);
    // Eigenvalues ascending: the two largest span the mesh's plane.
    if (eig.info() != Eigen::Success || !(eig.eigenvalues()(1) > 1e-12 * eig.eigenvalues()(2))) {
        // Points on one line or in one spot leave no plane to choose; the negated comparison also
        // catches NaN.
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const Eigen::Vector3d e1 = eig.eigenvectors().col(2), e2 = eig.eigenvectors().col(1);
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    auto project = [&](const P3 &p, double *Uv) {
        const Eigen::Vector3d d = Eigen::Vector3d(p[0], p[1], p[2]) - centre;
        Uv[0] = d.dot(e1);
        Uv[1] = d.dot(e2);
    };
    for (const std::vector<P3> *mesh : {&a, &b})
        for (const P3 &p : *mesh) {
            double uv[2];
            project(p, uv);
            for (int k = 0; k < 2; k++) {
                lo[k] = std::min(lo[k], uv[k]);
                hi[k] = std::max(hi[k], uv[k]);
            }
        }
    if (!(hi[0] > lo[0] && hi[1] > lo[1])) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    std::vector<double> kv(static_cast<size_t>(Length + Order));
    // One knot vector of Length + Order entries, such as 14 for length 10 and order 4, serves u
    // and v of both faces, so the two surfaces match in order, length and knots.
    BspKnotUniformOpen(Length, Order, kv.data());
    std::unique_ptr<CagdSrfStruct, SrfFree> faces[2];
    for (int f = 0; f < 2; f++) {
        std::unique_ptr<CagdCtlPtStruct, CtlPtsFree> pts;
        CagdCtlPtStruct *tail = nullptr;
        for (const P3 &p : f == 0 ? a : b) {
            CagdCtlPtStruct *c = CagdCtlPtNew(CAGD_PT_E5_TYPE);
            if (c == nullptr)
                return nullptr;
            double uv[2];
            project(p, uv);
            // Maps the shared rectangle to 0..1: with lo 2 and hi 6, a projection of 3 gives 0.25.
            // The check above keeps the divisor positive. Coordinates 1 and 2 hold the parameters,
            // 3 to 5 the position to fit.
            c->Coords[1] = (uv[0] - lo[0]) / (hi[0] - lo[0]);
            c->Coords[2] = (uv[1] - lo[1]) / (hi[1] - lo[1]);
            for (int k = 0; k < 3; k++)
                c->Coords[3 + k] = p[static_cast<size_t>(k)];
            // The smart pointer owns the first point and through it the entire list, so an early
            // return frees what was built.
            if (tail == nullptr)
                pts.reset(c);
            else
                tail->Pnext = c;
            tail = c;
        }
        faces[f].reset(BspSrfInterpScatPts(pts.get(), Order, Order, Length, Length, kv.data(),
                                           kv.data()));
        if (!faces[f])
            return nullptr;
    }
    return TrivRuledTV(faces[0].get(), faces[1].get(), 2, 2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
