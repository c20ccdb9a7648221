// Gauss-Legendre quadrature: rules of any size on [-1, 1], the 10-point rule
// kept once, and an adaptive integrator that halves an interval until the
// halves agree with the whole.
#ifndef VORN_COMMON_GAUSS_LEGENDRE_H
#define VORN_COMMON_GAUSS_LEGENDRE_H

#include <array>
#include <cmath>

namespace vorn
{

// The n nodes (decreasing) and weights of the n-point rule, exact for
// polynomials of degree 2n - 1: roots of the Legendre polynomial by Newton's
// method.
void GaussLegendreRule(int n, double *Nodes, double *Weights);

constexpr int kGaussPoints = 10;

struct GaussRule {
    std::array<double, kGaussPoints> Nodes{}, Weights{};
};

// The kGaussPoints-point rule, computed once.
const GaussRule &GaussRule10();

// The rule applied to F over [A, B].
template <typename Func> double GaussIntegral(Func &&F, double A, double B)
{
    const GaussRule &rule = GaussRule10();
    const double mid = 0.5 * (A + B), half = 0.5 * (B - A);
    double sum = 0.0;
    for (int i = 0; i < kGaussPoints; ++i)
        sum += rule.Weights[i] * F(mid + half * rule.Nodes[i]);
    return sum * half;
}

// Whole is the rule's value on [A, B]; the halves are integrated until their
// sum is within Tol of the whole (or MaxDepth halvings were made, or Stop()
// turns true).
template <typename Func, typename StopFunc>
double GaussAdaptive(Func &&F, StopFunc &&Stop, double A, double B, double Whole, double Tol,
                     int Depth = 0, int MaxDepth = 40)
{
    const double mid = 0.5 * (A + B);
    const double left = GaussIntegral(F, A, mid), right = GaussIntegral(F, mid, B);
    if (Stop() || Depth >= MaxDepth || std::fabs(left + right - Whole) <= Tol)
        return left + right;
    return GaussAdaptive(F, Stop, A, mid, left, 0.5 * Tol, Depth + 1, MaxDepth) +
           GaussAdaptive(F, Stop, mid, B, right, 0.5 * Tol, Depth + 1, MaxDepth);
}

} // namespace vorn

#endif
