// Knot removal in one direction of a tensor-product spline. Removing a knot
// copy is exact when the spline is smooth enough there; otherwise the points
// that replace the affected ones are the least bad of the two one-sided
// solutions, and the reported error bounds how far the spline moved (in the
// stored, homogeneous coordinates).
#ifndef VORN_COMMON_TENSOR_KNOT_REMOVAL_H
#define VORN_COMMON_TENSOR_KNOT_REMOVAL_H

#include "common/tensor_spline.h"

namespace vorn::tensor
{

// Removes one copy of the interior knot value t (a knot of the open,
// non-periodic direction d) when the removal error is at most Tol. Returns
// true and replaces S then; *Err (when given) receives the error either way.
bool RemoveKnotOnce(Spline &S, int d, double t, double Tol, double *Err = nullptr);

// Lowers the multiplicity of interior knot t of direction d to Target (at
// least 0) as far as every removal stays within Tol; returns the multiplicity
// reached.
int ReduceKnot(Spline &S, int d, double t, int Target, double Tol);

// The size of the spline's stored coordinates (largest absolute value, at
// least 1e-300): the scale removal tolerances are relative to.
double CoordScale(const Spline &S);

} // namespace vorn::tensor

#endif
