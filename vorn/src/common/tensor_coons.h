// Transfinite (Coons, Boolean-sum) interpolation over [0, 1]^2 and [0, 1]^3,
// formed exactly in Euclidean space: the sum of the linear blends between
// opposite boundaries less the blends of their shared edges (plus the
// trilinear blend of the corners for volumes). Every input must already be
// open over [0, 1] in each direction (NormalizeDomain). The boundaries
// must meet at their shared edges and corners for the result to reproduce
// them.
#ifndef VORN_COMMON_TENSOR_COONS_H
#define VORN_COMMON_TENSOR_COONS_H

#include "common/tensor_spline.h"

namespace vorn::tensor
{

// (1 - t) A + t B along direction d of a Dims-direction spline, A and B
// lifted into the other directions by Map (A.Dims entries).
bool RuledBlend(const Spline &A, const Spline &B, int Dims, int d, const int *Map, Spline &Out,
                ReportFunc Report);

// The patch with S(u, 0) = V0, S(u, 1) = V1, S(0, v) = U0, S(1, v) = U1.
bool CoonsSurface(const Spline &V0, const Spline &V1, const Spline &U0, const Spline &U1,
                  Spline &Out, ReportFunc Report);

// The volume with the six faces U0, U1 (over (v, w)), V0, V1 (over (u, w))
// and W0, W1 (over (u, v)), in that order.
bool CoonsVolume(const Spline *Faces, Spline &Out, ReportFunc Report);

// The Euclidean point (Dim coordinates, missing ones 0) at the start or end
// of an open one-direction spline.
void EndPoint(const Spline &S, bool AtEnd, int Dim, double *Out);

} // namespace vorn::tensor

#endif
