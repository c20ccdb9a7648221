// Bezier coefficient arithmetic (bzr_coeffs.h).
#include "common/bzr_coeffs.h"

#include <algorithm>

namespace vorn::bzr {

namespace {

// After step i, r is the binomial of n - k + i over i, a whole number, so multiplying before
// dividing leaves no fraction. For n = 5, k = 3 the symmetry gives k = 2, and r runs 4, 10.
double BinomialByProduct(int n, int k)
{
    k = std::min(k, n - k);
    double r = 1.0;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// The products, degree elevations and scalings of the solver and of the
// symbolic operations ask for small binomials in their innermost loops:
// those come from a table (holding the very same values).
constexpr int kTableRows = 64;

struct BinomialTable {
    double Value[kTableRows][kTableRows];
    BinomialTable()
    {
        for (int n = 0; n < kTableRows; ++n)
            for (int k = 0; k < kTableRows; ++k)
                Value[n][k] = k <= n ? BinomialByProduct(n, k) : 0.0;
    }
};

} // namespace

double Binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0.0;
    if (n < kTableRows) {
        // Built on the first call that needs it; the language makes this initialization happen
        // once even with several threads.
        static const BinomialTable table;
        return table.Value[n][k];
    }
    return BinomialByProduct(n, k);
}

// Each product of coefficients is weighted by its binomials, and the sum is divided by the
// binomial of the result. (1, 2) times (3, 4) gives 3, (4 + 6) / 2 = 5 and 8. Out must not overlap
// A or B, which are still read after the first write.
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

// Row i holds the weights of the old coefficients in new coefficient i. From Order 2 to 3 the
// middle row is 1 1 with divisor 2, the mean of both coefficients.
Raiser::Raiser(int Order, int NewOrder) : From(Order), To(NewOrder)
{
    const int d = Order - 1, r = NewOrder - Order;
    Weights.assign(static_cast<size_t>(NewOrder) * Order, 0.0);
    Divisors.resize(static_cast<size_t>(NewOrder));
    for (int i = 0; i <= d + r; ++i) {
        for (int j = std::max(0, i - r); j <= std::min(d, i); ++j)
            Weights[static_cast<size_t>(i) * Order + j] = Binomial(d, j) * Binomial(r, i - j);
        Divisors[static_cast<size_t>(i)] = Binomial(d + r, i);
    }
}

// In and Out must be separate, because later rows read In again.
void Raiser::Apply(const double *In, double *Out) const
{
    const int d = From - 1, r = To - From;
    for (int i = 0; i <= d + r; ++i) {
        const double *w = Weights.data() + static_cast<size_t>(i) * From;
        double sum = 0.0;
        for (int j = std::max(0, i - r); j <= std::min(d, i); ++j)
            sum += w[j] * In[j];
        Out[i] = sum / Divisors[static_cast<size_t>(i)];
    }
}

void RaiseCoeffs(const double *In, int Order, int NewOrder, double *Out)
{
    Raiser(Order, NewOrder).Apply(In, Out);
}

// The result is for a unit interval; over another length the caller must divide by it. (0, 0, 1)
// gives (0, 2).
void DeriveCoeffs(const double *In, int Order, double *Out)
{
    const int d = Order - 1;
    for (int i = 0; i < d; ++i)
        Out[i] = d * (In[i + 1] - In[i]);
}

} // namespace vorn::bzr
