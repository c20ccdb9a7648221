// The knots that halve every non-empty span of a knot vector's domain.
#include "cagd.h"

extern "C" {

double *BspKnotDoubleKnots(const double *KV, int *Len, int Order)
{
    if (KV == nullptr || Len == nullptr || Order < 1 || *Len < 2 * Order) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    const int first = Order - 1, last = *Len - Order;
    int count = 0;
    for (int i = first; i < last; ++i)
        if (KV[i + 1] > KV[i])
            ++count;
    if (count == 0) {
        VornCagdFatalError(CAGD_ERR_INVALID_KV);
        return nullptr;
    }
    auto *knots = static_cast<double *>(VornMalloc(sizeof(double) * static_cast<size_t>(count)));
    if (knots == nullptr)
        return nullptr;
    int n = 0;
    for (int i = first; i < last; ++i)
        if (KV[i + 1] > KV[i])
            knots[n++] = 0.5 * (KV[i] + KV[i + 1]);
    *Len = count;
    return knots;
}

} // extern "C"
