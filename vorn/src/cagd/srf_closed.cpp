// Whether a surface closes on itself in one direction, and the box of a
// chain of curves.
#include <algorithm>
#include <cmath>

#include "cagd_closed_srf.h"
#include "common/exception_guard.h"

namespace {

// Tests whether two opposite boundaries of a surface coincide by comparing sampled points, and
// merges the boxes of a linked list of curves. The closedness test accepts a periodic direction
// without sampling; otherwise it weighs the widest gap between the boundaries against the extent
// of the surface. The two functions share no state.
constexpr int kBoundarySamples = 16;
constexpr double kRelativeTol = 1e-6;

} // namespace

VornBType CagdIsClosedSrf(const CagdSrfStruct *Srf, int Dir)
try {
    if (Srf == nullptr || (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR))
        return FALSE;
    if ((Dir == CAGD_CONST_U_DIR && Srf->UPeriodic) || (Dir == CAGD_CONST_V_DIR && Srf->VPeriodic))
        return TRUE;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return FALSE;
    // Sizes are taken from the samples themselves so that the test is scale-free.
    double size = 0, gap = 0;
    // The inclusive bound gives 17 pairs, so both ends of the boundaries, s = 0 and s = 1, are
    // compared.
    for (int i = 0; i <= kBoundarySamples; i++) {
        const double s = static_cast<double>(i) / kBoundarySamples;
        double a[3], b[3];
        if (Dir == CAGD_CONST_U_DIR) {
            const double v = v0 + (v1 - v0) * s;
            CagdSrfEvalToE3(Srf, u0, v, a);
            CagdSrfEvalToE3(Srf, u1, v, b);
        } else {
            const double u = u0 + (u1 - u0) * s;
            CagdSrfEvalToE3(Srf, u, v0, a);
            CagdSrfEvalToE3(Srf, u, v1, b);
        }
        double c[3];
        CagdSrfEvalToE3(Srf, (u0 + u1) / 2, (v0 + v1) / 2, c);
        for (int k = 0; k < 3; k++) {
            gap = std::max(gap, std::fabs(a[k] - b[k]));
            size = std::max(size, std::max(std::fabs(a[k] - c[k]), std::fabs(b[k] - c[k])));
        }
    }
    // The tolerance is relative: a size of 5 allows a gap of 5e-6. The floor keeps the tolerance
    // above zero for a surface shrunk to a point.
    return gap <= kRelativeTol * std::max(size, 1e-12) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdCrvListBBox(const CagdCrvStruct *Crvs, CagdBBoxStruct *BBox)
{
    bool any = false;
    CagdBBoxStruct all{};
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        CagdBBoxStruct box;
        if (!CagdCrvBBox(c, &box))
            continue;
        for (int k = 0; k < 3; k++) {
            // The first box is copied, not merged: the zeroed start value would pull the origin
            // into the result.
            all.Min[k] = any ? std::min(all.Min[k], box.Min[k]) : box.Min[k];
            all.Max[k] = any ? std::max(all.Max[k], box.Max[k]) : box.Max[k];
        }
        any = true;
    }
    // For an empty list, or one where no curve yields a box, BBox is left untouched.
    if (!any)
        return FALSE;
    *BBox = all;
    return TRUE;
}
