// Nearest points by branch and bound over Bezier pieces: a box of pieces
// goes when a lower bound of its distance (the control points' bounding
// boxes apart, or their separation along the line between their centres)
// reaches the best distance found so far; the best distance comes from
// points of the pieces (their end control points) and from bound-constrained
// Newton steps on the squared distance, so that minima on a boundary, a
// corner or inside are all polished to full precision. A box is cut until
// its lower bound is within a hair of the best, so the answer is the global
// minimum to that hair, whatever the number of local minima. For a point
// and a surface the search starts from Newton steps at the control point
// nearest to the point, a patch is bounded by its control box until it is
// reached, and boxes are also bounded along the line from the best point to
// the query point, which ends the cutting around a minimum where the
// surface bends away from the point.
#ifndef VORN_MVAR_DIST_NEAREST_H
#define VORN_MVAR_DIST_NEAREST_H

#include "cagd.h"

namespace vorn::mvar::dist {

// The nearest pair of points of two curves (Euclidean, up to three
// coordinates): their parameters and distance. False when a curve cannot
// be cut into Bezier pieces.
bool NearestCrvCrv(const CagdCrvStruct *A, const CagdCrvStruct *B, double &T, double &S, double &Dist);

// The nearest point of a surface to P (three coordinates).
struct SrfNearest; // the surface's patches, kept between queries
SrfNearest *NewSrfNearest(const CagdSrfStruct *Srf);
void FreeSrfNearest(SrfNearest *N);
bool NearestSrfPoint(const SrfNearest &N, const double *P, double *UV, double &Dist);

} // namespace vorn::mvar::dist

#endif
