// Lower-dimensional splines placed in higher-dimensional ones, for
// transfinite (Boolean-sum) constructions: a curve or surface becomes a
// surface or trivariate constant across the directions it lacks, and the
// linear blending functions (1 - t) and t become scalar splines, so that the
// exact algebra (tensor_algebra.h) forms sums of products of them.
#ifndef VORN_COMMON_TENSOR_LIFT_H
#define VORN_COMMON_TENSOR_LIFT_H

#include "common/tensor_spline.h"

namespace vorn::tensor
{

// S (S.Dims directions) as a spline of Dims directions: direction i of S
// becomes direction Map[i]; the others are constant (order 1, one point,
// domain [0, 1]).
Spline Lift(const Spline &S, int Dims, const int *Map);

// The scalar (E1) spline of Dims directions that is (1 - t) (Rising false)
// or t (Rising true) along direction d over [0, 1], constant elsewhere.
Spline LinearBlend(int Dims, int d, bool Rising);

// A constant point (Dim Euclidean coordinates) as a spline of Dims
// directions of order 1.
Spline Constant(int Dims, int Dim, const double *Pt);

// The boundary of the open direction d of S at its start or end (AtMax): a
// spline of one direction fewer (the remaining directions in order).
Spline Boundary(const Spline &S, int d, bool AtMax);

// S in point type PType (coordinates padded with zeros or dropped, weights
// 1 when S is polynomial, divided out when PType is).
void Coerce(Spline &S, CagdPointType PType);

// The Euclidean point (the first Dim coordinates, missing ones 0) of S at
// the parameters Params (one per direction, inside the domain).
bool EvalEuclid(const Spline &S, const double *Params, int Dim, double *Out);

// Every direction of S mapped affinely onto [0, 1] (open ends first);
// false when a direction cannot be opened.
bool NormalizeDomain(Spline &S);

} // namespace vorn::tensor

#endif
