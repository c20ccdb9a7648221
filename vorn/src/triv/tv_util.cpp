// Shared checks and conversions of the trivariate-mathematics files (tv_util.h).
#include "triv/tv_util.h"

#include "common/operand_checks.h"
#include "common/tensor_eval.h"

namespace vorn::triv
{

// Gives the trivariate code its common operand checks, direction lookups and conversions, with
// errors sent to VornTrivFatalError. The functions are thin adapters: they pick the fields of one
// direction, or pass the handler along, and leave the computing to shared helpers. A direction is
// an index 0, 1 or 2 for u, v and w; TVDirIndex yields -1 for anything else, which callers must
// turn away before using the other functions.
bool CheckTV(const TrivTVStruct *TV)
{
    return CheckTVOperand(VornTrivFatalError, TV, true);
}

bool CheckTVFast(const TrivTVStruct *TV)
{
    return CheckTVOperand(VornTrivFatalError, TV, false);
}

int TVDirIndex(CagdSrfDirType Dir)
{
    switch (Dir) {
    case CAGD_CONST_U_DIR:
        return 0;
    case CAGD_CONST_V_DIR:
        return 1;
    case CAGD_CONST_W_DIR:
        return 2;
    default:
        VornTrivFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return -1;
    }
}

// The knot pointer is borrowed from TV, and an index other than 0 or 1 is read as w.
DirView TVDir(const TrivTVStruct *TV, int d)
{
    switch (d) {
    case 0:
        return {TV->ULength, TV->UOrder, TV->UPeriodic != FALSE, TV->UKnotVector};
    case 1:
        return {TV->VLength, TV->VOrder, TV->VPeriodic != FALSE, TV->VKnotVector};
    default:
        return {TV->WLength, TV->WOrder, TV->WPeriodic != FALSE, TV->WKnotVector};
    }
}

int TVStride(const TrivTVStruct *TV, int d)
{
    return d == 0 ? 1 : d == 1 ? TV->ULength : TV->UVPlane;
}

void TVDomain(const TrivTVStruct *TV, double Min[3], double Max[3])
{
    const bool bspline = TV->GType == TRIV_TVBSPLINE_TYPE;
    for (int d = 0; d < 3; ++d) {
        const DirView dir = TVDir(TV, d);
        tensor::DirDomain(bspline, dir.KV, dir.Length, dir.Order, dir.Periodic, Min[d], Max[d]);
    }
}

// Takes t by reference, so the caller goes on with the adjusted value; d indexes the code table
// and must be 0 to 2.
bool ClampTVParam(const TrivTVStruct *TV, int d, double &t)
{
    static const int kCodes[3] = {CAGD_ERR_U_NOT_IN_SRF, CAGD_ERR_V_NOT_IN_SRF,
                                  CAGD_ERR_WRONG_DOMAIN};
    double min[3], max[3];
    TVDomain(TV, min, max);
    return tensor::ClampParam(VornTrivFatalError, kCodes[d], t, min[d], max[d]);
}

tensor::Basis TVBasis(const TrivTVStruct *TV)
{
    switch (TV->GType) {
    case TRIV_TVBEZIER_TYPE:
        return tensor::Basis::Bezier;
    case TRIV_TVPOWER_TYPE:
        return tensor::Basis::Power;
    default:
        return tensor::Basis::BSpline;
    }
}

bool TVToSpline(const TrivTVStruct *TV, tensor::Spline &Out)
{
    return tensor::FromTV(TV, Out, VornTrivFatalError);
}

TrivTVStruct *SplineToTV(const tensor::Spline &S, tensor::Basis B)
{
    return tensor::ToTV(S, B, VornTrivFatalError);
}

} // namespace vorn::triv
