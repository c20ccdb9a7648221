/*
 * Power-basis input goes through a basis conversion and Bezier input through a plain copy, while
 * every other kind is reported and yields null, which callers must check for.
 */
#include "cagd/bzr_copy.h"

namespace vorn::cagd {

CagdCrvStruct *BzrCrvCopyOf(const CagdCrvStruct *Crv)
{
    if (CAGD_IS_POWER_CRV(Crv))
        return CagdCnvrtPwr2BzrCrv(Crv);
    if (!CAGD_IS_BEZIER_CRV(Crv)) {
        VornCagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    return CagdCrvCopy(Crv);
}

CagdSrfStruct *BzrSrfCopyOf(const CagdSrfStruct *Srf)
{
    if (CAGD_IS_POWER_SRF(Srf))
        return CagdCnvrtPwr2BzrSrf(Srf);
    if (!CAGD_IS_BEZIER_SRF(Srf)) {
        VornCagdFatalError(CAGD_ERR_BZR_SRF_EXPECT);
        return nullptr;
    }
    return CagdSrfCopy(Srf);
}

} // namespace vorn::cagd
