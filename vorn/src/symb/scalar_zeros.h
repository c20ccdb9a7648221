// Zeros of scalar polynomial splines: Bezier subdivision with the convex-hull
// test, Descartes' rule of signs on the Bernstein coefficients to recognise a
// single root, then a safeguarded secant-bisection to full precision.
#ifndef VORN_SYMB_SCALAR_ZEROS_H
#define VORN_SYMB_SCALAR_ZEROS_H

#include <vector>

#include "common/tensor_spline.h"
#include "cagd.h"

namespace vorn::symb
{

// The sorted parameters where coordinate Coord (a stored index) of the
// one-direction spline S is zero. Intervals are subdivided down to width
// SubdivTol (relative to the domain); a tangential zero is found where the
// function's magnitude is least. A piece that vanishes identically
// contributes its start. Zeros closer than SubdivTol merge.
std::vector<double> ScalarZeros(const tensor::Spline &S, int Coord, double SubdivTol);

// The one-coordinate spline holding stored coordinate Coord of S (E1).
tensor::Spline ExtractCoord(const tensor::Spline &S, int Coord);

// The numerator of the derivative of coordinate j (1-based, Euclidean) of S
// as a scalar spline: X'_j for polynomial S, X'_j w - X_j w' for rational.
bool CoordDerivNumerator(const tensor::Spline &S, int j, tensor::Spline &Out);

// Params as a chain of points (the parameter in Pt[0]); with SkipEnds those
// within 1e-10 of the domain's length of T0 or T1 are left out.
CagdPtStruct *ZerosAsPts(const std::vector<double> &Params, double T0, double T1, bool SkipEnds);

} // namespace vorn::symb

#endif
