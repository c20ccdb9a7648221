// The knots that halve every span of a knot vector's domain.
#include <vector>

#include "cagd.h"
#include "common/exception_guard.h"

// Returns just the midpoints, not merged with KV, in a VornMalloc array, and replaces *Len by
// their count. Repeated knots yield none: order 2 with 0 0 1 1 3 3 gives 0.5 and 2.
extern "C" double *BspKnotDoubleKnots(const double *KV, int *Len, int Order)
try {
    if (KV == nullptr || Len == nullptr || Order < 1 || *Len < 2 * Order) {
        VornCagdFatalError(CAGD_ERR_INVALID_KV);
        if (Len != nullptr)
            *Len = 0;
        return nullptr;
    }
    const int n = *Len;
    std::vector<double> mids;
    for (int i = Order - 1; i < n - Order; i++) {
        if (KV[i + 1] < KV[i]) {
            VornCagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
            *Len = 0;
            return nullptr;
        }
        if (KV[i + 1] > KV[i])
            mids.push_back((KV[i] + KV[i + 1]) / 2);
    }
    *Len = static_cast<int>(mids.size());
    // The extra element keeps the request above zero bytes when there are no midpoints.
    auto *out = static_cast<double *>(VornMalloc(sizeof(double) * (mids.size() + 1)));
    for (size_t i = 0; i < mids.size(); i++)
        out[i] = mids[i];
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
