// The zero solver's system for two freeforms meeting, A(s) = B(t), built
// straight from their Bezier patches: over the cell of A's patch i and B's
// patch j the coordinate difference x_A(s) w_B(t) - x_B(t) w_A(s) has the
// tensor coefficients xa[k] wb[l] - xb[l] wa[k] of A's orders followed by
// B's, so no degree raising, product or knot insertion is needed.
#ifndef VORN_MVAR_PAIR_SYSTEM_H
#define VORN_MVAR_PAIR_SYSTEM_H

#include <span>

#include "mvar/inter_common.h"
#include "mvar/mv_grid.h"

namespace vorn::mvar::inter {

// Adds Count equations (Euclidean coordinates 1 .. Count, missing ones 0) to
// the empty system S, in A's directions followed by B's. False when S is not
// empty or the directions are too many (nothing is added then).
bool AddDifferenceEquations(zeros::System &S, const Grid &A, const Grid &B, int Count);

// A curve's Bezier pieces as a grid: over their own intervals when Global,
// else the single piece over [0, 1]. False when the pieces do not share one
// order and point type or do not follow each other (nothing to build then).
bool PiecesGrid(std::span<const CrvPiece> P, bool Global, Grid &Out);

} // namespace vorn::mvar::inter

#endif
