// Boolean sums (Coons patches) of boundary curves, formed exactly in
// Euclidean space (common/tensor_coons.h), and surfaces bounded by a loop of
// curves.
#include <algorithm>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/tensor_coons.h"
#include "common/tensor_spline.h"
#include "common/tensor_lift.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
using namespace vorn::tensor;

namespace
{

void Report(int Code)
{
    VornCagdFatalError(Code);
}

bool CrvSpline(const CagdCrvStruct *Crv, Spline &Out)
{
    if (Crv == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    if (!CheckCrv(Crv) || !FromCrv(Crv, Out, Report))
        return false;
    if (!NormalizeDomain(Out)) {
        Report(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

CagdSrfStruct *ToSurface(const Spline &S)
{
    const bool bezier = S.Dir[0].IsBezier() && S.Dir[1].IsBezier();
    return ToSrf(S, bezier ? Basis::Bezier : Basis::BSpline, Report);
}

// A copy of the piece [a, b] (fractions of the domain) of Crv.
CagdCrvStruct *Piece(const CagdCrvStruct *Crv, double a, double b)
{
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    return CagdCrvRegionFromCrv(Crv, t0 + a * (t1 - t0), t0 + b * (t1 - t0));
}

} // namespace

extern "C" {

CagdSrfStruct *CagdBoolSumSrf2(const CagdCrvStruct *VMinCrv, const CagdCrvStruct *VMaxCrv,
                               const CagdCrvStruct *UMinCrv, const CagdCrvStruct *UMaxCrv)
try {
    Spline v0, v1, u0, u1;
    if (!CrvSpline(VMinCrv, v0) || !CrvSpline(VMaxCrv, v1) || !CrvSpline(UMinCrv, u0) ||
        !CrvSpline(UMaxCrv, u1))
        return nullptr;
    Spline patch;
    return CoonsSurface(v0, v1, u0, u1, patch, Report) ? ToSurface(patch) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdOneSidedBoolSumSrf(const CagdCrvStruct *VMinCrv, const CagdCrvStruct *VMaxCrv)
try {
    Spline v0, v1, ruled;
    const int alongU[1] = {0};
    if (!CrvSpline(VMinCrv, v0) || !CrvSpline(VMaxCrv, v1) ||
        !RuledBlend(v0, v1, 2, 1, alongU, ruled, Report))
        return nullptr;
    return ToSurface(ruled);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfFromNBndryCrvs(const CagdCrvStruct *CrvList, VornBType ByParam)
try {
    std::vector<CrvPtr> crvs;
    for (const CagdCrvStruct *c = CrvList; c != nullptr; c = c->Pnext) {
        if (!CheckCrv(c))
            return nullptr;
        crvs.emplace_back(CagdCrvCopy(c));
        if (!crvs.back())
            return nullptr;
        crvs.back()->Pnext = nullptr;
    }
    if (crvs.empty()) {
        Report(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // Four sides: a lone curve is cut in quarters, two in halves, the first
    // of three in halves; more are merged into four runs of similar length.
    std::vector<CrvPtr> sides;
    const auto split = [&](const CagdCrvStruct *c, int parts) {
        for (int k = 0; k < parts; ++k)
            sides.emplace_back(
                Piece(c, static_cast<double>(k) / parts, static_cast<double>(k + 1) / parts));
    };
    const int n = static_cast<int>(crvs.size());
    if (n == 1) {
        split(crvs[0].get(), 4);
    } else if (n == 2) {
        split(crvs[0].get(), 2);
        split(crvs[1].get(), 2);
    } else if (n == 3) {
        split(crvs[0].get(), 2);
        sides.push_back(std::move(crvs[1]));
        sides.push_back(std::move(crvs[2]));
    } else if (n == 4) {
        for (CrvPtr &c : crvs)
            sides.push_back(std::move(c));
    } else {
        std::vector<double> weight(static_cast<size_t>(n));
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            weight[static_cast<size_t>(i)] =
                ByParam ? 1.0
                        : std::max(CagdCrvArcLength(crvs[static_cast<size_t>(i)].get(), 1e-6), 0.0);
            total += weight[static_cast<size_t>(i)];
        }
        int next = 0;
        double done = 0.0;
        for (int s = 0; s < 4; ++s) {
            // At least one curve per side, leaving one for each side to come.
            CagdCrvStruct *group = nullptr, **tail = &group;
            const double target = total * (s + 1) / 4.0;
            do {
                *tail = crvs[static_cast<size_t>(next)].release();
                tail = &(*tail)->Pnext;
                done += weight[static_cast<size_t>(next)];
                ++next;
            } while (next < n - (3 - s) &&
                     (s == 3 || done + 0.5 * weight[static_cast<size_t>(next)] <= target));
            CrvPtr hold(group);
            sides.emplace_back(group->Pnext == nullptr ? CagdCrvCopy(group)
                                                       : CagdMergeCrvList(group, FALSE));
        }
    }
    for (const CrvPtr &s : sides)
        if (!s)
            return nullptr;
    // Around the loop: v = 0 forward, u = 1 forward, v = 1 and u = 0 backward.
    CrvPtr top(CagdCrvReverse(sides[2].get())), left(CagdCrvReverse(sides[3].get()));
    if (!top || !left)
        return nullptr;
    return CagdBoolSumSrf2(sides[0].get(), top.get(), left.get(), sides[1].get());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
