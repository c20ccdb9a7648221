// The open form of a periodic or floating B-spline curve.
#include "cagd_crv_open.h"

extern "C" {

CagdCrvStruct *CagdCnvrtBsp2OpenCrv(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr)
        return nullptr;
    if (Crv->GType != CAGD_CBSPLINE_TYPE)
        return CagdCrvCopy(Crv);
    CagdCrvStruct *floating = Crv->Periodic ? CagdCnvrtPeriodic2FloatCrv(Crv) : nullptr;
    CagdCrvStruct *open = CagdCnvrtFloat2OpenCrv(floating != nullptr ? floating : Crv);
    CagdCrvFree(floating);
    return open;
}

} // extern "C"
