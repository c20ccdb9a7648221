// Line accessibility: a straight tool's line off a surface point, cast
// against the tessellated surfaces; cut directions along a path and the band
// they sweep.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "misc.h"
#include "user_line_access.h"
#include "common/exception_guard.h"
#include "user/ray_mesh.h"

// Finds out whether a straight line leaving a surface point is blocked by a set of surfaces. The
// accessibility call tessellates the surfaces into one ray mesh and stores it here with a copy of
// the parameters. The path call then tests a tilted line at each sample of a curve in the
// surface's parameter plane and returns points with directions as a vertex list, which the last
// step rules into a band. The result must live as long as path calls use it, and the free call
// ends it.
struct UserLineAccessResStruct {
    UserLineAccessParamStruct Params;
    std::unique_ptr<vorn::raymesh::RayMesh> Obstacle;
};

namespace vorn_line_access {

using Vec = std::array<double, 3>;

// Whether the tool's line from P along the unit D is free.
bool Free(const UserLineAccessResStruct &R, const Vec &P, const Vec &D)
{
    // The cast starts Clearance away from P so that the surface P lies on does not block its own
    // line. Hits are measured from that shifted start: with a clearance of 0.1 and a reach of 5,
    // anything from 0.1 to 5.1 off P blocks, both ends included.
    const double c = R.Params.Clearance;
    const Vec from = {P[0] + c * D[0], P[1] + c * D[1], P[2] + c * D[2]};
    for (const auto &hit : R.Obstacle->Crossings(from.data(), D.data()))
        if (hit.first >= 0 && hit.first <= R.Params.Reach)
            return false;
    return true;
}

bool Normal(const CagdSrfStruct *Srf, double U, double V, Vec &N)
{
    return CagdSrfNormalToData(Srf, U, V, TRUE, N.data()) != FALSE;
}

// The new segment goes in front of Next, so a caller builds a list by passing the list so far, and
// gets it in reverse order of the calls.
VPPolygonStruct *Segment(const Vec &A, const Vec &B, VPPolygonStruct *Next)
{
    VPVertexStruct *b = VPAllocVertex2(nullptr), *a = VPAllocVertex2(b);
    for (int k = 0; k < 3; ++k)
        a->Coord[k] = A[k], b->Coord[k] = B[k];
    return VPAllocPolygon(0, a, Next);
}

} // namespace vorn_line_access

