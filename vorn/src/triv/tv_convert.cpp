// Bezier trivariates as B-splines, and B-splines cut into Bezier pieces.
#include <vector>

#include "triv.h"
#include "triv_extra.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

extern "C" {

// The mesh passes through a tensor::Spline and comes back tagged with the BSpline basis. Any type
// other than Bezier is reported and gives null. Attributes are put on the result in a separate
// last step, which a failed conversion skips.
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

// A Bezier input is returned as a copy, so the caller gets a new object to own in that case too.
TrivTVStruct *TrivCnvrtBsp2BzrTV(const TrivTVStruct *TV)
try {
    if (!CheckTV(TV))
        return nullptr;
    if (TV->GType == TRIV_TVBEZIER_TYPE)
        return TrivTVCopy(TV);
    if (TV->GType != TRIV_TVBSPLINE_TYPE) {
        VornTrivFatalError(CAGD_ERR_BSP_SRF_EXPECT);
        return nullptr;
    }
    tensor::Spline spline;
    if (!TVToSpline(TV, spline))
        return nullptr;
    std::vector<double> breaks[3];
    // A direction is made open before its domain breaks are read, because those breaks are the
    // parameters at which ToPatches cuts this same spline.
    for (int d = 0; d < 3; ++d) {
        if (!tensor::MakeOpen(spline, d))
            return nullptr;
        breaks[d] = tensor::DomainBreaks(spline.Dir[d]);
    }
    std::vector<tensor::Spline> patches;
    if (!tensor::ToPatches(spline, breaks, patches)) {
        VornTrivFatalError(CAGD_ERR_INVALID_KV);
        return nullptr;
    }
    // Chained in mesh order: u fastest, then v, then w.
    TVPtr head;
    // The head pointer owns the chain until it is released at the end; tail just marks the last
    // link, so appending a patch needs no walk along the list.
    TrivTVStruct *tail = nullptr;
    for (const tensor::Spline &patch : patches) {
        TrivTVStruct *bzr = SplineToTV(patch, tensor::Basis::Bezier);
        if (bzr == nullptr)
            return nullptr;
        if (tail == nullptr)
            head.reset(bzr);
        else
            tail->Pnext = bzr;
        tail = bzr;
    }
    return head.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
