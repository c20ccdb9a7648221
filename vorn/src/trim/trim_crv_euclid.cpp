// A parameter-space curve mapped onto its surface, exactly or as a polyline,
// as the trimming settings say.
#include <algorithm>

#include "symb.h"
#include "trim.h"
#include "trim_crv_euclid.h"
#include "common/exception_guard.h"

namespace
{

// Reads a setting without changing it (the setters return the old value).
int EuclidComposed()
{
    const int value = TrimSetEuclidComposedFromUV(1);
    TrimSetEuclidComposedFromUV(value);
    return value;
}

} // namespace

CagdCrvStruct *TrimEvalTrimCrvToEuclid2(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrv)
try {
    if (Srf == nullptr || UVCrv == nullptr) {
        VornCagdFatalError(Srf == nullptr ? CAGD_ERR_UNDEF_SRF : CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (EuclidComposed() != 0) {
        CagdCrvStruct *uv = UVCrv->Periodic ? CagdCnvrtFloat2OpenCrv(UVCrv) : CagdCrvCopy(UVCrv);
        if (uv == nullptr)
            return nullptr;
        CagdCrvStruct *composed = SymbComposeSrfCrv(Srf, uv, 0, 0);
        CagdCrvFree(uv);
        return composed;
    }
    // The count is read back at once; its per-interval flag cannot be read,
    // so the count is taken per knot interval.
    const int samples = std::max(1, TrimSetTrimCrvLinearApprox(64, 1));
    TrimSetTrimCrvLinearApprox(samples, 1);
    const int intervals = UVCrv->GType == CAGD_CBSPLINE_TYPE
                              ? UVCrv->Length + (UVCrv->Periodic ? UVCrv->Order - 1 : 0) -
                                    UVCrv->Order + 1
                              : 1;
    const int count = std::max(2, samples * std::max(1, intervals)) + 1;
    double t0, t1;
    if (!CagdCrvDomain(UVCrv, &t0, &t1))
        return nullptr;
    CagdCrvStruct *line = BspPeriodicCrvNew(count, 2, FALSE, CAGD_PT_E3_TYPE);
    if (line == nullptr)
        return nullptr;
    BspKnotUniformOpen(count, 2, line->KnotVector);
    for (int i = 0; i < count; i++) {
        double uv[3], p[3];
        CagdCrvEvalToE3(UVCrv, t0 + (t1 - t0) * i / (count - 1), uv);
        CagdSrfEvalToE3(Srf, uv[0], uv[1], p);
        for (int k = 0; k < 3; k++)
            line->Points[k + 1][i] = p[k];
    }
    return line;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