extern "C" {

UserLineAccessResStruct *UserLineAccessSrfLineAccessibility(const CagdSrfStruct *Srfs,
                                                            const UserLineAccessParamStruct *Params,
                                                            VPObjectStruct **Display)
try {
    using namespace vorn_line_access;
    if (Display != nullptr)
        *Display = nullptr;
    // The comparisons are negated so that a NaN fails them too.
    if (Srfs == nullptr || Params == nullptr || Params->Samples < 2 || Params->Samples > 1024 ||
        !(Params->Clearance > 0) || !(Params->Reach > 0) ||
        !(Params->MaxTilt >= 0 && Params->MaxTilt < M_PI / 2)) {
        VornFatalError("UserLineAccessSrfLineAccessibility: surfaces, 2 to 1024 samples, a "
                       "clearance and a reach above 0 and a tilt in [0, pi / 2) are expected");
        return nullptr;
    }
    auto res = std::make_unique<UserLineAccessResStruct>();
    res->Params = *Params;
    const int n = Params->Samples;
    // The triangles of every surface go into one mesh, so one surface can block a line that leaves
    // another.
    std::vector<vorn::raymesh::Triangle> tris;
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
        double u0, u1, v0, v1;
        CagdSrfDomain(s, &u0, &u1, &v0, &v1);
        std::vector<double> us(static_cast<std::size_t>(n + 1)), vs(us.size()),
            pts(3 * us.size() * us.size());
        for (int i = 0; i <= n; ++i) {
            us[static_cast<std::size_t>(i)] = u0 + (u1 - u0) * i / n;
            vs[static_cast<std::size_t>(i)] = v0 + (v1 - v0) * i / n;
        }
        if (!CagdSrfEvalGrid(s, us.data(), n + 1, vs.data(), n + 1, pts.data(), nullptr, nullptr,
                             nullptr))
            return nullptr;
        // Nodes are stored with u fastest, three doubles each: for n = 2, node (1, 2) starts at 3
        // * (2 * 3 + 1) = 21.
        const auto p = [&](int I, int J) {
            return &pts[3 * (static_cast<std::size_t>(J) * (n + 1) + I)];
        };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const double *a = p(i, j), *b = p(i + 1, j), *c = p(i + 1, j + 1), *d = p(i, j + 1);
                // Each cell splits along its diagonal a-c, which gives 2 n^2 triangles a surface.
                tris.push_back({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
                tris.push_back({a[0], a[1], a[2], c[0], c[1], c[2], d[0], d[1], d[2]});
            }
    }
    res->Obstacle = std::make_unique<vorn::raymesh::RayMesh>(tris);
    if (Display != nullptr) {
        VPPolygonStruct *segs = nullptr;
        for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
            double u0, u1, v0, v1;
            CagdSrfDomain(s, &u0, &u1, &v0, &v1);
            // Segment puts each line in front of the list, so running backwards leaves the cells
            // of one surface in ascending order, u fastest.
            for (int j = n - 1; j >= 0; --j)
                for (int i = n - 1; i >= 0; --i) {
                    // Lines leave from cell centres: for n = 4 on [0, 1] these are 0.125, 0.375,
                    // 0.625 and 0.875.
                    const double u = u0 + (u1 - u0) * (i + 0.5) / n;
                    const double v = v0 + (v1 - v0) * (j + 0.5) / n;
                    Vec p, d;
                    // A point without a normal only loses its line here, while the path call fails
                    // on it.
                    if (!Normal(s, u, v, d))
                        continue;
                    CagdSrfEvalToE3(s, u, v, p.data());
                    if (!Free(*res, p, d))
                        continue;
                    // The segment drawn is exactly the stretch that Free tested. If no line is
                    // free, Display stays null.
                    const double a = Params->Clearance, b = a + Params->Reach;
                    segs = Segment({p[0] + a * d[0], p[1] + a * d[1], p[2] + a * d[2]},
                                   {p[0] + b * d[0], p[1] + b * d[1], p[2] + b * d[2]}, segs);
                }
        }
        if (segs != nullptr)
            *Display = VPGenPOLYLINEObject(segs);
    }
    // The caller owns the result from here on. Until this point an early return or an exception
    // destroys it.
    return res.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

VPVertexStruct *UserLineCutPathToCutDirs(const CagdSrfStruct *Srf,
                                         const UserLineAccessResStruct *Res,
                                         const CagdCrvStruct *Path, double Tilt, int NumSamples)
try {
    using namespace vorn_line_access;
    if (Srf == nullptr || Res == nullptr || Path == nullptr || NumSamples < 2 ||
        NumSamples > 1 << 20 || !(std::fabs(Tilt) <= Res->Params.MaxTilt)) {
        VornFatalError("UserLineCutPathToCutDirs: a surface, an analysis, a path, at least two "
                       "samples and a tilt within the analysis' limit are expected");
        return nullptr;
    }
    double t0, t1, u0, u1, v0, v1;
    CagdCrvDomain(Path, &t0, &t1);
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    // The path's first two coordinates are u and v. Clamping both the path parameter and the
    // surface parameters lets the difference steps below run past an end without leaving a domain.
    const auto uvAt = [&](double T, double &U, double &V) {
        double q[3];
        CagdCrvEvalToE3(Path, std::clamp(T, t0, t1), q);
        U = std::clamp(q[0], u0, u1), V = std::clamp(q[1], v0, v1);
    };
    const double h = 1e-6 * (t1 - t0);
    VPVertexStruct *head = nullptr, **tail = &head;
    for (int k = 0; k < NumSamples; ++k) {
        // Dividing by NumSamples - 1 puts samples on both ends of the path, which is why at least
        // two are needed.
        const double t = t0 + (t1 - t0) * k / (NumSamples - 1);
        double u, v, ua, va, ub, vb;
        uvAt(t, u, v);
        uvAt(t - h, ua, va);
        uvAt(t + h, ub, vb);
        Vec p, pa, pb, n;
        CagdSrfEvalToE3(Srf, u, v, p.data());
        CagdSrfEvalToE3(Srf, ua, va, pa.data());
        CagdSrfEvalToE3(Srf, ub, vb, pb.data());
        // The tangent is a central difference through the surface. At t0 or t1 the clamp makes it
        // one-sided, which does no harm because only the direction is kept.
        Vec tan = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
        const double tl = std::sqrt(tan[0] * tan[0] + tan[1] * tan[1] + tan[2] * tan[2]);
        if (!Normal(Srf, u, v, n) || !(tl > 0)) {
            VPFreeVertexList(head);
            VornFatalError("UserLineCutPathToCutDirs: the path stops or leaves the surface's "
                           "normals undefined");
            return nullptr;
        }
        for (double &c : tan)
            c /= tl;
        // For a tangent (1, 0, 0) and a normal (0, 0, 1) the side is (0, -1, 0), so a positive
        // Tilt leans the tool to the right of its travel, seen from outside along the normal.
        const Vec side = {tan[1] * n[2] - tan[2] * n[1], tan[2] * n[0] - tan[0] * n[2],
                          tan[0] * n[1] - tan[1] * n[0]};
        Vec d;
        for (int c = 0; c < 3; ++c)
            d[c] = std::cos(Tilt) * n[c] + std::sin(Tilt) * side[c];
        // One blocked sample gives up the whole path, and the samples gathered so far are freed.
        // No error is raised in this case, unlike for bad arguments.
        if (!Free(*Res, p, d)) {
            VPFreeVertexList(head);
            return nullptr;
        }
        VPVertexStruct *vx = VPAllocVertex2(nullptr);
        for (int c = 0; c < 3; ++c)
            vx->Coord[c] = p[c], vx->Normal[c] = d[c];
        *tail = vx;
        // The tail is the address of the link to fill next, so the first vertex needs no case of
        // its own.
        tail = &vx->Pnext;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

// Builds two linear rails with a control point for each entry of the list, one through the points
// and one Width further along their directions, and rules between them. Reads the list only and
// leaves it to the caller.
CagdSrfStruct *UserLineCutRobotPathToRuledSrf(const VPVertexStruct *Dirs, double Width)
try {
    int n = 0;
    for (const VPVertexStruct *v = Dirs; v != nullptr; v = v->Pnext)
        ++n;
    if (n < 2 || !(Width > 0)) {
        VornFatalError("UserLineCutRobotPathToRuledSrf: two directions at least and a width above "
                       "0 are expected");
        return nullptr;
    }
    CagdCrvStruct *lo = BspCrvNew(n, 2, CAGD_PT_E3_TYPE), *hi = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    int i = 0;
    for (const VPVertexStruct *v = Dirs; v != nullptr; v = v->Pnext, ++i)
        for (int c = 0; c < 3; ++c) {
            lo->Points[c + 1][i] = v->Coord[c];
            hi->Points[c + 1][i] = v->Coord[c] + Width * v->Normal[c];
        }
    // Uniform open knots on [0, 1], one span a segment.
    for (CagdCrvStruct *c : {lo, hi}) {
        c->KnotVector[0] = 0;
        // For n = 3 the knots come out as 0, 0, 0.5, 1, 1, which is n + 2 of them for order 2.
        for (int k = 1; k <= n; ++k)
            c->KnotVector[k] = static_cast<double>(k - 1) / (n - 1);
        c->KnotVector[n + 1] = 1;
    }
    CagdSrfStruct *out = CagdRuledSrf(lo, hi, 2, 2);
    CagdCrvFree(lo);
    CagdCrvFree(hi);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

// Null is accepted, since delete ignores it.
void UserLineAccessSrfLineAccessResFree(UserLineAccessResStruct *Res)
try {
    delete Res;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
