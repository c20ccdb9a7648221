// Curve parameter domains: query and affine re-parametrisation.
#include "cagd.h"
#include "cagd/crv_util.h"

using namespace vorn::cagd;

extern "C" {

// Either output pointer may be null when the caller wants just one end of the domain.
VornBType CagdCrvDomain(const CagdCrvStruct *Crv, double *TMin, double *TMax)
{
    if (!CheckCrvFast(Crv))
        return FALSE;
    double a, b;
    CrvDomain(Crv, a, b);
    if (TMin != nullptr)
        *TMin = a;
    if (TMax != nullptr)
        *TMax = b;
    return TRUE;
}

VornBType CagdCrvSetDomain(CagdCrvStruct *Crv, double TMin, double TMax)
{
    if (!CheckCrv(Crv))
        return FALSE;
    // The negated test rejects an empty or reversed interval and also NaN bounds.
    if (!(TMax > TMin)) {
        VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return FALSE;
    }
    if (!CAGD_IS_BSPLINE_CRV(Crv)) {
        // Bezier and power curves live on [0, 1] only.
        if (TMin == 0.0 && TMax == 1.0)
            return TRUE;
        VornCagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return FALSE;
    }
    // Changes the caller's knots in place. The control points stay, so the shape is kept and only
    // the parametrisation changes.
    BspKnotAffineTransOrder(Crv->KnotVector, Crv->Order, CAGD_CRV_KV_LEN(Crv), TMin, TMax);
    return TRUE;
}

} // extern "C"
