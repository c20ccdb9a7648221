// Self-intersections of a surface: curves of pairs (u1, v1, u2, v2) with
// S(u1, v1) = S(u2, v2) at different parameters. The trivial solutions
// (u1, v1) = (u2, v2) form a whole surface, so the solver cannot be given
// S - S directly: the surface is cut into patches whose normals stay within
// a narrow cone (such a patch is a graph over a plane and cannot cross
// itself; neither can two neighbours whose normals together stay within 90
// degrees of one axis), and every other pair of patches whose boxes meet is
// intersected as two surfaces. Where neighbours share their boundary the
// trivial solutions along it are removed.
#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;
using zeros::Polyline;

namespace {

struct ConePatch {
    SrfPatch Patch;
    Eigen::Vector3d Axis = Eigen::Vector3d::UnitZ();
    double Angle = M_PI;
    double Lo[3], Hi[3];
};

void SplitToCones(SrfPatch P, double MaxAngle, int Depth, std::vector<ConePatch> &Out)
{
    ConePatch cp;
    double axis[3];
    const bool cone = NormalCone(P.Srf.get(), axis, cp.Angle);
    cp.Axis = Eigen::Vector3d(axis[0], axis[1], axis[2]);
    if ((cone && cp.Angle < MaxAngle) || Depth >= 5) {
        SrfBox(P.Srf.get(), cp.Lo, cp.Hi);
        cp.Patch = std::move(P);
        Out.push_back(std::move(cp));
        return;
    }
    SrfPatch a, b;
    if (!HalvePatch(P, a, b))
        return;
    SplitToCones(std::move(a), MaxAngle, Depth + 1, Out);
    SplitToCones(std::move(b), MaxAngle, Depth + 1, Out);
}

// Parameter boxes that share a boundary point.
bool Neighbours(const SrfPatch &A, const SrfPatch &B, double Tol)
{
    return A.U0 <= B.U1 + Tol && B.U0 <= A.U1 + Tol && A.V0 <= B.V1 + Tol && B.V0 <= A.V1 + Tol;
}

MvarPolylineStruct *SrfSelfInter(const CagdSrfStruct *Srf, double SubdivTol, double NumericTol, double MaxAngle)
{
    std::vector<SrfPatch> patches;
    if (Srf == nullptr || !SrfPatches(Srf, patches)) {
        if (Srf == nullptr)
            VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    std::vector<ConePatch> cones;
    for (SrfPatch &p : patches)
        SplitToCones(std::move(p), MaxAngle, 0, cones);
    double dom[4];
    SrfDomain(Srf, dom);
    const double size = std::max(dom[1] - dom[0], dom[3] - dom[2]);
    const double sub = SubdivTolOf(SubdivTol), num = NumericTolOf(NumericTol);
    std::vector<Polyline> all;
    for (size_t i = 0; i < cones.size(); ++i)
        for (size_t j = i + 1; j < cones.size(); ++j) {
            const ConePatch &a = cones[i], &b = cones[j];
            if (BoxesApart(a.Lo, a.Hi, b.Lo, b.Hi))
                continue;
            const bool touching = Neighbours(a.Patch, b.Patch, 1e-12 * size);
            if (touching && std::acos(std::clamp(a.Axis.dot(b.Axis), -1.0, 1.0)) + a.Angle + b.Angle < M_PI / 2.0)
                continue;
            const double scale = std::max({a.Patch.U1 - a.Patch.U0, a.Patch.V1 - a.Patch.V0,
                                           b.Patch.U1 - b.Patch.U0, b.Patch.V1 - b.Patch.V0});
            MvPolyPtr curves(MvarSrfSrfInter(a.Patch.Srf.get(), b.Patch.Srf.get(), 0.01 * size / scale,
                                             std::min(0.25, sub * size / scale), num));
            for (const MvarPolylineStruct *p = curves.get(); p != nullptr; p = p->Pnext) {
                Polyline run;
                for (const MvarPtStruct *q = p->Pl; q != nullptr; q = q->Pnext) {
                    Point g = {a.Patch.U0 + q->Pt[0] * (a.Patch.U1 - a.Patch.U0),
                               a.Patch.V0 + q->Pt[1] * (a.Patch.V1 - a.Patch.V0),
                               b.Patch.U0 + q->Pt[2] * (b.Patch.U1 - b.Patch.U0),
                               b.Patch.V0 + q->Pt[3] * (b.Patch.V1 - b.Patch.V0)};
                    // The trivial solutions: one point of the surface twice.
                    const bool trivial = std::fabs(g[0] - g[2]) + std::fabs(g[1] - g[3]) <= sub * size;
                    if (!trivial) {
                        run.push_back(g);
                        continue;
                    }
                    if (run.size() > 1)
                        all.push_back(run);
                    run.clear();
                }
                if (!run.empty())
                    all.push_back(run);
            }
        }
    // Join the pieces of the patch pairs where they meet.
    bool joined = true;
    const double tol = 1e-8 * size;
    auto close = [tol](const Point &p, const Point &q) {
        for (size_t d = 0; d < p.size(); ++d)
            if (std::fabs(p[d] - q[d]) > tol)
                return false;
        return true;
    };
    while (joined) {
        joined = false;
        for (size_t i = 0; i < all.size() && !joined; ++i)
            for (size_t j = 0; j < all.size() && !joined; ++j) {
                if (i == j || all[i].size() < 2 || all[j].size() < 2)
                    continue;
                if (close(all[i].back(), all[j].back()))
                    std::reverse(all[j].begin(), all[j].end());
                if (!close(all[i].back(), all[j].front()))
                    continue;
                all[i].insert(all[i].end(), all[j].begin() + 1, all[j].end());
                all.erase(all.begin() + static_cast<long>(j));
                joined = true;
            }
    }
    return ToMvarPolylines(all);
}

} // namespace

extern "C" {

MvarPolylineStruct *MvarSrfSelfInterDiagFactor(const CagdSrfStruct *Srf, double SubdivTol, double NumericTol)
try {
    return SrfSelfInter(Srf, SubdivTol, NumericTol, 0.35);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarSrfSelfInterNrmlDev(const CagdSrfStruct *Srf, double SubdivTol, double NumericTol,
                                            double MinNrmlDeviation)
try {
    const double limit = MinNrmlDeviation > 0.0 ? std::min(MinNrmlDeviation, 0.7) : 0.35;
    return SrfSelfInter(Srf, SubdivTol, NumericTol, limit);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
