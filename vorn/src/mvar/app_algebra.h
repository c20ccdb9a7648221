// What the applications of the solver share: vectors of scalar grids (the
// coordinates of a freeform and of its derivatives, all over one set of
// breaks) with their algebra, and polynomials in one more unknown whose
// coefficients are grids.
#ifndef VORN_MVAR_APP_ALGEBRA_H
#define VORN_MVAR_APP_ALGEBRA_H

#include <functional>
#include <vector>

#include "mvar/mv_grid.h"
#include "mvar/zeros.h"

namespace vorn::mvar::app {

// Three scalar grids: the x, y, z of a polynomial vector field.
struct Vec3 {
    Grid C[3];
};

// The Euclidean coordinates of a polynomial multivariate (missing ones 0)
// over its own breaks and, when Extra is not null, Extra[d] too; false
// (reported) for a rational one or on failure.
bool PolynomialCoords(const MvarMVStruct *MV, Vec3 &Out, const std::vector<double> *Extra = nullptr);

// Freeforms placed side by side in one parameter space (the first's
// directions first), their coordinates over the union of all their breaks.
// Start[i] is the first direction of freeform i. False (reported) when one
// is rational, the directions exceed the solver's, or on failure.
bool PlaceSideBySide(const std::vector<const MvarMVStruct *> &MVs, std::vector<Vec3> &Out,
                     std::vector<int> &Start);
// The same with freeform i's directions starting at Start[i] in a space of
// Dim directions (freeforms may share directions; those then share a domain).
bool PlaceAt(const std::vector<const MvarMVStruct *> &MVs, const std::vector<int> &Start, int Dim,
             std::vector<Vec3> &Out);

// A freeform in homogeneous form: Euclidean point X / W (W is 1 for a
// polynomial one, and Rational false).
struct HomVec3 {
    Vec3 X;
    Grid W;
    bool Rational = false;
};
// PlaceAt for freeforms that may be rational.
bool PlaceHomogeneous(const std::vector<const MvarMVStruct *> &MVs, const std::vector<int> &Start, int Dim,
                      std::vector<HomVec3> &Out);

// The runs of Line's points that Map keeps (Map writes the point to keep;
// false cuts the line there), appended to Out.
void AppendRuns(const zeros::Polyline &Line, const std::function<bool(const zeros::Point &, zeros::Point &)> &Map,
                std::vector<zeros::Polyline> &Out);

// Two pairs of curves over two parameters: Crvs[0], Crvs[1] along the
// first, Crvs[2], Crvs[3] along the second; their coordinates placed so.
bool PlaceCurvePairs(const CagdCrvStruct *const *Crvs, std::vector<Vec3> &Out);

// Traces the curves of S (steps of at most Step) and turns them into linear
// curves: Map gives, for a point of the solution, the point in space and on
// each of the two surfaces (false skips it). The curves in space are
// returned, those on the surfaces go to *PCrvs1 and *PCrvs2 (freed when
// null); curve i of all three lists is the same curve.
CagdCrvStruct *TraceToCurves(const zeros::System &S, double Step,
                             const std::function<bool(const zeros::Point &, zeros::Point &, zeros::Point &,
                                                      zeros::Point &)> &Map,
                             CagdCrvStruct **PCrvs1, CagdCrvStruct **PCrvs2);

// Appends to the chain ending at Tail the linear B-spline through Pts (Dim
// = 2 or 3 coordinates each), and moves Tail past it.
void AppendLinearCurve(CagdCrvStruct **&Tail, const std::vector<zeros::Point> &Pts, int Dim);

// Value of a scalar grid at the global point X.
double ValueAt(const Grid &G, const double *X);
Vec3 Derive(const Vec3 &A, int Dir);
Grid Dot(const Vec3 &A, const Vec3 &B);
Vec3 Cross(const Vec3 &A, const Vec3 &B);
Vec3 Scale(const Vec3 &A, const Grid &S);
Vec3 Add(const Vec3 &A, const Vec3 &B, double Scale = 1.0);

// A linear equation R . P = H in the point P, its coefficients grids.
struct Row {
    Vec3 R;
    Grid H;
};

// P = Num / Det from the first N (2 or 3) rows, by Cramer's rule (only the
// first N coordinates of Num are set).
struct Solved {
    int N = 0;
    Grid Det;
    Grid Num[3];
};
Solved SolveRows(const std::vector<Row> &Rows, int N);

// Sum of Coef[j] s^j, s running over [S0, S1], as a grid of one more
// direction (the last, one cell) of order Coef.size().
Grid PolyInExtra(const std::vector<Grid> &Coef, double S0, double S1);

// A grid of one more direction (the last, one cell over [S0, S1]) that is
// constant along it.
Grid ConstantInExtra(const Grid &G, double S0, double S1);

} // namespace vorn::mvar::app

#endif
