// Conversions of surfaces between Bezier, B-spline and power forms, and
// between the end conditions of B-splines (periodic -> floating -> open).
#include <memory>
#include <vector>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

namespace
{

// The working form of a checked surface of kind Expected (else ErrCode).
bool SplineOfKind(const CagdSrfStruct *Srf, CagdGeomType Expected, int ErrCode, tensor::Spline &Out)
{
    // The kind test below reads through Srf, so this check has to come first.
    if (!CheckSrf(Srf))
        return false;
    // The caller picks the error code, so each conversion reports a wrong kind in its own terms;
    // Out is not written in that case.
    if (Srf->GType != Expected) {
        VornCagdFatalError(ErrCode);
        return false;
    }
    return SrfToSpline(Srf, Out);
}

} // namespace

extern "C" {

// The change of form happens in the last step: the working spline is the same whatever comes out,
// and the basis passed to SplineToSrf decides the kind written.
CagdSrfStruct *CagdCnvrtBzr2BspSrf(const CagdSrfStruct *Srf)
try {
    tensor::Spline spline;
    if (!SplineOfKind(Srf, CAGD_SBEZIER_TYPE, CAGD_ERR_BZR_SRF_EXPECT, spline))
        return nullptr;
    return SplineToSrf(spline, tensor::Basis::BSpline);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdCnvrtPwr2BzrSrf(const CagdSrfStruct *Srf)
try {
    tensor::Spline spline;
    if (!SplineOfKind(Srf, CAGD_SPOWER_TYPE, CAGD_ERR_POWER_NO_SUPPORT, spline))
        return nullptr;
    return SplineToSrf(spline, tensor::Basis::Bezier);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdCnvrtBzr2PwrSrf(const CagdSrfStruct *Srf)
try {
    tensor::Spline spline;
    if (!SplineOfKind(Srf, CAGD_SBEZIER_TYPE, CAGD_ERR_BZR_SRF_EXPECT, spline))
        return nullptr;
    return SplineToSrf(spline, tensor::Basis::Power);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// A Bezier surface gives a copy and a power surface a single patch, while a B-spline gives a list
// of patches linked through Pnext. The caller owns the result.
CagdSrfStruct *CagdCnvrtBsp2BzrSrf(const CagdSrfStruct *Srf)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    if (CAGD_IS_BEZIER_SRF(Srf))
        return CagdSrfCopy(Srf);
    if (CAGD_IS_POWER_SRF(Srf))
        return CagdCnvrtPwr2BzrSrf(Srf);
    tensor::Spline spline;
    if (!SrfToSpline(Srf, spline))
        return nullptr;
    std::vector<double> breaks[2];
    // Each direction is opened before its breaks are read, so the breaks belong to the same spline
    // that ToPatches splits.
    for (int d = 0; d < 2; ++d) {
        if (!tensor::MakeOpen(spline, d))
            return nullptr;
        breaks[d] = tensor::DomainBreaks(spline.Dir[d]);
    }
    std::vector<tensor::Spline> patches;
    if (!tensor::ToPatches(spline, breaks, patches)) {
        VornCagdFatalError(CAGD_ERR_INVALID_KV);
        return nullptr;
    }
    // Chained in mesh order: u fastest.
    SrfPtr head;
    // Head owns the first patch while tail merely points at the last one, so appending needs no
    // walk down the list.
    CagdSrfStruct *tail = nullptr;
    for (const tensor::Spline &patch : patches) {
        CagdSrfStruct *bzr = SplineToSrf(patch, tensor::Basis::Bezier);
        if (bzr == nullptr)
            return nullptr;
        if (tail == nullptr)
            head.reset(bzr);
        else
            tail->Pnext = bzr;
        tail = bzr;
    }
    // Release hands the chain to the caller; without it the smart pointer would free the surface
    // on return.
    return head.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdCnvrtPeriodic2FloatSrf(const CagdSrfStruct *Srf)
try {
    tensor::Spline spline;
    if (!SplineOfKind(Srf, CAGD_SBSPLINE_TYPE, CAGD_ERR_BSP_SRF_EXPECT, spline))
        return nullptr;
    // Both directions are unwrapped without looking at the periodic flags here; the index 0 is u
    // and 1 is v.
    tensor::Unwrap(spline, 0);
    tensor::Unwrap(spline, 1);
    return SplineToSrf(spline, tensor::Basis::BSpline);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// There is no kind test, unlike in the periodic conversion: whatever passes CheckSrf is opened in
// both directions and written as a B-spline.
CagdSrfStruct *CagdCnvrtFloat2OpenSrf(const CagdSrfStruct *Srf)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    tensor::Spline spline;
    if (!SrfToSpline(Srf, spline) || !tensor::MakeOpen(spline, 0) || !tensor::MakeOpen(spline, 1))
        return nullptr;
    return SplineToSrf(spline, tensor::Basis::BSpline);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Another name for CagdCnvrtFloat2OpenSrf, with the same input rules and result.
CagdSrfStruct *CagdCnvrtBsp2OpenSrf(const CagdSrfStruct *Srf)
try {
    return CagdCnvrtFloat2OpenSrf(Srf);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
