// Knot insertion and refinement of trivariates, one direction at a time:
// every line of the mesh along it goes through the curve knot-insertion kernel.
#include <vector>

#include "common/tensor_eval.h"
#include "triv.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
namespace tensor = vorn::tensor;

extern "C" {

// Works on a spline built from TV, which stays as it was. With Replace, Knots becomes the whole
// knot vector of Dir and the control points are kept, so the shape may change; otherwise Knots are
// inserted among the existing ones.
TrivTVStruct *TrivTVRefineAtParams(const TrivTVStruct *TV, CagdSrfDirType Dir, VornBType Replace,
                                   const double *Knots, int n)
try {
    if (!CheckTV(TV))
        return nullptr;
    const int d = TVDirIndex(Dir);
    if (d < 0)
        return nullptr;
    if (n < 0 || (n > 0 && Knots == nullptr)) {
        VornTrivFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
        return nullptr;
    }
    tensor::Spline spline;
    if (!TVToSpline(TV, spline))
        return nullptr;
    tensor::Direction &dir = spline.Dir[d];
    if (Replace) {
        // The mesh isn't resized here, so the count must match exactly: an open direction of 5
        // points and order 3 needs 8 knots.
        if (n != static_cast<int>(dir.KV.size())) {
            VornTrivFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
            return nullptr;
        }
        dir.KV.assign(Knots, Knots + n);
        if (!tensor::CheckDirection(VornTrivFatalError, true, dir.Length, dir.Order, dir.Periodic,
                                    dir.KV.data(), true))
            return nullptr;
        return SplineToTV(spline, tensor::Basis::BSpline);
    }
    tensor::Unwrap(spline, d);
    // ClampTVParam adjusts its argument in place, hence a copy of the caller's const array; n = 0
    // with null Knots gives an empty one.
    std::vector<double> clamped(Knots, Knots + n);
    for (double &t : clamped)
        if (!ClampTVParam(TV, d, t))
            return nullptr;
    const std::vector<double> knots = tensor::PrepareInsertion(spline.Dir[d], clamped.data(), n);
    // With nothing to insert, the spline is still converted and returned as a B-spline.
    if (!knots.empty())
        tensor::InsertKnots(spline, d, knots.data(), static_cast<int>(knots.size()), spline);
    return SplineToTV(spline, tensor::Basis::BSpline);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
