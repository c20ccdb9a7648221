// Curves sampled into points: the knot breaks of a curve's domain and its
// uniform or tolerance-driven samples (see the fineness rules in vg.h).
#ifndef VORN_VG_CRV_SAMPLING_H
#define VORN_VG_CRV_SAMPLING_H

#include <vector>

#include "cagd.h"
#include "vg/param_sampling.h"

namespace vorn::vg {

// Checks the record (reported through the freeform library's handler).
bool CurveUsable(const CagdCrvStruct *Crv);

// Distinct knot values of the domain, its ends included ([0, 1] for Bezier
// and power curves).
std::vector<double> CurveBreaks(const CagdCrvStruct *Crv);

// The curve's Euclidean points: SamplesOrTol segments (uniform) or to the
// tolerance (optimal). False when the curve cannot be evaluated.
bool SampleCurve(const CagdCrvStruct *Crv, double SamplesOrTol, bool Optimal,
                 std::vector<ParamPoint> &Out);

// Tolerance-driven samples start with this many segments per span.
inline int AdaptiveStartPieces(int Order)
{
    return Order > 3 ? 2 : 1;
}

} // namespace vorn::vg

#endif
