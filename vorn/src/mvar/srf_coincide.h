// Surfaces that coincide over a region: the same surface twice, or two
// patches lying in one plane. There S1(u, v) - S2(s, t) = 0 holds on a
// two-dimensional set, which no subdivision isolates: the surface-surface
// intersection asks this first and reports it instead of subdividing to its
// bounds.
#ifndef VORN_MVAR_SRF_COINCIDE_H
#define VORN_MVAR_SRF_COINCIDE_H

#include "cagd.h"

namespace vorn::mvar::inter {

// True when S1 and S2 have the same form, orders, knots and control points,
// or when both control meshes lie in one plane (so both surfaces do) and
// their boxes meet; Tol is relative to the meshes' size. Unsure cases
// (weights not positive, a mesh collapsed to a line) give false.
bool SrfsCoincide(const CagdSrfStruct *S1, const CagdSrfStruct *S2, double Tol = 1e-10);

// The warning given when they do; Caller names the function.
void ReportCoincidentSrfs(const char *Caller);

} // namespace vorn::mvar::inter

#endif
