// Internal helpers shared by the curve-mathematics files: input checks that
// report through the CAGD handler, domain and parameter handling, ownership of
// intermediate curves, and the conversions most operations start with.
#ifndef VORN_CAGD_CRV_UTIL_H
#define VORN_CAGD_CRV_UTIL_H

#include <memory>

#include "cagd.h"
#include "common/knot_vectors.h"

namespace vorn::cagd {

// Frees a whole chain of curves.
struct CrvListDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvListDeleter>;

// Index of the first stored coordinate: the weight of a rational type, else x.
inline int FirstCoord(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
}

// The stored coordinate arrays (weight first when rational), CAGD_PT_SIZE of them.
inline double *const *StoredCoords(const CagdCrvStruct *Crv)
{
    return Crv->Points + FirstCoord(Crv->PType);
}

// Number of control points the evaluation runs over: a periodic curve repeats
// its first Order - 1 points.
inline int EvalLength(const CagdCrvStruct *Crv)
{
    return Crv->Length + (Crv->Periodic ? Crv->Order - 1 : 0);
}

// Checks what every operation relies on: a known geometry and point type, an
// order within 1..CAGD_MAX_ORDER, enough points, allocated arrays and, for a
// B-spline, non-decreasing knots with a non-empty domain. Reports the first
// problem and returns false.
bool CheckCrv(const CagdCrvStruct *Crv);

// The same checks without the O(length) knot scan (for evaluation, which
// checks the knots it uses).
bool CheckCrvFast(const CagdCrvStruct *Crv);

// Domain of a checked curve.
void CrvDomain(const CagdCrvStruct *Crv, double &TMin, double &TMax);

// Tolerance for comparing parameters near a and b (common/knot_vectors.h),
// for the files that work in this namespace.
using vorn::ParamTol;

// Clamps t into [TMin, TMax] when it lies within ParamTol of it; reports
// CAGD_ERR_T_NOT_IN_CRV (NaN included) and returns false otherwise.
bool ClampParam(double &t, double TMin, double TMax);

// A new B-spline of Len points (non-periodic), knots uninitialised.
CagdCrvStruct *NewBsp(int Len, int Order, CagdPointType PType);

// Copies point Src of Crv into point Dst of the curve Out (same point type).
void CopyPoint(const CagdCrvStruct *Crv, int Src, CagdCrvStruct *Out, int Dst);

// Any checked curve as a non-periodic B-spline with the same parameters
// (Bezier and power over [0, 1], periodic ones floating). New curve or null.
CagdCrvStruct *ToFloatBsp(const CagdCrvStruct *Crv);

// Any checked curve as an open-end B-spline over the same domain.
CagdCrvStruct *ToOpenBsp(const CagdCrvStruct *Crv);

// Joins a chain of Bezier pieces of one order and point type into one open
// B-spline whose piece i spans [Breaks[i], Breaks[i + 1]]. At a joint j
// (between pieces j - 1 and j, 1 <= j < count) the knot gets multiplicity
// Order - 1 and the pieces share one point (they must meet), or multiplicity
// Order and both points stay when Discont is given and Discont[j] is true.
CagdCrvStruct *BzrPiecesToBsp(const CagdCrvStruct *Pieces, const double *Breaks,
                              const bool *Discont = nullptr);

// The Bezier pieces (a chain) of an open B-spline over the intervals of the
// sorted Breaks[0 .. NumBreaks - 1], which run from the domain start to its end
// and include every break of the curve.
CagdCrvStruct *BspToBzrPieces(const CagdCrvStruct *Crv, const double *Breaks, int NumBreaks);

// Distinct knot values inside the domain of an open/floating B-spline, the ends
// included: Breaks[0] = TMin ... Breaks[Count - 1] = TMax. Returns the count;
// Breaks must hold Length + 1 values.
int DomainBreaks(const CagdCrvStruct *Crv, double *Breaks);

// Evaluation of a curve checked by CheckCrvFast (the parameter is checked and
// clamped here). Out receives the stored coordinates, homogeneous.
bool EvalCrv(const CagdCrvStruct *Crv, double t, double *Out);

// Derivatives 0..NumDerivs (at most kMaxEvalDerivs) of the stored coordinates,
// homogeneous: Out[d * CAGD_MAX_PT_SIZE + c].
constexpr int kMaxEvalDerivs = 2;
bool EvalCrvDerivs(const CagdCrvStruct *Crv, double t, int NumDerivs, double *Out);

// Euclidean point and derivatives 0..NumDerivs (at most kMaxEvalDerivs) in
// three dimensions (missing coordinates 0, further ones dropped):
// Out[d][0..2]. Reports a zero weight.
bool EvalCrvEuclidDerivs(const CagdCrvStruct *Crv, double t, int NumDerivs, double Out[][3]);

// t moved onto the knot of a B-spline within ParamTol of it, else t itself.
double SnapToKnot(const CagdCrvStruct *Crv, double t);

// Number of knots of a B-spline exactly equal to t.
int KnotMult(const CagdCrvStruct *Crv, double t);

// A new non-periodic B-spline: Crv with the sorted Knots (inside the domain)
// inserted. Multiplicities are the caller's concern.
CagdCrvStruct *BspInsertSorted(const CagdCrvStruct *Crv, const double *Knots, int n);

// The piece over [t1, t2] (t1 < t2, both in the domain) of a non-periodic
// B-spline, with open ends.
CagdCrvStruct *BspRegion(const CagdCrvStruct *Crv, double t1, double t2);

} // namespace vorn::cagd

#endif
