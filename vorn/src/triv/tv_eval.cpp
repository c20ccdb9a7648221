// Trivariate evaluation and domain: the basis of each direction is computed
// once per point and contracted with the mesh; nothing is allocated.
#include <cmath>

#include "common/tensor_eval.h"
#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

namespace
{

// Writes the undivided point into Out, weight first for rational types. Out may already hold
// values when the result is false, so callers must look at the result before using it.
bool EvalTV(const TrivTVStruct *TV, const double UVW[3], double *Out)
{
    // Any type that is neither Bezier nor power is sampled as a B-spline.
    const tensor::DirKind kind = TV->GType == TRIV_TVBEZIER_TYPE  ? tensor::DirKind::Bezier
                                 : TV->GType == TRIV_TVPOWER_TYPE ? tensor::DirKind::Power
                                                                  : tensor::DirKind::BSpline;
    tensor::DirSample samples[3];
    for (int d = 0; d < 3; ++d) {
        // A local copy is passed so that the clamp can adjust it; the adjusted value is the one
        // sampled.
        double t = UVW[d];
        if (!ClampTVParam(TV, d, t))
            return false;
        const DirView dir = TVDir(TV, d);
        if (!tensor::SampleDirection(kind, dir.KV, dir.Length, dir.Order, dir.Periodic,
                                     TVStride(TV, d), t, 0, samples[d])) {
            VornTrivFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
            return false;
        }
    }
    const int size = CAGD_PT_SIZE(TV->PType);
    // Slot 0 of Points belongs to the weights, so other types start at slot 1. Out[0] is therefore
    // the weight of a rational point but the first coordinate of a polynomial one.
    double *const *coords = TV->Points + (CAGD_IS_RATIONAL_PT(TV->PType) ? 0 : 1);
    tensor::Contract(coords, size, samples[0], false, samples[1], false, samples[2], false, Out);
    for (int c = 0; c < size; ++c)
        if (!std::isfinite(Out[c])) {
            VornTrivFatalError(CAGD_ERR_OUT_OF_RANGE);
            return false;
        }
    // Callers divide by this weight, so a zero is refused here.
    if (CAGD_IS_RATIONAL_PT(TV->PType) && Out[0] == 0.0) {
        VornTrivFatalError(CAGD_ERR_W_ZERO);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

// Even entries of outs take a minimum and odd ones a maximum, with i / 2 as the direction: entry 3
// is VMax and gets max[1]. Null outputs are skipped.
VornBType TrivTVDomain(const TrivTVStruct *TV, double *UMin, double *UMax, double *VMin,
                       double *VMax, double *WMin, double *WMax)
{
    if (!CheckTVFast(TV))
        return FALSE;
    double min[3], max[3];
    TVDomain(TV, min, max);
    double *const outs[6] = {UMin, UMax, VMin, VMax, WMin, WMax};
    for (int i = 0; i < 6; ++i)
        if (outs[i] != nullptr)
            *outs[i] = i % 2 == 0 ? min[i / 2] : max[i / 2];
    return TRUE;
}

// Buf needs room for CAGD_PT_SIZE values of the point type; CAGD_MAX_PT_SIZE suits them all.
// Rational results are left undivided.
VornBType TrivTVEvalToData(const TrivTVStruct *TV, double u, double v, double w, double *Buf)
try {
    if (Buf == nullptr) {
        VornTrivFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    if (!CheckTVFast(TV))
        return FALSE;
    const double uvw[3] = {u, v, w};
    return EvalTV(TV, uvw, Buf) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double *TrivTVEval(const TrivTVStruct *TV, double u, double v, double w)
try {
    // One buffer per thread, overwritten by the next call on that thread. A caller comparing two
    // points must copy the first before evaluating the second, and must not free the result.
    thread_local double point[CAGD_MAX_PT_SIZE];
    return TrivTVEvalToData(TV, u, v, w, point) ? point : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
