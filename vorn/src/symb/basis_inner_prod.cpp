// Inner products of B-spline basis functions: the integral of N_i N_j over
// the real line, by Gauss-Legendre quadrature on every knot span (exact for
// products up to degree 19, i.e. orders summing to 21).
#include "symb.h"

#include <algorithm>
#include <vector>

#include "common/gauss_legendre.h"
#include "symb/basis_value.h"
#include "symb/symb_records.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

// A scalar B-spline of Order over the first KVLength knots, all points 1.
CagdCrvStruct *BasisTemplate(const double *KV, int KVLength, int Order)
{
    // A knot vector of 8 knots at order 4 carries 8 - 4 = 4 basis functions; with fewer than Order
    // + 1 knots there is none, and the template is refused.
    const int len = KVLength - Order;
    if (Order < 1 || Order > CAGD_MAX_ORDER || len < 1) {
        Report(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    CagdCrvStruct *crv = BspCrvNew(len, Order, CAGD_PT_E1_TYPE);
    if (crv == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    std::copy(KV, KV + KVLength, crv->KnotVector);
    std::fill(crv->Points[1], crv->Points[1] + len, 1.0);
    return crv;
}

} // namespace

extern "C" {

// Builds both templates over the same knots, so only the order tells them apart. The outputs stay
// null until both curves exist, and the caller then owns them.
VornBType SymbBspBasisInnerProdPrep(const double *KV, int KVLength, int Order1, int Order2,
                                    CagdCrvStruct **Basis1, CagdCrvStruct **Basis2)
try {
    if (Basis1 == nullptr || Basis2 == nullptr || KV == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return FALSE;
    }
    *Basis1 = *Basis2 = nullptr;
    // Equal neighbours pass, since repeated knots are legal. The negated test also turns away a
    // NaN knot, for which every comparison is false.
    for (int i = 1; i < KVLength; ++i)
        if (!(KV[i] >= KV[i - 1])) {
            Report(CAGD_ERR_KNOT_NOT_ORDERED);
            return FALSE;
        }
    CrvPtr b1(BasisTemplate(KV, KVLength, Order1));
    // The second template is skipped once the first has failed, so the error is reported once. If
    // only the second fails, b1 still owns the first and frees it.
    CrvPtr b2(b1 ? BasisTemplate(KV, KVLength, Order2) : nullptr);
    if (!b1 || !b2)
        return FALSE;
    *Basis1 = b1.release();
    *Basis2 = b2.release();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Uses only the knots and orders of the two curves, never their control points.
double SymbBspBasisInnerProd(int Index1, int Index2, const CagdCrvStruct *Basis1,
                             const CagdCrvStruct *Basis2)
try {
    if (Basis1 == nullptr || Basis2 == nullptr || !CAGD_IS_BSPLINE_CRV(Basis1) ||
        !CAGD_IS_BSPLINE_CRV(Basis2)) {
        Report(CAGD_ERR_BSP_CRV_EXPECT);
        return 0.0;
    }
    if (Index1 < 0 || Index1 >= Basis1->Length || Index2 < 0 || Index2 >= Basis2->Length) {
        Report(CAGD_ERR_INDEX_NOT_IN_MESH);
        return 0.0;
    }
    const double *kv1 = Basis1->KnotVector, *kv2 = Basis2->KnotVector;
    const int k1 = Basis1->Order, k2 = Basis2->Order;
    // Function i of order k lives on [u_i, u_(i+k)], so the product lives on the overlap. With
    // knots 0, 1, 2, ... and order 3, indices 0 and 2 give [0, 3] and [2, 5], hence [2, 3];
    // indices 0 and 3 only touch at 3 and give 0.
    const double lo = std::max(kv1[Index1], kv2[Index2]);
    const double hi = std::min(kv1[Index1 + k1], kv2[Index2 + k2]);
    if (!(hi > lo))
        return 0.0;
    // Every knot of either basis inside the overlap splits the integral.
    std::vector<double> cuts = {lo, hi};
    for (int i = 0; i < CAGD_CRV_KV_LEN(Basis1); ++i)
        if (kv1[i] > lo && kv1[i] < hi)
            cuts.push_back(kv1[i]);
    for (int i = 0; i < CAGD_CRV_KV_LEN(Basis2); ++i)
        if (kv2[i] > lo && kv2[i] < hi)
            cuts.push_back(kv2[i]);
    std::sort(cuts.begin(), cuts.end());
    double sum = 0.0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Repeated knots, and knots found in both bases, leave equal neighbours in cuts; these
        // empty intervals add nothing.
        if (!(cuts[i + 1] > cuts[i]))
            continue;
        // Between two cuts each function is a single polynomial, which the quadrature needs to be
        // exact: orders 4 and 4 give a product of degree 6.
        sum += vorn::GaussIntegral(
            [&](double t) {
                return BasisValue(kv1, k1, Index1, t) * BasisValue(kv2, k2, Index2, t);
            },
            cuts[i], cuts[i + 1]);
    }
    return sum;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
