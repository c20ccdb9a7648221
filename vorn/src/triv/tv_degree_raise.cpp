// Exact degree raising of trivariates: the curve degree raising runs on every
// line of the raised direction.
#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

extern "C" {

// Works on a tensor::Spline built from TV, so the input is left as it is and the result is a new
// trivariate in the same basis.
TrivTVStruct *TrivTVDegreeRaiseN(const TrivTVStruct *TV, CagdSrfDirType Dir, int NewOrder)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int d = TVDirIndex(Dir);
    if (d < 0)
        return nullptr;
    tensor::Spline spline;
    if (!TVToSpline(TV, spline))
        return nullptr;
    // Orders can only stay or grow here. Asking for order 3 in a direction of order 4 is reported
    // as a wrong order.
    if (NewOrder < spline.Dir[d].Order || NewOrder > CAGD_MAX_ORDER) {
        VornTrivFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    const CagdGeomType lineKind =
        TV->GType == TRIV_TVBSPLINE_TYPE ? CAGD_CBSPLINE_TYPE : CAGD_CBEZIER_TYPE;
    // With NewOrder equal to the present order the lines are left alone and the spline is simply
    // converted back. Otherwise the spline is both source and destination of the mapping.
    if (NewOrder > spline.Dir[d].Order &&
        !tensor::MapLines(
            spline, d, lineKind,
            [NewOrder](const CagdCrvStruct *Line) { return CagdCrvDegreeRaiseN(Line, NewOrder); },
            spline, VornTrivFatalError))
        return nullptr;
    return SplineToTV(spline, TVBasis(TV));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Raises by one through TrivTVDegreeRaiseN. The checks come first because the orders are read from
// TV directly; orders 3, 4, 2 raised in v ask for order 5.
TrivTVStruct *TrivTVDegreeRaise(const TrivTVStruct *TV, CagdSrfDirType Dir)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int d = TVDirIndex(Dir);
    if (d < 0)
        return nullptr;
    const int orders[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    return TrivTVDegreeRaiseN(TV, Dir, orders[d] + 1);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
