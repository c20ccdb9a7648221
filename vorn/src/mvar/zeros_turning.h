// The turning points of the curve solver: where the tangent of the solution
// curve of n - 1 equations in n unknowns is orthogonal to a direction A, the
// zeros of det [J; A], solved cell by cell by the point solver with the
// determinant as one more equation (cells whose parts all have interval
// bounds of the determinant of one sign are skipped).
//
// Where the curves cross or touch (the Jacobian loses rank), det [J; A]
// vanishes for every A and no box around the point can be proved to hold a
// single zero, so the point solver would subdivide it down to the tolerance.
// A small box the solver cannot settle is searched for such a point directly
// (Gauss-Newton on the equations and a left null vector of J); when one is
// verified there, the box is returned with it as a branch point instead of
// being searched. The caller leaves the box out when its traced curves pass
// through the point, and searches it with TurningPointsNear otherwise.
#ifndef VORN_MVAR_ZEROS_TURNING_H
#define VORN_MVAR_ZEROS_TURNING_H

#include <vector>

#include "mvar/zeros.h"

namespace vorn::mvar::zeros {

struct BranchPoint {
    Point X;                   // global parameters
    int Cell = -1;             // the cell of the system's grid holding the boxes
    std::vector<Point> Lo, Hi; // the boxes kept out of the search
};

struct TurningSearch {
    std::vector<Point> Turning;
    std::vector<BranchPoint> Branches;
    bool Complete = true;
};

// The turning points of S (n - 1 equalities) for the direction A (global
// parameters). With FindBranches false every box is solved for its turning
// points (the branch points among them, as the point solver finds them).
TurningSearch FindTurningPoints(const System &S, const double *A, bool FindBranches);

// The turning points inside a branch point's box, every box searched.
std::vector<Point> TurningPointsNear(const System &S, const BranchPoint &B, const double *A,
                                     bool &Complete);

} // namespace vorn::mvar::zeros

#endif
