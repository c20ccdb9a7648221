// Draft regions and relief surfaces of moulds on the isocline of a surface.
// The regions come from the isocline field sampled on a grid one cell wider
// than the domain, the field taken as negative outside it: each part of the
// wanted sign is then bounded by one closed chain (running just outside the
// domain where the part reaches its boundary, and clamped back onto it), and
// the trimmed surfaces are cut along those loops.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "user_mold_relief.h"
#include "vp.h"
#include "grid_zero_set.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_mold_relief
{

struct Draft {
    const CagdSrfStruct *Srf;
    double V[3], Sin;
    bool Unit(const double *D)
    {
        const double len = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
        if (!(len > 0))
            return false;
        for (int k = 0; k < 3; k++)
            V[k] = D[k] / len;
        return true;
    }
    double At(double U, double W) const
    {
        double n[3];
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
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    const int n = vorn::user::GridSizeOfFineness(Tolerance);
    const double hu = (u1 - u0) / n, hv = (v1 - v0) / n;
    const double sign = Above ? 1.0 : -1.0;
    // Grid nodes on the domain's edges may land a rounding outside it.
    const double eu = 1e-9 * (u1 - u0), ev = 1e-9 * (v1 - v0);
    const auto field = [&](double U, double W) {
        if (U < u0 - eu || U > u1 + eu || W < v0 - ev || W > v1 + ev)
            return -1.0;
        return sign * d.At(std::clamp(U, u0, u1), std::clamp(W, v0, v1));
    };
    const auto chains =
        vorn::user::GridZeroChains(field, u0 - hu, u1 + hu, v0 - hv, v1 + hv, n + 2);
    // Each loop with the side the wanted part lies on: a contour whose
    // inner side holds the wanted sign bounds a part (its nested loops the
    // holes); the others are the holes themselves.
    VPPolygonStruct *contours = nullptr, **tail = &contours;
    std::vector<bool> keep;
    for (const auto &chain : chains) {
        if (chain.size() < 3)
            continue;
        std::vector<std::array<double, 2>> pts;
        for (const auto &p : chain)
            pts.push_back({std::clamp(p[0], u0, u1), std::clamp(p[1], v0, v1)});
        double area = 0;
        size_t longest = 0;
        double best = -1;
        for (size_t i = 0; i + 1 < pts.size(); i++) {
            area += pts[i][0] * pts[i + 1][1] - pts[i + 1][0] * pts[i][1];
            const double l = std::hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]);
            if (l > best) {
                best = l;
                longest = i;
            }
        }
        if (!(best > 0) || std::fabs(area) < 1e-14 * (u1 - u0) * (v1 - v0))
            continue;
        // A step into the loop from the middle of its longest edge.
        const auto &a = pts[longest], &b = pts[longest + 1];
        const double inward = area > 0 ? 1.0 : -1.0;
        const double nx = -(b[1] - a[1]) / best * inward, ny = (b[0] - a[0]) / best * inward;
        const double step = 0.25 * std::min(hu, hv);
        const double pu = std::clamp(0.5 * (a[0] + b[0]) + step * nx, u0, u1),
                     pv = std::clamp(0.5 * (a[1] + b[1]) + step * ny, v0, v1);
        keep.push_back(sign * d.At(pu, pv) >= 0);
        VPVertexStruct *head = nullptr;
        for (size_t i = pts.size(); i-- > 0;) {
            head = VPAllocVertex2(head);
            head->Coord[0] = pts[i][0];
            head->Coord[1] = pts[i][1];
            head->Coord[2] = 0;
        }
        *tail = VPAllocPolygon(0, head, nullptr);
        tail = &(*tail)->Pnext;
    }
    if (contours == nullptr)
        return nullptr;
    TrimSrfStruct *all = TrimSrfsFromContours(Srf, contours);
    VPFreePolygonList(contours);
    if (all == nullptr)
        return nullptr;
    // The first is the region outside every loop: the other sign.
    TrimSrfStruct *result = nullptr, **rtail = &result;
    TrimSrfStruct *t = all->Pnext;
    all->Pnext = nullptr;
    TrimSrfFree(all);
    for (size_t i = 0; t != nullptr; i++) {
        TrimSrfStruct *next = t->Pnext;
        t->Pnext = nullptr;
        if (i < keep.size() && keep[i]) {
            *rtail = t;
            rtail = &t->Pnext;
        } else {
            TrimSrfFree(t);
        }
        t = next;
    }
    return result;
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
            double t[3] = {d.V[0] - vn * n[0], d.V[1] - vn * n[1], d.V[2] - vn * n[2]};
            const double tl = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
            if (!(tl > 1e-9))
                continue;
            for (double &c : t)
                c /= tl;
            // Along t up to the plane v . x = top.
            const double rise = t[0] * d.V[0] + t[1] * d.V[1] + t[2] * d.V[2];
            const double len = (top - (p[0] * d.V[0] + p[1] * d.V[1] + p[2] * d.V[2])) / rise;
            base.push_back({p[0], p[1], p[2]});
            tip.push_back({p[0] + len * t[0], p[1] + len * t[1], p[2] + len * t[2]});
        }
        const int m = static_cast<int>(base.size());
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
                c1->Points[k + 1][i] = base[static_cast<size_t>(i)][static_cast<size_t>(k)];
                c2->Points[k + 1][i] = tip[static_cast<size_t>(i)][static_cast<size_t>(k)];
            }
        CagdSrfStruct *ruled = CagdRuledSrf(c1, c2, 2, 2);
        CagdCrvFree(c1);
        CagdCrvFree(c2);
        if (ruled != nullptr) {
            *tail = ruled;
            tail = &ruled->Pnext;
        }
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
