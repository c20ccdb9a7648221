// Bezier trivariates as B-splines.
#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

extern "C" {

TrivTVStruct *TrivCnvrtBzr2BspTV(const TrivTVStruct *TV)
try {
    if (!CheckTV(TV))
        return nullptr;
    if (TV->GType != TRIV_TVBEZIER_TYPE) {
        VornTrivFatalError(CAGD_ERR_BZR_SRF_EXPECT);
        return nullptr;
    }
    tensor::Spline spline;
    if (!TVToSpline(TV, spline))
        return nullptr;
    TrivTVStruct *bsp = SplineToTV(spline, tensor::Basis::BSpline);
    if (bsp != nullptr)
        bsp->Attr = AttrCopyAttributes(TV->Attr);
    return bsp;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
