// The zero solver's working form: a system of scalar equations and
// inequalities, each a grid of Bezier patches over common breaks, and the
// solvers for isolated points (zeros_points.cpp), curves (zeros_curves.cpp)
// and surfaces (zeros_surfaces.cpp) of its solution set. Parameters are the
// multivariates' own (global); tolerances are relative to the domain.
#ifndef VORN_MVAR_ZEROS_H
#define VORN_MVAR_ZEROS_H

#include <functional>
#include <memory>
#include <vector>

#include "mvar/mv_grid.h"
#include "mvar/zeros_settings.h"

namespace vorn::mvar::zeros {

enum class Kind { Equal, Positive, Negative };

using Point = std::vector<double>;
using Polyline = std::vector<Point>;

using BoxHook = std::function<bool(const double *Lo, const double *Hi)>;

struct SrfBezierPair;

struct System {
    int Dim = 0;
    std::vector<Grid> Eqs; // scalar grids (E1) over the same breaks
    std::vector<Kind> Kinds;
    double SubdivTol = 1e-3;
    double NumericTol = 1e-10;
    ZeroSettings Settings;
    // False: a reached bound is not reported (the caller copes with a partial answer).
    bool ReportBounds = true;
    // Point solver: a box it can neither exclude nor prove to hold one zero
    // once its largest side (relative to the domain) is at most SettleBelow
    // goes to SettleBox (global bounds), which may take it over (true: the
    // box is not searched further). The curve solver settles crossings of
    // its curves this way.
    BoxHook SettleBox;
    double SettleBelow = 0.0;
    // Two polynomial surfaces meeting: their own patches, which bound the
    // equations and the turning points far more cheaply (srf_bezier_pair.h).
    // Used only while it describes the equations.
    std::shared_ptr<const SrfBezierPair> SrfPair;

    int NumEqualities() const;
    double Lo(int d) const { return Eqs[0].Breaks[d].front(); }
    double Hi(int d) const { return Eqs[0].Breaks[d].back(); }
};

// Adds an equation or inequality given as a multivariate (scalar; the
// numerator of a rational one) or as a scalar grid. The first one fixes the
// dimension and the breaks; later ones must share the domain (their breaks
// are merged in). False (reported) on failure.
bool AddMV(System &S, const MvarMVStruct *MV, Kind K);
bool AddGrid(System &S, Grid G, Kind K);

// Builds a system from the arrays of a problem (constraints may be null).
bool FromMVs(System &S, MvarMVStruct *const *MVs, const MvarConstraintType *Constraints, int n);

// The same system over one cell of its breaks (every grid a single patch).
System CellSystem(const System &S, int Cell);
// The cells where every equation may vanish (its coefficients take both signs).
std::vector<int> LiveCells(const System &S);

// Values of every equation and inequality at the global point X, scaled as
// the solver sees them, and with J not null their gradients (row i at J + i * Dim).
void Eval(const System &S, const double *X, double *F, double *J);

// Largest absolute value of the equalities at X (scaled).
double Residual(const System &S, const double *X);

// True when the inequalities hold at X (to the numeric tolerance).
bool InequalitiesHold(const System &S, const double *X);

// Isolated solutions (NumEqualities() >= Dim), sorted. Reached bounds are
// reported through VornWarningMsg; *Complete (when not null) tells whether
// the search ended without reaching one.
std::vector<Point> SolvePoints(const System &S, bool *Complete = nullptr);

// Curves of the solution set (NumEqualities() == Dim - 1), traced with steps
// of at most Step (relative to the domain).
std::vector<Polyline> SolveCurves(const System &S, double Step, bool *Complete = nullptr);
// The same with seeds on the faces and on Slices hyperplanes across
// direction Dir (evenly spread) instead of the turning points: cheaper in
// many dimensions, where the turning points' determinant is costly, but a
// closed loop is found only when it meets a face or one of the hyperplanes.
std::vector<Polyline> SolveCurvesBySlices(const System &S, double Step, int Dir, int Slices,
                                          bool *Complete = nullptr);

// Triangles of the solution set (NumEqualities() == Dim - 2): every three
// points one triangle.
std::vector<Point> SolveSurfaces(const System &S, bool *Complete = nullptr);

// Newton (Gauss-Newton with damping when singular) on the equalities from X,
// kept inside the domain extended by Margin (relative). Returns the residual.
double Polish(const System &S, Point &X, int MaxIters = 30);

} // namespace vorn::mvar::zeros

namespace vorn::mvar {

// The solver's results as kernel records (null for none, or on failure).
MvarPtStruct *ToMvarPoints(const std::vector<zeros::Point> &Pts);
MvarPolylineStruct *ToMvarPolylines(const std::vector<zeros::Polyline> &Polys);
// Triangle corners (three per triangle) as the surface solver's record, in
// the representation the settings ask for.
MvarZeroSolutionStruct *SurfaceSolution(const std::vector<zeros::Point> &Corners,
                                        const ZeroSettings &Settings);

} // namespace vorn::mvar

#endif
