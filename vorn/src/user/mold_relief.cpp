// Draft regions and relief surfaces of moulds on the isocline of a surface.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "user_mold_relief.h"
#include "vp.h"
#include "grid_regions.h"
#include "grid_zero_set.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_mold_relief
{

// The signed function whose zero set is the isocline: At gives n . V - Sin, with V the unit
// direction. For an angle of 30 degrees Sin is 0.5, so a normal 60 degrees away from V gives zero.
// Unit must succeed before At is called, as V starts out as zeros.
struct Draft {
    const CagdSrfStruct *Srf;
    double V[3], Sin;
    bool Unit(const double *D)
    {
        const double len = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
        // Written as a negation so that a NaN length is refused along with zero.
        if (!(len > 0))
            return false;
        for (int k = 0; k < 3; k++)
            V[k] = D[k] / len;
        return true;
    }
    double At(double U, double W) const
    {
        double n[3];
        // Where no normal can be had the point is rated as if its normal were perpendicular to V,
        // so the function still has a value there.
        if (!CagdSrfNormalToData(Srf, U, W, TRUE, n))
            return -Sin;
        return n[0] * V[0] + n[1] * V[1] + n[2] * V[2] - Sin;
    }
};

} // namespace vorn_mold_relief

namespace vmr = vorn_mold_relief;

extern "C" {

TrimSrfStruct *UserMoldReliefAngle2Srf(const CagdSrfStruct *Srf, const double VDir[3],
                                       double Angle, int Above, double Tolerance)
try {
    vmr::Draft d{Srf, {0, 0, 0}, std::sin(Angle * M_PI / 180.0)};
    if (Srf == nullptr || VDir == nullptr || !d.Unit(VDir)) {
        VornUserFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    // Negating the function swaps the two sides of the isocline, and the same region builder then
    // serves both choices of Above.
    const double sign = Above ? 1.0 : -1.0;
    return vorn::user::TrimmedRegionsOf(
        Srf, [&](double U, double W) { return sign * d.At(U, W); },
        vorn::user::GridSizeOfFineness(Tolerance));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *UserMoldRuledRelief2Srf(const CagdSrfStruct *Srf, const double VDir[3],
                                       double Angle, double Tolerance)
try {
    vmr::Draft d{Srf, {0, 0, 0}, std::sin(Angle * M_PI / 180.0)};
    if (Srf == nullptr || VDir == nullptr || !d.Unit(VDir)) {
        VornUserFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    // The height of the relief's top plane along V, taken from the control points. With positive
    // weights the surface lies in their convex hull, so it does not rise above this plane.
    double top = -1e300;
    for (int i = 0; i < Srf->ULength * Srf->VLength; i++) {
        double p[3];
        CagdCoerceToE3(p, Srf->Points, i, Srf->PType);
        top = std::max(top, p[0] * d.V[0] + p[1] * d.V[1] + p[2] * d.V[2]);
    }
    const auto chains = vorn::user::GridZeroChains(
        [&](double U, double W) { return d.At(U, W); }, u0, u1, v0, v1,
        vorn::user::GridSizeOfFineness(Tolerance));
    CagdSrfStruct *result = nullptr, **tail = &result;
    for (const auto &chain : chains) {
        std::vector<std::array<double, 3>> base, tip;
        for (const auto &uv : chain) {
            double p[3], n[3];
            CagdSrfEvalToE3(Srf, uv[0], uv[1], p);
            if (!CagdSrfNormalToData(Srf, uv[0], uv[1], TRUE, n))
                continue;
            const double vn = d.V[0] * n[0] + d.V[1] * n[1] + d.V[2] * n[2];
            // V with its part along the normal removed: the direction in the tangent plane that
            // climbs fastest along V.
            double t[3] = {d.V[0] - vn * n[0], d.V[1] - vn * n[1], d.V[2] - vn * n[2]};
            const double tl = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
            // Where the normal is parallel to V no tangent direction climbs, and the sample is
            // dropped from both curves so that they keep equal lengths.
            if (!(tl > 1e-9))
                continue;
            for (double &c : t)
                c /= tl;
            // Along t up to the plane v . x = top.
            const double rise = t[0] * d.V[0] + t[1] * d.V[1] + t[2] * d.V[2];
            // As t is the scaled projection of V, rise equals tl and is positive here. With vn =
            // 0.6 the projection has length 0.8, so a point 4 below the top plane needs len = 5.
            const double len = (top - (p[0] * d.V[0] + p[1] * d.V[1] + p[2] * d.V[2])) / rise;
            base.push_back({p[0], p[1], p[2]});
            tip.push_back({p[0] + len * t[0], p[1] + len * t[1], p[2] + len * t[2]});
        }
        const int m = static_cast<int>(base.size());
        // A curve of order 2 needs two points. Chains left with fewer, after the skipped samples,
        // yield no surface.
        if (m < 2)
            continue;
        CagdCrvStruct *c1 = BspCrvNew(m, 2, CAGD_PT_E3_TYPE), *c2 = BspCrvNew(m, 2, CAGD_PT_E3_TYPE);
        if (c1 == nullptr || c2 == nullptr) {
            CagdCrvFree(c1);
            CagdCrvFree(c2);
            continue;
        }
        for (int i = 0; i < m; i++)
            for (int k = 0; k < 3; k++) {
                // Coordinates sit in rows 1 to 3 of Points, hence k + 1. Equal indices in c1 and
                // c2 belong to the same isocline sample, so each ruling follows its own t.
                c1->Points[k + 1][i] = base[static_cast<size_t>(i)][static_cast<size_t>(k)];
                c2->Points[k + 1][i] = tip[static_cast<size_t>(i)][static_cast<size_t>(k)];
            }
        CagdSrfStruct *ruled = CagdRuledSrf(c1, c2, 2, 2);
        CagdCrvFree(c1);
        CagdCrvFree(c2);
        if (ruled != nullptr) {
            *tail = ruled;
            // Appending at the tail keeps the surfaces in the order of their chains; the result
            // stays null when no chain gives one.
            tail = &ruled->Pnext;
        }
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
