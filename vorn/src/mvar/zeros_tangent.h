// A box of the point solver that holds a tangential zero (the Jacobian's
// rank drops by one there: two curves touching, a double root) settled
// without subdividing down to the tolerance: Newton's method on the
// extended system F = 0, J v = 0, |v| = 1 finds the zero y* to full
// precision, and a certificate proves it the box's only zero. With w the
// unit vector of J(y*)'s left null space along the second-order term
// D2F(y*)[v, v] and U an orthonormal basis of J(y*)'s range,
//     Psi = w . F + mu |U^T F|^2
// vanishes wherever F does, and Psi(y*) = 0, grad Psi(y*) = 0. When the
// Hessian of Psi, bounded over the whole box by the Bezier coefficients of
// the combined patches, is positive definite, Psi is strictly convex there,
// so y* is its only zero in the box and hence F's.
#ifndef VORN_MVAR_ZEROS_TANGENT_H
#define VORN_MVAR_ZEROS_TANGENT_H

#include <vector>

namespace vorn::mvar::zeros {

// One equation's Bezier patch over the box (local parameters [0, 1]^Dim)
// and the largest value that may be zero but for rounding.
struct EquationPatch {
    const double *Coef;
    const int *Orders;
    double ZeroTol;
};

// A cheap look before the attempt: the Jacobian at Y (local parameters) is
// close to losing rank (its smallest singular value below a quarter of its
// largest), as it is near a tangency but not at a transversal crossing.
bool NearlySingularAt(const std::vector<EquationPatch> &Eqs, int Dim, const double *Y);

// Y (Dim values) is the starting point on entry (local parameters) and the
// zero on success. True when the box holds exactly one zero of the
// equations (at least Dim of them), a tangential one, at Y. Degenerate is
// set when Newton's method found a zero whose second-order term vanishes
// too (the zeros there are not isolated, as where two curves overlap, or
// touch to a higher order): further attempts nearby are not worth making.
bool SettleTangentialZero(const std::vector<EquationPatch> &Eqs, int Dim, double *Y, bool &Degenerate);

} // namespace vorn::mvar::zeros

#endif
