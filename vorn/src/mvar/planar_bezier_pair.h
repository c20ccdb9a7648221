// Crossings of two polynomial planar Bezier curves by a fixed-size box
// search (no allocation per box): boxes of (t, s) are excluded by the
// control boxes, proved to hold one crossing by the Krawczyk test and then
// solved by Newton's method on the curves. Anything it cannot settle
// (a tangency, a near miss, a curve it does not take) is left to the
// general zero solver.
#ifndef VORN_MVAR_PLANAR_BEZIER_PAIR_H
#define VORN_MVAR_PLANAR_BEZIER_PAIR_H

#include <vector>

#include "cagd.h"
#include "mvar/zeros.h"

namespace vorn::mvar::inter {

// The crossings (t, s), both in [0, 1], of the Bezier curves A and B
// appended to Out. False, with Out unchanged, when the curves are not both
// polynomial planar Bezier curves of a small order or when some box could
// not be settled before the subdivision tolerance: the caller then solves
// the pair in general.
bool SolvePlanarBezierPair(const CagdCrvStruct *A, const CagdCrvStruct *B, double SubdivTol,
                           double NumericTol, std::vector<zeros::Point> &Out);

} // namespace vorn::mvar::inter

#endif
