// The turning-point equation of the curve solver, det [J; A]: the tangent's
// component along A up to a factor, as one scalar grid over the system's
// breaks.
#ifndef VORN_MVAR_ZEROS_TURNING_DET_H
#define VORN_MVAR_ZEROS_TURNING_DET_H

#include "mvar/zeros.h"

namespace vorn::mvar::zeros {

// det [J; A] for the n - 1 equalities of S (A has S.Dim entries), built
// straight from the Bezier coefficients of the partial derivatives.
Grid TurningDeterminant(const System &S, const double *A);

} // namespace vorn::mvar::zeros

#endif
