// Surface parameter domains: query and affine re-parametrisation.
#include "cagd.h"
#include "cagd/srf_util.h"

using namespace vorn::cagd;

extern "C" {

// Reads and changes the parameter rectangle of a surface. The setter remaps the knot vectors in
// place and leaves the control points alone, so the shape stays and only its parametrisation
// moves.
VornBType CagdSrfDomain(const CagdSrfStruct *Srf, double *UMin, double *UMax, double *VMin,
                        double *VMax)
{
    if (!CheckSrfFast(Srf))
        return FALSE;
    double min[2], max[2];
    SrfDomain(Srf, min, max);
    // Outs and values must keep the same order; a null pointer skips that bound.
    double *const outs[4] = {UMin, UMax, VMin, VMax};
    const double values[4] = {min[0], max[0], min[1], max[1]};
    for (int i = 0; i < 4; ++i)
        if (outs[i] != nullptr)
            *outs[i] = values[i];
    return TRUE;
}

VornBType CagdSrfSetDomain(CagdSrfStruct *Srf, double UMin, double UMax, double VMin, double VMax)
{
    if (!CheckSrf(Srf))
        return FALSE;
    // Written as a negation so that a NaN bound is refused too.
    if (!(UMax > UMin) || !(VMax > VMin)) {
        VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return FALSE;
    }
    if (!CAGD_IS_BSPLINE_SRF(Srf)) {
        // Bezier and power surfaces live on the unit square only.
        if (UMin == 0.0 && UMax == 1.0 && VMin == 0.0 && VMax == 1.0)
            return TRUE;
        VornCagdFatalError(CAGD_ERR_BSP_SRF_EXPECT);
        return FALSE;
    }
    // Both ranges were checked above, so a refused range never leaves one direction remapped and
    // the other not.
    BspKnotAffineTransOrder(Srf->UKnotVector, Srf->UOrder, CAGD_SRF_UKV_LEN(Srf), UMin, UMax);
    BspKnotAffineTransOrder(Srf->VKnotVector, Srf->VOrder, CAGD_SRF_VKV_LEN(Srf), VMin, VMax);
    return TRUE;
}

} // extern "C"
