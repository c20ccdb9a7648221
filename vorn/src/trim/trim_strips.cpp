// Trimmed surfaces cut into strips: the strips of the underlying surface (flat
// layouts or ruled approximations, whose domains are their parts of the
// surface's domain) each carry the part of the trimmed region between their
// bounding iso-curves, so the trimming curves keep their parameters and map
// onto the strip as the surface's points do.
#include <algorithm>
#include <vector>

#include "symb_strips.h"
#include "trim.h"
#include "trim_strips.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles its files in batches.
namespace vorn_trim_strips {

// The range of the trimming curves across the strips (p = u for strips
// between u-isos), within the surface's domain.
bool TrimRange(const TrimSrfStruct *TrimSrf, bool AcrossU, double &P0, double &P1)
{
    double u0, u1, v0, v1;
    if (!TrimSrfDomain(TrimSrf, &u0, &u1, &v0, &v1))
        return false;
    const double d0 = AcrossU ? u0 : v0, d1 = AcrossU ? u1 : v1;
    const int c = AcrossU ? 0 : 1;
    bool any = false;
    for (const TrimCrvStruct *t = TrimSrf->TrimCrvList; t != nullptr; t = t->Pnext)
        for (const TrimCrvSegStruct *s = t->TrimCrvSegList; s != nullptr; s = s->Pnext) {
            CagdBBoxStruct box;
            if (s->UVCrv == nullptr || !CagdCrvBBox(s->UVCrv, &box))
                continue;
            P0 = any ? std::min(P0, box.Min[c]) : box.Min[c];
            P1 = any ? std::max(P1, box.Max[c]) : box.Max[c];
            any = true;
        }
    if (!any) {
        P0 = d0;
        P1 = d1;
    }
    P0 = std::max(P0, d0);
    P1 = std::min(P1, d1);
    return P1 > P0;
}

// The trimmed surface whose surface is a B-spline one over the same domain
// (so that cuts keep the parameters).
TrimSrfStruct *AsBspline(const TrimSrfStruct *TrimSrf)
{
    TrimSrfStruct *copy = TrimSrfCopy(TrimSrf);
    if (copy == nullptr || copy->Srf == nullptr || copy->Srf->GType != CAGD_SBEZIER_TYPE)
        return copy;
    CagdSrfStruct *bsp = CagdCnvrtBzr2BspSrf(copy->Srf);
    if (bsp == nullptr) {
        TrimSrfFree(copy);
        return nullptr;
    }
    CagdSrfFree(copy->Srf);
    copy->Srf = bsp;
    return copy;
}

// Each strip of Strips (taken over) put under the part of Trim's region
// between its bounding iso-curves. The region is cut only between strips:
// the outer strips end where the trimming curves do, and a cut along a line
// the curves merely touch would be ill-conditioned. Pieces keep Trim's
// parameters, so a strip (over its part of the domain) takes a piece's
// surface's place as it is.
TrimSrfStruct *TrimStrips(const TrimSrfStruct *Trim, CagdSrfStruct *Strips, CagdSrfDirType Dir)
{
    std::vector<CagdSrfStruct *> strips;
    while (Strips != nullptr) {
        strips.push_back(Strips);
        Strips = Strips->Pnext;
        strips.back()->Pnext = nullptr;
    }
    TrimSrfStruct *first = nullptr, *last = nullptr;
    const bool acrossU = Dir == CAGD_CONST_U_DIR;
    for (size_t i = 0; i < strips.size(); ++i) {
        CagdSrfStruct *strip = strips[i];
        TrimSrfStruct *pieces = nullptr;
        if (strips.size() == 1)
            pieces = TrimSrfCopy(Trim);
        else {
            double u0, u1, v0, v1, d0, d1, e0, e1;
            CagdSrfDomain(strip, &u0, &u1, &v0, &v1);
            TrimSrfDomain(Trim, &d0, &d1, &e0, &e1);
            const double a = i == 0 ? (acrossU ? d0 : e0) : (acrossU ? u0 : v0);
            const double b = i + 1 == strips.size() ? (acrossU ? d1 : e1) : (acrossU ? u1 : v1);
            pieces = TrimSrfRegionFromTrimSrf(Trim, a, b, Dir);
        }
        for (TrimSrfStruct *p = pieces; p != nullptr; p = p->Pnext) {
            CagdSrfStruct *mine = CagdSrfCopy(strip);
            if (mine == nullptr)
                continue;
            CagdSrfFree(p->Srf);
            p->Srf = mine;
            // The Euclidean images were of the old surface.
            for (TrimCrvStruct *t = p->TrimCrvList; t != nullptr; t = t->Pnext)
                for (TrimCrvSegStruct *s = t->TrimCrvSegList; s != nullptr; s = s->Pnext) {
                    CagdCrvFree(s->EucCrv);
                    s->EucCrv = nullptr;
                }
        }
        CagdSrfFree(strip);
        if (pieces == nullptr)
            continue;
        if (last == nullptr)
            first = pieces;
        else
            last->Pnext = pieces;
        for (last = pieces; last->Pnext != nullptr; last = last->Pnext) {
        }
    }
    return first;
}

// The surface of Trim over the trimming curves' range across the strips.
CagdSrfStruct *RangeSrf(const TrimSrfStruct *Trim, CagdSrfDirType Dir)
{
    double p0 = 0.0, p1 = 0.0;
    if (!TrimRange(Trim, Dir == CAGD_CONST_U_DIR, p0, p1))
        return nullptr;
    double u0, u1, v0, v1;
    TrimSrfDomain(Trim, &u0, &u1, &v0, &v1);
    const double d0 = Dir == CAGD_CONST_U_DIR ? u0 : v0, d1 = Dir == CAGD_CONST_U_DIR ? u1 : v1;
    if (p0 <= d0 && p1 >= d1)
        return CagdSrfCopy(Trim->Srf);
    return CagdSrfRegionFromSrf(Trim->Srf, p0, p1, Dir);
}

template <class MakeStrips> TrimSrfStruct *Strips(const TrimSrfStruct *TrimSrf, CagdSrfDirType Dir, MakeStrips Make)
{
    if (TrimSrf == nullptr || TrimSrf->Srf == nullptr) {
        VornTrimFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR) {
        VornTrimFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return nullptr;
    }
    TrimSrfStruct *trim = AsBspline(TrimSrf);
    if (trim == nullptr)
        return nullptr;
    CagdSrfStruct *range = RangeSrf(trim, Dir);
    CagdSrfStruct *strips = range != nullptr ? Make(range) : nullptr;
    CagdSrfFree(range);
    TrimSrfStruct *out = strips != nullptr ? TrimStrips(trim, strips, Dir) : nullptr;
    TrimSrfFree(trim);
    return out;
}

} // namespace vorn_trim_strips

TrimSrfStruct *TrimAllPrisaSrfs(const TrimSrfStruct *TrimSrf, int Samples, double Tolerance, CagdSrfDirType Dir,
                                const double Spacing[3])
{
    return vorn::GuardedEntry("TrimAllPrisaSrfs", [&] {
        return vorn_trim_strips::Strips(TrimSrf, Dir, [&](const CagdSrfStruct *Srf) {
            return SymbAllPrisaSrfs(Srf, Samples, Tolerance, Dir, Spacing);
        });
    });
}

TrimSrfStruct *TrimPiecewiseRuledSrfApprox(const TrimSrfStruct *TrimSrf, int MinStrips, double Tolerance,
                                           CagdSrfDirType Dir)
{
    return vorn::GuardedEntry("TrimPiecewiseRuledSrfApprox", [&] {
        return vorn_trim_strips::Strips(TrimSrf, Dir, [&](const CagdSrfStruct *Srf) {
            return SymbPiecewiseRuledSrfApprox(Srf, MinStrips, Tolerance, Dir);
        });
    });
}
