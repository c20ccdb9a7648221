// Two polynomial surfaces meeting, S1(u, v) = S2(s, t), kept as their own
// bivariate Bezier patches next to the solver's 4-variate system. The
// equations are coordinate differences, so over a box of (u, v, s, t) their
// bounds are S1's bounds on the (u, v) part minus S2's on the (s, t) part,
// the columns of the Jacobian are S1u, S1v, -S2s, -S2t, and the 3 x 3 minors
// of [J; a] are triple products of those columns: the turning-point probe
// works on 16 coefficients per coordinate and subdivides one surface at a
// time instead of the 256 of each 4-variate equation.
#ifndef VORN_MVAR_SRF_BEZIER_PAIR_H
#define VORN_MVAR_SRF_BEZIER_PAIR_H

#include <functional>
#include <vector>

#include "mvar/zeros.h"

namespace vorn::mvar::zeros {

struct SrfBezierPair {
    Grid A, B; // the surfaces as polynomial grids (two directions each)
    // What the system divided each coordinate difference by (its scaling).
    double Divisor[3] = {1.0, 1.0, 1.0};
};

// True when P describes S: three equalities in (u, v, s, t) over the cells
// of P's two grids.
bool PairDescribes(const SrfBezierPair &P, const System &S);

// The three equations' values at the global point X (u, v, s, t) as the
// system's Eval gives them (scaled), and with J not null their gradients
// (row r at J + 4 r): two bivariate evaluations instead of three 4-variate ones.
void PairEval(const SrfBezierPair &P, const double *X, double *F, double *J);

// A test on a box (global bounds) of a cell of the system.
using CellBoxHook = std::function<bool(int Cell, const double *Lo, const double *Hi)>;

// Of the system's cells Cells, those that still need solving for points
// where the intersection curve's tangent is orthogonal to Dir (global
// parameters), in increasing order. The others are settled: every part of
// them is shown free of such a point by interval bounds (no curve passes,
// or det [J; Dir] keeps one sign), or is a part of at most SettleSide of
// its cell (largest side) taken over by a crossing of the curves. Settle
// is tried on each part left at SettleSide (it verifies a crossing there);
// once every cell has been through that, the parts it did not take are
// searched further and given to Near (which takes a part near a crossing
// already verified: Crossings holds those, and the parts near one lie
// within Reach of the cell's sides from it, in every direction). Parts are
// cut down to MinSide, at most Budget per cell. ZeroTol[r]: equality r's values within it may be zero. Without
// Settle, a cell with a part left is unsettled.
std::vector<int> PairUnsettledCells(const SrfBezierPair &P, const System &S,
                                    const std::vector<int> &Cells, const double *Dir,
                                    const double *ZeroTol, const CellBoxHook &Settle,
                                    const CellBoxHook &Near, const std::vector<Point> &Crossings,
                                    double Reach, double SettleSide, double MinSide, int Budget);

} // namespace vorn::mvar::zeros

#endif
