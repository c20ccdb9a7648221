// Open end conditions of a B-spline curve: the test and the conversion.
#include "cagd_bsp_basis.h"
#include "common/exception_guard.h"

VornBType BspCrvOpenEnd(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr || Crv->GType != CAGD_CBSPLINE_TYPE || Crv->Periodic ||
        Crv->KnotVector == nullptr)
        return FALSE;
    return BspKnotHasOpenEC(Crv->KnotVector, Crv->Length, Crv->Order);
}

CagdCrvStruct *CagdCnvrtBsp2OpenCrv(const CagdCrvStruct *Crv)
try {
    if (Crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (Crv->GType == CAGD_CBEZIER_TYPE || BspCrvOpenEnd(Crv))
        return CagdCrvCopy(Crv);
    if (Crv->GType != CAGD_CBSPLINE_TYPE) {
        VornCagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return nullptr;
    }
    // A periodic curve is made floating first: its open form covers the
    // whole closed loop.
    CagdCrvStruct *floating = Crv->Periodic ? CagdCnvrtPeriodic2FloatCrv(Crv) : nullptr;
    CagdCrvStruct *open = CagdCnvrtFloat2OpenCrv(floating != nullptr ? floating : Crv);
    CagdCrvFree(floating);
    return open;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
