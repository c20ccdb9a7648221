// B-spline curves fitted to points: interpolation (as many parameters as
// control points) and least squares (more), over any knot vector, periodic
// ones included. Used by the approximated primitive curves and by surfaces
// that interpolate curves.
#ifndef VORN_CAGD_CRV_FIT_H
#define VORN_CAGD_CRV_FIT_H

#include <vector>

#include "cagd.h"

namespace vorn::cagd {

// Targets: Dims coordinates per parameter, Targets[s * Dims + c]. Fills the
// Length control points of a B-spline of Order over KV (Length + Order knots,
// or Length + 2 Order - 1 when periodic) that minimise the squared distances
// at Params, Points[c][i] for c < Dims. False (reported, CAGD_ERR_CRV_FAIL_CMPT)
// when the system is singular: the parameters do not determine the points.
bool FitPoints(const double *KV, int Length, int Order, bool Periodic,
               const std::vector<double> &Params, const std::vector<double> &Targets, int Dims,
               double *const *Points);

// Uniform knots with Multiplicity copies of every break j / Spans: open ends
// (Length = Spans * Multiplicity + Order - Multiplicity points), or periodic
// (Length = Spans * Multiplicity points). Domain [0, 1].
std::vector<double> UniformKnots(int Spans, int Multiplicity, int Order, bool Periodic,
                                 int &Length);

} // namespace vorn::cagd

#endif
