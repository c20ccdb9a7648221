// What the intersection, contact and distance functions share: curves and
// surfaces placed in a common parameter space as multivariates, the
// equations that make two of them meet, and conversions of the solver's
// answers.
#ifndef VORN_MVAR_INTER_COMMON_H
#define VORN_MVAR_INTER_COMMON_H

#include <functional>
#include <initializer_list>
#include <vector>

#include "mvar/mv_util.h"
#include "mvar/zeros.h"

namespace vorn::mvar::inter {

// A curve or surface as a multivariate of Dim directions, its own
// directions at Start (and Start + 1). Null (reported) on failure.
MVPtr CrvToMV(const CagdCrvStruct *Crv, int Dim, int Start);
MVPtr SrfToMV(const CagdSrfStruct *Srf, int Dim, int Start);

// Placed freeforms share the parameter space: a direction that one of them
// spans is constant in the others, whose (order 1) knots are set to its
// domain here, so that all of them can be combined. Null entries are skipped.
void AlignDomains(std::initializer_list<MVPtr *> MVs);

// Scalar multivariates of a vector one: Numerators[c - 1] the homogeneous
// coordinate c (1 .. Count), and the weight (null when polynomial).
struct Coords {
    std::vector<MVPtr> X;
    MVPtr W;
};
bool SplitCoords(const MvarMVStruct *MV, int Count, Coords &Out);

// A - B coordinate by coordinate for coordinates 1 .. Count (missing ones
// are 0), each cleared of denominators: x_A w_B - x_B w_A.
bool DiffEquations(const MvarMVStruct *A, const MvarMVStruct *B, int Count, std::vector<MVPtr> &Out);

// The scalar (A - B) . V, denominators cleared (V a fixed vector of Count
// entries).
MVPtr DiffDotVector(const MvarMVStruct *A, const MvarMVStruct *B, const double *V, int Count);

// The Euclidean difference A - B (rational when either is) and the
// derivative of M along Dir.
MVPtr Difference(const MvarMVStruct *A, const MvarMVStruct *B);
MVPtr Derivative(const MvarMVStruct *M, int Dir);

// Scalar numerator of (A . B) where both are vector multivariates (the dot
// product's denominator, a product of weights, is positive and dropped).
MVPtr DotNumerator(const MvarMVStruct *A, const MvarMVStruct *B);

// The constant vector V (Count coordinates, E type) over the domain of Shape.
MVPtr ConstantMV(const MvarMVStruct *Shape, const double *V, int Count);

// A system of the zero solver with the current settings and tolerances.
zeros::System NewSystem(double SubdivTol, double NumericTol);
bool AddAll(zeros::System &S, const std::vector<MVPtr> &MVs, zeros::Kind K = zeros::Kind::Equal);

// Number of Euclidean coordinates of a point type (at most 3 are compared
// where the functions say so).
inline int NumCoords(CagdPointType PType)
{
    return CAGD_NUM_OF_PT_COORD(PType);
}

// Domain of a curve or surface (reports on failure).
bool CrvDomain(const CagdCrvStruct *Crv, double &TMin, double &TMax);
bool SrfDomain(const CagdSrfStruct *Srf, double *UV); // UMin, UMax, VMin, VMax

// Euclidean point (three coordinates, missing ones 0) of a curve or surface.
bool CrvPoint(const CagdCrvStruct *Crv, double t, double *P);
bool SrfPoint(const CagdSrfStruct *Srf, double u, double v, double *P);

// A curve's Bezier pieces with the parameter interval each covers in the
// curve (a Bezier or power curve is one piece over [0, 1]).
struct CrvPiece {
    CrvPtr Crv;
    double T0 = 0.0, T1 = 1.0;
};
bool BezierPieces(const CagdCrvStruct *Crv, std::vector<CrvPiece> &Out);

// Points of a solve, their coordinate d mapped from [0, 1] to [A, B].
void MapParam(std::vector<zeros::Point> &Pts, int d, double A, double B);

// Solutions closer than Tol (in every coordinate) merged, sorted.
void MergePoints(std::vector<zeros::Point> &Pts, double Tol);

// Solutions that give the same Euclidean point (within Tol, relative to the
// point's size) while one of
// them lies on the boundary of its domain are one (a closed curve's two ends,
// a surface's seam or pole): the first in sorted order stays. Position fills
// the point's three coordinates; OnBoundary tells a boundary solution.
void MergeBoundaryTwins(std::vector<zeros::Point> &Pts,
                        const std::function<bool(const zeros::Point &, double *)> &Position,
                        const std::function<bool(const zeros::Point &)> &OnBoundary, double Tol);
// Whether a parameter lies near either end of [A, B] (within a relative
// 1e-5: a tangential solution is only that precise).
inline bool AtEnd(double T, double A, double B)
{
    const double tol = 1e-5 * (B - A);
    return T - A <= tol || B - T <= tol;
}

// Boxes of the control points (Euclidean, three coordinates; they hold the
// freeform) and whether two such boxes are apart.
void CtlBox(double *const *Points, CagdPointType PType, int Count, double *Lo, double *Hi);
void CrvBox(const CagdCrvStruct *Crv, double *Lo, double *Hi);
void SrfBox(const CagdSrfStruct *Srf, double *Lo, double *Hi);
bool BoxesApart(const double *LoA, const double *HiA, const double *LoB, const double *HiB);

// A curve that is a single point (all its control points equal): true and
// the point.
bool PointCurve(const CagdCrvStruct *Crv, double *Pt);

// N / (t - s) for a scalar grid N of two directions and one cell over [0,
// 1]^2 that vanishes on t = s (the exact quotient, by least squares on the
// Bernstein coefficients). False when N is of order below 2 in a direction.
bool DivideByDiagonal(const Grid &N, Grid &Q);

// The Bezier patches of a surface with the parameter box each covers.
struct SrfPatch {
    SrfPtr Srf;
    double U0 = 0.0, U1 = 1.0, V0 = 0.0, V1 = 1.0;
};
bool SrfPatches(const CagdSrfStruct *Srf, std::vector<SrfPatch> &Out);

// The two halves of a patch, cut across its longer parameter side. False
// (reported) on failure.
bool HalvePatch(const SrfPatch &P, SrfPatch &A, SrfPatch &B);

// The cone of a patch's normals (of the control vectors of S_u x S_v): the
// unit Axis of their mean and the largest Angle from it. False where a
// control normal vanishes (a pole).
bool NormalCone(const CagdSrfStruct *Patch, double *Axis, double &Angle);

// Parameters as a chain of points (Pt[0] the parameter), in order.
CagdPtStruct *ParamsToPts(const std::vector<double> &Params);

// Whether the curve closes (its ends meet within 1e-12).
bool IsClosed(const CagdCrvStruct *Crv);

// The scalar s - t over [0, 1]^2 (t the first direction): with
// MVAR_CNSTRNT_POSITIVE it keeps t <= s.
MVPtr OrderedPairs();

// Tolerances from the callers' arguments: a usable subdivision tolerance
// and numeric tolerance.
double SubdivTolOf(double Tol);
double NumericTolOf(double Tol);

} // namespace vorn::mvar::inter

#endif
