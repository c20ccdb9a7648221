// The binormal of a curve: tangent x principal normal, both from the first
// and second derivatives (C' x C'').
#include <cmath>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

extern "C" {

VornBType CagdCrvBiNormalToData(const CagdCrvStruct *Crv, double t, VornBType Normalize,
                                double BiNormal[3])
try {
    if (BiNormal == nullptr || !CheckCrv(Crv))
        return FALSE;
    CrvPtr d1(CagdCrvDerive(Crv));
    CrvPtr d2(d1 ? CagdCrvDerive(d1.get()) : nullptr);
    double v1[3], v2[3];
    if (!d2 || !CagdCrvEvalToE3(d1.get(), t, v1) || !CagdCrvEvalToE3(d2.get(), t, v2))
        return FALSE;
    // A rational curve's derivative curves carry the quotient rule; the
    // direction of C' x C'' is what the binormal needs.
    BiNormal[0] = v1[1] * v2[2] - v1[2] * v2[1];
    BiNormal[1] = v1[2] * v2[0] - v1[0] * v2[2];
    BiNormal[2] = v1[0] * v2[1] - v1[1] * v2[0];
    const double len = std::sqrt(BiNormal[0] * BiNormal[0] + BiNormal[1] * BiNormal[1] +
                                 BiNormal[2] * BiNormal[2]);
    if (len < 1e-30) {
        VornCagdFatalError(CAGD_ERR_CANNOT_COMPUTE_NRML);
        return FALSE;
    }
    if (Normalize)
        for (int j = 0; j < 3; ++j)
            BiNormal[j] /= len;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
