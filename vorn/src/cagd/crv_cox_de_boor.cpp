// The non-zero basis functions of a knot vector at one parameter, and the
// two knot searches with a tolerance that locate a parameter among knots.
#include "cagd_bsp_basis.h"
#include "common/bsp_basis.h"

namespace {

thread_local double tBasis[CAGD_MAX_ORDER];

} // namespace

double *BspCrvCoxDeBoorBasis(const double *KV, int Order, int Len, VornBType Periodic, double t,
                             int *IndexFirst)
{
    if (KV == nullptr || Order < 1 || Order > CAGD_MAX_ORDER || Len < Order) {
        VornCagdFatalError(Order < 1 || Order > CAGD_MAX_ORDER ? CAGD_ERR_WRONG_ORDER
                                                               : CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    const int basisLen = Len + (Periodic ? Order - 1 : 0);
    const double tMin = KV[Order - 1], tMax = KV[basisLen];
    if (t < tMin)
        t = tMin;
    if (t > tMax)
        t = tMax;
    const int span = vorn::bsp::FindSpan(KV, basisLen, Order, t);
    vorn::bsp::BasisFuncs(KV, Order, span, t, tBasis);
    if (IndexFirst != nullptr)
        *IndexFirst = span - Order + 1;
    return tBasis;
}

int BspKnotLastIndexLE(const double *KV, int Len, double t, double Tol)
{
    if (KV == nullptr)
        return -1;
    int lo = 0, hi = Len; // first index above t + Tol lies in [lo, hi]
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (KV[mid] <= t + Tol)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo - 1;
}

int BspKnotFirstIndexG(const double *KV, int Len, double t, double Tol)
{
    return KV == nullptr ? Len : BspKnotLastIndexLE(KV, Len, t, Tol) + 1;
}
