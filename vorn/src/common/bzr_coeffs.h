// Bezier coefficient arithmetic on one coordinate over [0, 1]: products,
// degree elevation and derivatives. Callers run it per stored coordinate
// (homogeneous for rational curves).
#ifndef VORN_COMMON_BZR_COEFFS_H
#define VORN_COMMON_BZR_COEFFS_H

#include <vector>

namespace vorn::bzr {

// n over k, in doubles (exact while it fits 53 bits, which covers CAGD_MAX_ORDER).
double Binomial(int n, int k);

// Product of two polynomials in Bernstein form: Out holds OrderA + OrderB - 1.
void MultCoeffs(const double *A, int OrderA, const double *B, int OrderB, double *Out);

// The same polynomial of order NewOrder >= Order.
void RaiseCoeffs(const double *In, int Order, int NewOrder, double *Out);

// RaiseCoeffs for many lines of one order: the weights are computed once.
class Raiser {
public:
    Raiser(int Order, int NewOrder);
    void Apply(const double *In, double *Out) const;

private:
    int From, To;
    std::vector<double> Weights; // NewOrder rows of Order
    std::vector<double> Divisors;
};

// Derivative: Order - 1 coefficients (none for Order 1; then the derivative is 0).
void DeriveCoeffs(const double *In, int Order, double *Out);

} // namespace vorn::bzr

#endif
