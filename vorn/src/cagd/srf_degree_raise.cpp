// Exact degree raising of surfaces: the curve degree raising runs on every
// line of the raised direction, so a B-spline keeps its breaks and continuity.
#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

namespace
{

// Raises surface orders by running the curve routine CagdCrvDegreeRaiseN along the mesh lines of
// one direction and then the other. The surface is unpacked once into a working spline, which
// RaiseDirection changes in place, and the result is packed again in the basis of the source. The
// single-step entry point only works out the target orders and delegates.
bool RaiseDirection(const CagdSrfStruct *Srf, tensor::Spline &S, int d, int NewOrder)
{
    if (NewOrder < S.Dir[d].Order || NewOrder > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    if (NewOrder == S.Dir[d].Order)
        return true;
    // Only B-spline lines need knots; the lines of Bezier and power surfaces are both handled as
    // Bezier curves.
    const CagdGeomType lineKind = CAGD_IS_BSPLINE_SRF(Srf) ? CAGD_CBSPLINE_TYPE : CAGD_CBEZIER_TYPE;
    return tensor::MapLines(
        S, d, lineKind,
        [NewOrder](const CagdCrvStruct *Line) { return CagdCrvDegreeRaiseN(Line, NewOrder); }, S,
        VornCagdFatalError);
}

} // namespace

extern "C" {

CagdSrfStruct *CagdSrfDegreeRaiseN(const CagdSrfStruct *Srf, int NewUOrder, int NewVOrder)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    tensor::Spline spline;
    // The v pass runs on the mesh already widened by the u pass, so the order of the two calls
    // matters to what it reads.
    if (!SrfToSpline(Srf, spline) || !RaiseDirection(Srf, spline, 0, NewUOrder) ||
        !RaiseDirection(Srf, spline, 1, NewVOrder))
        return nullptr;
    return SplineToSrf(spline, SrfBasis(Srf));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfDegreeRaise(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int d = SrfDirIndex(Dir);
    if (d < 0)
        return nullptr;
    // Orders 4 x 3 with d = 1 ask for 4 x 4; the unchanged u order makes its pass return at once.
    return CagdSrfDegreeRaiseN(Srf, Srf->UOrder + (d == 0 ? 1 : 0), Srf->VOrder + (d == 1 ? 1 : 0));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
