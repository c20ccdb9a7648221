// Scalar Bezier patches over the unit box [0, 1]^Dim: the working form of the
// zero solver. A patch is an array of prod(Orders) coefficients, direction 0
// fastest. Nothing here allocates.
#ifndef VORN_MVAR_ZEROS_PATCH_H
#define VORN_MVAR_ZEROS_PATCH_H

#include "mvar/mv_util.h"

namespace vorn::mvar::patch {

int Size(int Dim, const int *Orders);

// de Casteljau along Dir at t: Left gets [0, t], Right [t, 1] (either may be
// null; In may equal Right).
void Split(const double *In, int Dim, const int *Orders, int Dir, double t, double *Left,
           double *Right);

// The piece over [a, b] along Dir (a < b, b > 0; outside [0, 1] the
// polynomial is continued), mapped back to [0, 1].
// Out must not overlap In.
void Region(const double *In, int Dim, const int *Orders, int Dir, double a, double b, double *Out);

// Smallest and largest coefficient: bounds of the patch over the box.
void Bounds(const double *In, int Dim, const int *Orders, double &Min, double &Max);

// Bounds of the partial derivative along Dir over the box (of the local
// parameter; zero for order 1).
void DerivBounds(const double *In, int Dim, const int *Orders, int Dir, double &Min, double &Max);

// Value and gradient (local parameters; Grad may be null) at Y in [0, 1]^Dim.
double Eval(const double *In, int Dim, const int *Orders, const double *Y, double *Grad);

// The interval [A, B] of Dir outside which the patch cannot vanish: where the
// convex hull of the control points, projected on (t, value) along Dir,
// meets value 0. False when it does not meet it (no zero in the box).
// Values within Tol of zero count as zero (rounding of the coefficients must
// not lose a zero on a box's edge).
bool HullInterval(const double *In, int Dim, const int *Orders, int Dir, double Tol, double &A,
                  double &B);

// The same for f >= 0 (Sign 1) or f <= 0 (Sign -1): the interval outside
// which the constraint fails everywhere; false when it fails in the whole box.
bool HullIntervalSign(const double *In, int Dim, const int *Orders, int Dir, int Sign, double Tol,
                      double &A, double &B);

// A clip window [A, B] of local parameters made safe to restrict a box to:
// widened by Margin against rounding and kept at least MinWidth wide (about
// its middle, so that the patches stay well defined), within [0, 1]. False
// when it is empty.
bool SafeClipWindow(double &A, double &B, double Margin, double MinWidth);

} // namespace vorn::mvar::patch

#endif
