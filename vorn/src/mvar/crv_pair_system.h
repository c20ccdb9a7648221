// The zero solver's system for two curves meeting, A(t) = B(s), built
// straight from their Bezier pieces: over the cell of pieces i and j the
// coordinate difference x_A(t) w_B(s) - x_B(s) w_A(t) has the tensor
// coefficients xa[k] wb[l] - xb[l] wa[k] of orders (order A, order B), so no
// degree raising, product or knot insertion is needed.
#ifndef VORN_MVAR_CRV_PAIR_SYSTEM_H
#define VORN_MVAR_CRV_PAIR_SYSTEM_H

#include <span>

#include "mvar/inter_common.h"

namespace vorn::mvar::inter {

// Adds Count equations (coordinates 1 .. Count, missing ones 0) to S, over
// the grid of A's pieces by B's pieces: their own intervals when Global,
// else [0, 1] x [0, 1] (one piece each). Every piece of a side shares its
// order and point type. False when the pieces do not fit that (nothing is
// added then: the caller builds the system another way).
bool AddCrvPairEquations(zeros::System &S, std::span<const CrvPiece> A, std::span<const CrvPiece> B,
                         int Count, bool Global);

} // namespace vorn::mvar::inter

#endif
