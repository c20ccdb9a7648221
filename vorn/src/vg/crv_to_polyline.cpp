// Curves to polylines: CagdCrv2Polyline and the control polygon CagdCrv2CtrlPoly.
#include <cmath>

#include "vg.h"
#include "vg/crv_sampling.h"
#include "vg/poly_build.h"
#include "common/exception_guard.h"

namespace vorn::vg {

// Each test clears the way for the next: a null record stops before its fields are read, and the
// point type is checked before it sets how many coordinate arrays to look at. The first failure is
// reported and ends the check, so a bad curve raises one error here.
bool CurveUsable(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    if (!CAGD_IS_VALID_PT_TYPE(Crv->PType) || Crv->Length < 1 || Crv->Order < 1 ||
        Crv->Order > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_WRONG_CRV);
        return false;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    // Slot 0 holds the weights, so it is required of rational types only; a non-rational curve may
    // leave it null and is checked from slot 1.
    for (int c = rational ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(Crv->PType); ++c)
        if (Crv->Points[c] == nullptr) {
            VornCagdFatalError(CAGD_ERR_WRONG_CRV);
            return false;
        }
    if (CAGD_IS_BSPLINE_CRV(Crv) && Crv->KnotVector == nullptr) {
        VornCagdFatalError(CAGD_ERR_INVALID_KV);
        return false;
    }
    return true;
}

// Does no checking of its own, so the curve must have passed CurveUsable. Only a knot greater than
// the last one kept is added, which folds repeated knots into one break and keeps the result
// strictly increasing.
std::vector<double> CurveBreaks(const CagdCrvStruct *Crv)
{
    std::vector<double> breaks;
    if (!CAGD_IS_BSPLINE_CRV(Crv)) {
        breaks = {0.0, 1.0};
        return breaks;
    }
    // With Order 4, Length 5 and knots 0 0 0 0 0.5 1 1 1 1, i runs from 3 to 5 and gives 0, 0.5,
    // 1. A periodic curve has Order - 1 further spans, so there last would be 8.
    const int last = Crv->Length + (Crv->Periodic ? Crv->Order - 1 : 0);
    for (int i = Crv->Order - 1; i <= last; ++i) {
        const double t = Crv->KnotVector[i];
        if (breaks.empty() || t > breaks.back())
            breaks.push_back(t);
    }
    return breaks;
}

bool SampleCurve(const CagdCrvStruct *Crv, double SamplesOrTol, bool Optimal,
                 std::vector<ParamPoint> &Out)
{
    Out.clear();
    if (!CurveUsable(Crv))
        return false;
    const std::vector<double> breaks = CurveBreaks(Crv);
    // A domain whose knots are all equal yields one break and has no span to sample.
    if (breaks.size() < 2) {
        VornCagdFatalError(CAGD_ERR_INVALID_KV);
        return false;
    }
    bool ok = true;
    // A failed evaluation cannot stop the sampler, so it is remembered in ok and the point zeroed
    // to keep the numbers defined. Out may then be filled although the result is false.
    const auto eval = [&](double t, double P[3]) {
        if (!CagdCrvEvalToE3(Crv, t, P)) {
            ok = false;
            P[0] = P[1] = P[2] = 0.0;
        }
    };
    std::vector<double> params;
    if (Crv->Order <= 2)
        params = breaks; // linear spans are exact as they are
    else if (!Optimal)
        params = UniformParams(breaks, static_cast<int>(std::lround(SamplesOrTol)));
    // An empty list selects adaptive sampling. Linear curves never get there, since breaks holds
    // at least two values.
    if (!params.empty()) {
        Out.reserve(params.size());
        for (double t : params) {
            ParamPoint p;
            p.T = t;
            eval(t, p.P);
            Out.push_back(p);
        }
    }
    else {
        AdaptiveSamples(eval, breaks, SamplesOrTol, AdaptiveStartPieces(Crv->Order), Out);
    }
    return ok;
}

} // namespace vorn::vg

extern "C" {

VPPolygonStruct *CagdCrv2Polyline(const CagdCrvStruct *Crv, double SamplesOrTol, VornBType Optimal)
try {
    // Written as a negated test so that a NaN tolerance is refused too.
    if (Optimal && !(SamplesOrTol > 0.0)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // The sample buffer is kept from call to call (a large polyline's would
    // otherwise be mapped and unmapped from the system each time); taken out
    // while in use, so that a call made from an error handler gets its own.
    thread_local std::vector<vorn::vg::ParamPoint> kept;
    std::vector<vorn::vg::ParamPoint> pts;
    pts.swap(kept);
    const bool sampled = vorn::vg::SampleCurve(Crv, SamplesOrTol, Optimal != FALSE, pts);
    vorn::vg::PolyList out;
    if (sampled)
        out.AppendPolyline(pts);
    constexpr size_t kKeptSamples = 1 << 20;
    // Buffers above 1048576 samples are not kept, so one huge curve does not hold its memory for
    // the life of the thread.
    if (pts.capacity() <= kKeptSamples)
        kept.swap(pts);
    return sampled ? out.Release() : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *CagdCrv2CtrlPoly(const CagdCrvStruct *Crv)
try {
    if (!vorn::vg::CurveUsable(Crv))
        return nullptr;
    std::vector<double> xyz;
    for (int i = 0; i < Crv->Length; ++i) {
        double p[3];
        CagdCoerceToE3(p, Crv->Points, i, Crv->PType);
        xyz.insert(xyz.end(), p, p + 3);
    }
    if (Crv->Periodic) // the polygon closes over the repeated points
        xyz.insert(xyz.end(), xyz.begin(), xyz.begin() + 3);
    vorn::vg::PolyList out;
    if (Crv->Length == 1)
        xyz.insert(xyz.end(), xyz.begin(), xyz.begin() + 3);
    out.AppendPolyline(xyz.data(), static_cast<int>(xyz.size() / 3));
    return out.Release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
