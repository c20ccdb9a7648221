// Gauss-Legendre quadrature rules on [-1, 1].
#ifndef VORN_COMMON_GAUSS_LEGENDRE_H
#define VORN_COMMON_GAUSS_LEGENDRE_H

namespace vorn {

// The n nodes (decreasing) and weights of the n-point rule, exact for
// polynomials of degree 2n - 1: roots of the Legendre polynomial by Newton's
// method.
void GaussLegendreRule(int n, double *Nodes, double *Weights);

} // namespace vorn

#endif
