/*
 * Computes quadrature nodes and weights by Newton's method on the Legendre recurrence, and keeps
 * one fixed-size rule in a static built on first use.
 */
#include "common/gauss_legendre.h"

#include <cmath>

namespace vorn
{

void GaussLegendreRule(int n, double *Nodes, double *Weights)
{
    for (int i = 0; i < n; ++i) {
        double x = std::cos(M_PI * (i + 0.75) / (n + 0.5)), dp = 1.0;
        for (int iter = 0; iter < 100; ++iter) {
            double p0 = 1.0, p1 = x;
            for (int j = 2; j <= n; ++j) {
                const double p2 = ((2 * j - 1) * x * p1 - (j - 1) * p0) / j;
                p0 = p1;
                p1 = p2;
            }
            // The derivative follows from the last two recurrence values. For n = 1 the inner loop
            // is skipped, dp is 1, and the result is node 0 with weight 2.
            dp = n * (x * p1 - p0) / (x * x - 1.0);
            const double dx = p1 / dp;
            x -= dx;
            if (std::fabs(dx) < 1e-16)
                break;
        }
        Nodes[i] = x;
        Weights[i] = 2.0 / ((1.0 - x * x) * dp * dp);
    }
}

const GaussRule &GaussRule10()
{
    static const GaussRule rule = [] {
        GaussRule r;
        GaussLegendreRule(kGaussPoints, r.Nodes.data(), r.Weights.data());
        return r;
    }();
    return rule;
}

} // namespace vorn
