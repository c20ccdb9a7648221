// Partial derivative trivariates: exact for polynomial and rational ones.
#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

extern "C" {

// The derivative is computed on the tensor form and converted back in the basis of TV, so the
// result can be derived again, as the curvature prelude does for second derivatives. A failure at
// any step gives null.
TrivTVStruct *TrivTVDerive(const TrivTVStruct *TV, CagdSrfDirType Dir)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int d = TVDirIndex(Dir);
    if (d < 0)
        return nullptr;
    tensor::Spline spline, derived;
    if (!TVToSpline(TV, spline) || !tensor::Derive(spline, d, derived, VornTrivFatalError))
        return nullptr;
    return SplineToTV(derived, TVBasis(TV));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
