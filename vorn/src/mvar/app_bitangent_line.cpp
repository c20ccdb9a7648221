// Bitangent lines of planar curves as parameter pairs, on the multivariate
// bitangent solve: a curve with itself keeps each line once. Tangential
// contacts: the meeting points of two curves where the tangents agree.
#include <algorithm>
#include <cmath>
#include <vector>

#include "mvar_contacts.h"
#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;

extern "C" {

MvarPtStruct *MvarMVBiTangentLine(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double SubdivTol,
                                  double NumericTol)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    MvarMVStruct *mv1 = MvarCnvrtCrvToMV(Crv1), *mv2 = MvarCnvrtCrvToMV(Crv2);
    MvarPolylineStruct *lines =
        mv1 != nullptr && mv2 != nullptr ? MvarMVBiTangents(mv1, mv2, SubdivTol, NumericTol) : nullptr;
    MvarMVFree(mv1);
    MvarMVFree(mv2);
    const bool self = Crv1 == Crv2;
    std::vector<Point> pts;
    for (const MvarPolylineStruct *l = lines; l != nullptr; l = l->Pnext)
        for (const MvarPtStruct *p = l->Pl; p != nullptr; p = p->Pnext) {
            if (p->Dim < 2)
                continue;
            double t1 = p->Pt[0], t2 = p->Pt[1];
            if (self && t1 > t2)
                std::swap(t1, t2);
            pts.push_back({t1, t2});
        }
    MvarPolylineFreeList(lines);
    if (pts.empty())
        return nullptr;
    double a0, a1;
    CrvDomain(Crv1, a0, a1);
    // A line found from both ends of a curve with itself is one line.
    MergePoints(pts, SubdivTolOf(SubdivTol) * (a1 - a0));
    return ToMvarPoints(pts);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"

namespace {

// The unit tangent of a curve at t (zero where it vanishes), in the XY plane.
void UnitTangent(const CagdCrvStruct *Crv, double T, double *D)
{
    double t0, t1, a[3], b[3];
    CrvDomain(Crv, t0, t1);
    const double h = 1e-7 * (t1 - t0), lo = std::max(t0, T - h), hi = std::min(t1, T + h);
    CrvPoint(Crv, lo, a);
    CrvPoint(Crv, hi, b);
    const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
    D[0] = len > 0.0 ? (b[0] - a[0]) / len : 0.0;
    D[1] = len > 0.0 ? (b[1] - a[1]) / len : 0.0;
}

} // namespace

extern "C" {

MvarPtStruct *MvarCntctTangentialCrvCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    CagdPtStruct *meets = CagdCrvCrvInter(Crv1, Crv2, 1e-3);
    // A meeting point is a contact where the tangents are parallel (to the
    // precision a tangential zero is found with, the square root of Eps).
    const double tol = std::max(std::sqrt(std::fabs(Eps)), 1e-6) * 1e2;
    std::vector<Point> pts;
    for (const CagdPtStruct *m = meets; m != nullptr; m = m->Pnext) {
        double d1[2], d2[2];
        UnitTangent(Crv1, m->Pt[0], d1);
        UnitTangent(Crv2, m->Pt[1], d2);
        if (std::fabs(d1[0] * d2[1] - d1[1] * d2[0]) <= tol)
            pts.push_back({m->Pt[0], m->Pt[1]});
    }
    CagdPtFreeList(meets);
    return pts.empty() ? nullptr : ToMvarPoints(pts);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
