// Partial derivative surfaces: exact for polynomial and rational surfaces.
#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

extern "C" {

// Builds the surface of one partial derivative as a new surface, leaving the source unchanged.
// Both entry points check the input, turn the direction into an index, differentiate a working
// spline and pack the result in the source's basis. They differ only in the tensor routine called.
CagdSrfStruct *CagdSrfDerive(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    // A negative index means the direction was not accepted, so nothing is unpacked.
    const int d = SrfDirIndex(Dir);
    if (d < 0)
        return nullptr;
    tensor::Spline spline, derived;
    if (!SrfToSpline(Srf, spline) || !tensor::Derive(spline, d, derived, VornCagdFatalError))
        return nullptr;
    return SplineToSrf(derived, SrfBasis(Srf));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfDeriveScalar(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int d = SrfDirIndex(Dir);
    if (d < 0)
        return nullptr;
    tensor::Spline spline, derived;
    // The error handler is passed down so that the tensor code can report a failure itself.
    if (!SrfToSpline(Srf, spline) || !tensor::DeriveScalar(spline, d, derived, VornCagdFatalError))
        return nullptr;
    return SplineToSrf(derived, SrfBasis(Srf));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
