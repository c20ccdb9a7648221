// Shared checks and conversions of the surface-mathematics files (srf_util.h).
#include "cagd/srf_util.h"

#include "common/operand_checks.h"
#include "common/tensor_eval.h"

namespace vorn::cagd
{

// Binds the shared checks and tensor routines to surfaces, with VornCagdFatalError as the error
// handler. An operation such as CagdSrfSubdivAtParam checks its surface first, turns the direction
// into an index, clamps the parameter against the domain, and then goes through SrfToSpline and
// SplineToSrf.
bool CheckSrf(const CagdSrfStruct *Srf)
{
    return CheckSrfOperand(VornCagdFatalError, Srf, true);
}

bool CheckSrfFast(const CagdSrfStruct *Srf)
{
    return CheckSrfOperand(VornCagdFatalError, Srf, false);
}

int SrfDirIndex(CagdSrfDirType Dir)
{
    switch (Dir) {
    case CAGD_CONST_U_DIR:
        return 0;
    case CAGD_CONST_V_DIR:
        return 1;
    default:
        VornCagdFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return -1;
    }
}

void SrfDomain(const CagdSrfStruct *Srf, double Min[2], double Max[2])
{
    const bool bspline = CAGD_IS_BSPLINE_SRF(Srf);
    tensor::DirDomain(bspline, Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic, Min[0],
                      Max[0]);
    tensor::DirDomain(bspline, Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic, Min[1],
                      Max[1]);
}

// Needs d as 0 or 1, since it indexes the domain arrays; the -1 that SrfDirIndex gives for a bad
// direction must be stopped before this call.
bool ClampSrfParam(const CagdSrfStruct *Srf, int d, double &t)
{
    double min[2], max[2];
    SrfDomain(Srf, min, max);
    return tensor::ClampParam(VornCagdFatalError,
                              d == 0 ? CAGD_ERR_U_NOT_IN_SRF : CAGD_ERR_V_NOT_IN_SRF, t, min[d],
                              max[d]);
}

// Ask this of the original surface: the working form turns power into Bezier, so the kind has to
// travel beside the spline to SplineToSrf.
tensor::Basis SrfBasis(const CagdSrfStruct *Srf)
{
    switch (Srf->GType) {
    case CAGD_SBEZIER_TYPE:
        return tensor::Basis::Bezier;
    case CAGD_SPOWER_TYPE:
        return tensor::Basis::Power;
    default:
        return tensor::Basis::BSpline;
    }
}

bool SrfToSpline(const CagdSrfStruct *Srf, tensor::Spline &Out)
{
    return tensor::FromSrf(Srf, Out, VornCagdFatalError);
}

CagdSrfStruct *SplineToSrf(const tensor::Spline &S, tensor::Basis B)
{
    return tensor::ToSrf(S, B, VornCagdFatalError);
}

} // namespace vorn::cagd
