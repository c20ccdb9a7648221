// B-spline and Bezier basis kernels shared by curves and surfaces.
//
// Everything here works on plain arrays and allocates nothing: callers pass the
// output arrays. Control points are given as "lines": NumCoords coordinate
// arrays, coordinate c of point i at Coords[c][i * Stride]. A curve passes its
// Points arrays with Stride 1; a surface passes, for one row, pointers to the
// row start with Stride 1, or, for one column, pointers to the column start
// with Stride ULength. Rational points are homogeneous, so every routine here
// treats the weight as one more coordinate.
//
// Notation: Order k, Len n control points, knots KV[0 .. n + k - 1]. The
// domain is [KV[k - 1], KV[n]] (for a periodic curve pass n = Length + k - 1).
#ifndef VORN_COMMON_BSP_BASIS_H
#define VORN_COMMON_BSP_BASIS_H

#include "cagd.h"

namespace vorn::bsp {

constexpr int kMaxOrder = CAGD_MAX_ORDER;

// Index s in [k - 1, n - 1] of the knot interval with KV[s] <= t < KV[s + 1],
// by binary search. Parameters at or beyond the domain end give the last
// non-empty interval (n - 1 unless the end knots repeat inside); parameters
// before the domain give k - 1.
int FindSpan(const double *KV, int Len, int Order, double t);

// The k basis functions not zero on span s at t (Cox-de Boor):
// Basis[j] = N_{s - k + 1 + j}(t). Empty knot intervals contribute 0.
void BasisFuncs(const double *KV, int Order, int Span, double t, double *Basis);

// Values and derivatives 0..NumDerivs (NumDerivs < k gives all non-zero ones)
// of the same k functions: Derivs[d * k + j] = d-th derivative of
// N_{s - k + 1 + j}(t). Derivs holds (NumDerivs + 1) * k doubles.
void BasisFuncDerivs(const double *KV, int Order, int Span, double t, int NumDerivs,
                     double *Derivs);

// Bernstein polynomials of degree k - 1 at t: Basis[0 .. k - 1].
void BernsteinBasis(int Order, double t, double *Basis);

// Inserts the sorted knots NewKnots[0 .. NumNew - 1], each inside the domain,
// into the spline (KV, Len, Order) whose points are the line In/InStride, and
// writes the Len + NumNew points to the line Out/OutStride (Out must not
// overlap In) and, when NewKV is not null, the Len + NumNew + Order knots.
// The curve is unchanged over the domain. The caller keeps multiplicities at
// most Order.
void InsertKnots(const double *KV, int Len, int Order, const double *NewKnots, int NumNew,
                 const double *const *In, int InStride, double *const *Out, int OutStride,
                 int NumCoords, double *NewKV);

// de Casteljau subdivision of the Bezier points In (k of them) at t in [0, 1]:
// Left gets the points over [0, t], Right those over [t, 1]. Either output may
// be null; In may equal Right (in place).
void BezierSplit(const double *const *In, int InStride, int Order, int NumCoords, double t,
                 double *const *Left, double *const *Right, int OutStride);

} // namespace vorn::bsp

#endif
