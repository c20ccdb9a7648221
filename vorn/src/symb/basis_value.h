// One B-spline basis function at a parameter, over its own knots only: the
// form the inner products and projections of basis functions need.
#ifndef VORN_SYMB_BASIS_VALUE_H
#define VORN_SYMB_BASIS_VALUE_H

#include "cagd.h"

namespace vorn::symb
{

// N_Index of order Order over KV at t (0 outside its support), by the
// triangular Cox-de Boor recursion over its own Order + 1 knots.
inline double BasisValue(const double *KV, int Order, int Index, double t)
{
    const double *u = KV + Index;
    if (t < u[0] || t >= u[Order])
        return 0.0;
    double n[CAGD_MAX_ORDER + 1];
    for (int j = 0; j < Order; ++j)
        n[j] = u[j] <= t && t < u[j + 1] ? 1.0 : 0.0;
    for (int k = 1; k < Order; ++k) {
        double saved = n[0] == 0.0 ? 0.0 : (t - u[0]) * n[0] / (u[k] - u[0]);
        for (int j = 0; j < Order - k; ++j) {
            const double left = u[j + 1], right = u[j + k + 1];
            if (n[j + 1] == 0.0) {
                n[j] = saved;
                saved = 0.0;
            } else {
                const double temp = n[j + 1] / (right - left);
                n[j] = saved + (right - t) * temp;
                saved = (t - left) * temp;
            }
        }
    }
    return n[0];
}

} // namespace vorn::symb

#endif
