// What surfaces and trivariates share at their entry points: the checks of a
// record's directions, points and parameters, and evaluation of a
// tensor-product mesh from the basis functions of each direction. Nothing here
// allocates.
#ifndef VORN_COMMON_TENSOR_EVAL_H
#define VORN_COMMON_TENSOR_EVAL_H

#include "cagd.h"

namespace vorn::tensor
{

using CheckReport = void (*)(int ErrCode);

// One direction of a record: order within 1..CAGD_MAX_ORDER, enough points (a
// Bezier or power direction has Length == Order, a periodic one at least 2)
// and, for a B-spline, knots present with a non-empty, NaN-free domain. With
// ScanKnots every knot is checked to be non-decreasing (evaluation checks only
// the knots it reads).
bool CheckDirection(CheckReport Report, bool BSpline, int Length, int Order, bool Periodic,
                    const double *KV, bool ScanKnots);

// Every stored coordinate array present (else MissingCode). With Scan, every
// value finite (CAGD_ERR_OUT_OF_RANGE) and no weight zero (CAGD_ERR_W_ZERO).
bool CheckPoints(CheckReport Report, int MissingCode, double *const *Points, CagdPointType PType,
                 int NumPoints, bool Scan);

// t in [Min, Max] up to CAGD_PARAM_TOL (relative to the larger of 1 and the
// ends) is clamped into it; anything else (NaN too) reports ErrCode.
bool ClampParam(CheckReport Report, int ErrCode, double &t, double Min, double Max);

// Domain of one record direction: the knots' for a B-spline, else [0, 1].
void DirDomain(bool BSpline, const double *KV, int Length, int Order, bool Periodic, double &Min,
               double &Max);

enum class DirKind { BSpline, Bezier, Power };

// The basis functions of one direction at t (inside the domain), and with
// NumDerivs = 1 their first derivatives: Basis[0 .. Order - 1] the values,
// Basis[Order .. 2 Order - 1] the derivatives. Index[j] receives the mesh
// position (times Stride) of the point function j weighs, a periodic
// direction wrapping around. False when the knots there are not ordered.
struct DirSample {
    int Order = 1;
    int Index[CAGD_MAX_ORDER];
    double Basis[2 * CAGD_MAX_ORDER];
};
bool SampleDirection(DirKind Kind, const double *KV, int Length, int Order, bool Periodic,
                     int Stride, double t, int NumDerivs, DirSample &Out);

// A direction of order 1 with the single function 1 (for surfaces, the
// missing third direction).
void UnitSample(DirSample &Out);

// Sum over the mesh of the products of one basis row per direction:
// Out[c] = sum_{i,j,k} U[i] V[j] W[k] P_c[U.Index[i] + V.Index[j] + W.Index[k]],
// where each row is the values (Deriv false) or the derivatives of its sample.
void Contract(double *const *Coords, int Size, const DirSample &U, bool UDeriv, const DirSample &V,
              bool VDeriv, const DirSample &W, bool WDeriv, double *Out);

} // namespace vorn::tensor

#endif
