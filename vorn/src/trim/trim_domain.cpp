// Domains of trimmed surfaces, exchanging their directions and mapping their
// domains affinely.
#include <algorithm>
#include <utility>

#include "common/srf_boundary.h"
#include "trim.h"
#include "trim/trim_checks.h"
#include "common/exception_guard.h"

namespace {

using vorn::trim::CheckTrimSrf;

// Every uv curve of the loops, for a change in place.
template <class Fn> void ForEachUVCrv(TrimCrvStruct *Loops, Fn &&F)
{
    // The links are read after F returns, so F may change a curve's contents but must not free its
    // segment or loop. Euclidean curves are not visited.
    for (TrimCrvStruct *loop = Loops; loop != nullptr; loop = loop->Pnext)
        for (TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext)
            if (seg->UVCrv != nullptr)
                F(seg->UVCrv);
}

} // namespace

extern "C" {

VornBType TrimSrfDomain(const TrimSrfStruct *TrimSrf, double *UMin, double *UMax, double *VMin,
                        double *VMax)
{
    if (!CheckTrimSrf(TrimSrf))
        return FALSE;
    return CagdSrfDomain(TrimSrf->Srf, UMin, UMax, VMin, VMax);
}

// Builds a new surface and leaves the input untouched. The Euclidean curves stay as copied, since
// exchanging u and v moves no point in space.
TrimSrfStruct *TrimSrfReverse2(const TrimSrfStruct *TrimSrf)
try {
    if (!CheckTrimSrf(TrimSrf))
        return nullptr;
    CagdSrfStruct *srf = CagdSrfReverse2(TrimSrf->Srf);
    if (srf == nullptr)
        return nullptr;
    TrimCrvStruct *loops = TrimCrvCopyList(TrimSrf->TrimCrvList);
    // A null copy is an error only if there were loops; a surface without trimming loops is valid
    // here.
    if (TrimSrf->TrimCrvList != nullptr && loops == nullptr) {
        CagdSrfFree(srf);
        return nullptr;
    }
    // The uv curves swap their coordinates with the surface's directions.
    ForEachUVCrv(loops, [](CagdCrvStruct *Crv) {
        // Exchanging the two coordinate arrays is enough, as nothing is computed from them.
        // Weights sit in Points[0] and stay with their points, so rational curves need no extra
        // step.
        if (CAGD_NUM_OF_PT_COORD(Crv->PType) >= 2)
            std::swap(Crv->Points[1], Crv->Points[2]);
    });
    TrimSrfStruct *result = TrimSrfNew(srf, loops, TRUE);
    // Until TrimSrfNew succeeds the surface and loops still belong to this function, so both are
    // released here.
    if (result == nullptr) {
        CagdSrfFree(srf);
        TrimCrvFreeList(loops);
        return nullptr;
    }
    result->Attr = AttrCopyAttributes(TrimSrf->Attr);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrimSrfStruct *TrimAffineTransTrimSrf(const TrimSrfStruct *TrimSrf, double NewUMin,
                                      double NewUMax, double NewVMin, double NewVMax)
try {
    if (!CheckTrimSrf(TrimSrf))
        return nullptr;
    if (!CAGD_IS_BSPLINE_SRF(TrimSrf->Srf)) {
        VornTrimFatalError(CAGD_ERR_BSP_SRF_EXPECT);
        return nullptr;
    }
    // Written as negated comparisons so that NaN bounds are refused along with empty and reversed
    // ranges.
    if (!(NewUMax > NewUMin) || !(NewVMax > NewVMin)) {
        VornTrimFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    // The old domain is kept because the scale below needs it after the copy's surface has been
    // given the new one.
    double lo[2], hi[2];
    vorn::SrfParamDomain(TrimSrf->Srf, lo[0], hi[0], lo[1], hi[1]);
    TrimSrfStruct *result = TrimSrfCopy(TrimSrf);
    if (result == nullptr)
        return nullptr;
    if (!CagdSrfSetDomain(result->Srf, NewUMin, NewUMax, NewVMin, NewVMax)) {
        TrimSrfFree(result);
        return nullptr;
    }
    const double newLo[2] = {NewUMin, NewVMin}, newHi[2] = {NewUMax, NewVMax};
    ForEachUVCrv(result->TrimCrvList, [&](CagdCrvStruct *Crv) {
        const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
        // Only u and v are mapped; any further coordinate of the curve is left alone.
        const int numCoords = std::min(2, CAGD_NUM_OF_PT_COORD(Crv->PType));
        for (int c = 0; c < numCoords; ++c) {
            // Maps [lo, hi] onto [newLo, newHi]. Taking [0, 2] to [10, 14] gives scale 2 and shift
            // 10, so u = 1 becomes 12.
            const double scale = (newHi[c] - newLo[c]) / (hi[c] - lo[c]);
            const double shift = newLo[c] - scale * lo[c];
            // Rational curves store w * u, so the shift must be multiplied by the weight. With the
            // scale 2 and shift 10 above, u = 1 at weight 2 is stored as 2 and becomes 2 * 2 + 10
            // * 2 = 24, which is 12 after division by the weight.
            for (int i = 0; i < Crv->Length; ++i)
                Crv->Points[c + 1][i] =
                    scale * Crv->Points[c + 1][i] + shift * (rational ? Crv->Points[0][i] : 1.0);
        }
    });
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
