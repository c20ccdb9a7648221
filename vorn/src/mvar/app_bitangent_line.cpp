// Bitangent lines of planar curves as parameter pairs, on the multivariate
// bitangent solve: a curve with itself keeps each line once.
#include <algorithm>
#include <cmath>
#include <vector>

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
