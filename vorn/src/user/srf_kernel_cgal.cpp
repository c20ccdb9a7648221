// The kernel of closed surfaces as a convex polyhedron: the sampled tangent
// planes' inner half-spaces intersected by CGAL (the dual convex hull about
// a point strictly inside, the deepest point of the same planes).
#include <algorithm>
#include <cmath>
#include <array>
#include <vector>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/Convex_hull_3/dual/halfspace_intersection_3.h>

#include "geom.h"
#include "mvar_kernels.h"
#include "user_srf_kernel.h"
#include "common/exception_guard.h"

namespace
{

// Exact constructions: the planes of neighbouring samples are nearly the
// same, and their meeting points would be lost in rounding otherwise.
using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;

double SignedVolumeOf(const CagdSrfStruct *Srfs)
{
    double vol = 0;
    constexpr int n = 64;
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
        double u0, u1, v0, v1;
        if (!CagdSrfDomain(s, &u0, &u1, &v0, &v1))
            continue;
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                const double u = u0 + (i + 0.5) * (u1 - u0) / n, v = v0 + (j + 0.5) * (v1 - v0) / n;
                double p[3], nr[3];
                CagdSrfEvalToE3(s, u, v, p);
                if (CagdSrfNormalToData(s, u, v, FALSE, nr))
                    vol += p[0] * nr[0] + p[1] * nr[1] + p[2] * nr[2];
            }
    }
    return vol;
}

} // namespace

extern "C" {

VPObjectStruct *UserSrfKernel(const CagdSrfStruct *Srfs, double SubdivTol, int Samples)
try {
    if (Srfs == nullptr)
        return nullptr;
    const int n = std::clamp(Samples, 4, 256);
    MvarPtStruct *centre = MvarSrfKernelPointIneql(Srfs, SubdivTol, 1e-10, 1e-300, 0.0, n, 20);
    if (centre == nullptr)
        return nullptr;
    const double ix = centre->Pt[0], iy = centre->Pt[1], iz = centre->Pt[2];
    const Kernel::Point_3 inside(ix, iy, iz);
    MvarPtFree(centre);
    const double orient = SignedVolumeOf(Srfs) < 0 ? -1.0 : 1.0;
    // Each plane's negative side is its half-space: N . (x - S) <= 0.
    std::vector<std::array<double, 4>> planes;
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
        double u0, u1, v0, v1;
        if (!CagdSrfDomain(s, &u0, &u1, &v0, &v1))
            return nullptr;
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                const double u = u0 + (u1 - u0) * i / (n - 1), v = v0 + (v1 - v0) * j / (n - 1);
                double p[3], nr[3];
                CagdSrfEvalToE3(s, u, v, p);
                if (!CagdSrfNormalToData(s, u, v, TRUE, nr) ||
                    !(nr[0] * nr[0] + nr[1] * nr[1] + nr[2] * nr[2] > 0.25))
                    continue; // a pole or collapsed edge
                for (double &c : nr)
                    c *= orient;
                planes.push_back({nr[0], nr[1], nr[2], -(nr[0] * p[0] + nr[1] * p[1] + nr[2] * p[2])});
            }
    }
    // The same plane many times over (a pole's row, a closed seam) once.
    std::sort(planes.begin(), planes.end(), [](const std::array<double, 4> &A, const std::array<double, 4> &B) { return A < B; });
    planes.erase(std::unique(planes.begin(), planes.end()), planes.end());
    if (planes.size() < 4)
        return nullptr;
    std::vector<Kernel::Plane_3> exact;
    for (const auto &p : planes)
        exact.emplace_back(p[0], p[1], p[2], p[3]);
    Mesh m;
    CGAL::halfspace_intersection_3(exact.begin(), exact.end(), m, inside);
    VPPolygonStruct *head = nullptr, **link = &head;
    for (Mesh::Face_index f : m.faces()) {
        VPVertexStruct *first = nullptr, **vlink = &first;
        int count = 0;
        for (Mesh::Vertex_index v : CGAL::vertices_around_face(m.halfedge(f), m)) {
            *vlink = VPAllocVertex2(nullptr);
            const Kernel::Point_3 &p = m.point(v);
            (*vlink)->Coord[0] = CGAL::to_double(p.x());
            (*vlink)->Coord[1] = CGAL::to_double(p.y());
            (*vlink)->Coord[2] = CGAL::to_double(p.z());
            vlink = &(*vlink)->Pnext;
            count++;
        }
        if (count < 3) {
            VPFreeVertexList(first);
            continue;
        }
        *link = VPAllocPolygon(0, first, nullptr);
        // Counter-clockwise seen from outside: the inner point below the plane.
        if (GMUpdatePolygonPlane(*link)) {
            const double *pl = (*link)->Plane;
            if (pl[0] * ix + pl[1] * iy + pl[2] * iz + pl[3] > 0)
                VPReverseVrtxList(*link);
        }
        link = &(*link)->Pnext;
    }
    return head != nullptr ? VPGenPOLYObject(head) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
