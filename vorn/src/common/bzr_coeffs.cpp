// Bezier coefficient arithmetic (bzr_coeffs.h).
#include "common/bzr_coeffs.h"

#include <algorithm>

namespace vorn::bzr {

double Binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0.0;
    k = std::min(k, n - k);
    double r = 1.0;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

void MultCoeffs(const double *A, int OrderA, const double *B, int OrderB, double *Out)
{
    const int da = OrderA - 1, db = OrderB - 1;
    for (int m = 0; m <= da + db; ++m) {
        double sum = 0.0;
        for (int i = std::max(0, m - db); i <= std::min(da, m); ++i)
            sum += Binomial(da, i) * Binomial(db, m - i) * A[i] * B[m - i];
        Out[m] = sum / Binomial(da + db, m);
    }
}

void RaiseCoeffs(const double *In, int Order, int NewOrder, double *Out)
{
    const int d = Order - 1, r = NewOrder - Order;
    for (int i = 0; i <= d + r; ++i) {
        double sum = 0.0;
        for (int j = std::max(0, i - r); j <= std::min(d, i); ++j)
            sum += Binomial(d, j) * Binomial(r, i - j) * In[j];
        Out[i] = sum / Binomial(d + r, i);
    }
}

void DeriveCoeffs(const double *In, int Order, double *Out)
{
    const int d = Order - 1;
    for (int i = 0; i < d; ++i)
        Out[i] = d * (In[i + 1] - In[i]);
}

} // namespace vorn::bzr
