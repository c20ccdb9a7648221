// Conversions between Bezier, B-spline and power forms, and between the end
// conditions of B-splines (periodic -> floating -> open).
#include <algorithm>
#include <vector>

#include "cagd.h"
#include "common/bzr_coeffs.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
using vorn::bzr::Binomial;

namespace {

// Any type other than CAGD_CPOWER_TYPE gives a Bezier curve, so callers must not pass a B-spline
// type. Length also fixes the order, since neither constructor takes one separately. A failed
// allocation is reported here, and callers only need to pass the null on.
CagdCrvStruct *NewOfKind(CagdGeomType GType, int Length, CagdPointType PType)
{
    CagdCrvStruct *crv = GType == CAGD_CPOWER_TYPE ? PwrCrvNew(Length, PType)
                                                   : BzrCrvNew(Length, PType);
    if (crv == nullptr)
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
    return crv;
}

// Power <-> Bezier coefficients of degree d = Order - 1 are linear maps:
// b_i = sum_{j <= i} C(i, j) / C(d, j) a_j, and its inverse
// a_j = C(d, j) sum_{i <= j} (-1)^(j - i) C(j, i) b_i.
CagdCrvStruct *ChangeBasis(const CagdCrvStruct *Crv, CagdGeomType To)
{
    // The map is linear, so each stored coordinate is converted on its own with the same weights.
    // With d = 2, the power coefficients 1, 2, 3 give the Bezier values 1, 1 + 2/2 = 2 and 1 + 2 +
    // 3 = 6. Going back gives 1, 2 (2 - 1) = 2 and 1 - 2 * 2 + 6 = 3.
    CagdCrvStruct *out = NewOfKind(To, Crv->Length, Crv->PType);
    if (out == nullptr)
        return nullptr;
    const int d = Crv->Order - 1, size = CAGD_PT_SIZE(Crv->PType);
    double *const *src = StoredCoords(Crv);
    double *const *dst = StoredCoords(out);
    for (int c = 0; c < size; ++c)
        for (int i = 0; i <= d; ++i) {
            double sum = 0.0;
            if (To == CAGD_CBEZIER_TYPE) {
                for (int j = 0; j <= i; ++j)
                    sum += Binomial(i, j) / Binomial(d, j) * src[c][j];
            }
            else {
                for (int j = 0; j <= i; ++j)
                    sum += ((i - j) % 2 ? -1.0 : 1.0) * Binomial(i, j) * src[c][j];
                // C(d, i) does not depend on j, so it is applied once after the alternating sum.
                sum *= Binomial(d, i);
            }
            dst[c][i] = sum;
        }
    return out;
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCnvrtBzr2BspCrv(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (!CAGD_IS_BEZIER_CRV(Crv)) {
        VornCagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    CagdCrvStruct *out = NewBsp(Crv->Length, Crv->Order, Crv->PType);
    if (out == nullptr)
        return nullptr;
    // Order zeros followed by Order ones leave no interior knot, for example 0 0 0 0 1 1 1 1 for a
    // cubic. On such a vector the B-spline basis equals the Bernstein basis, which is why the
    // control points can be copied unchanged.
    for (int i = 0; i < Crv->Order; ++i) {
        out->KnotVector[i] = 0.0;
        out->KnotVector[Crv->Order + i] = 1.0;
    }
    for (int i = 0; i < Crv->Length; ++i)
        CopyPoint(Crv, i, out, i);
    return out;
} catch (...) {
    // Callers may be C code, which cannot handle a C++ exception, so a throw is reported here and
    // becomes a null result.
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCnvrtBsp2BzrCrv(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (CAGD_IS_BEZIER_CRV(Crv))
        return CagdCrvCopy(Crv);
    if (CAGD_IS_POWER_CRV(Crv))
        return CagdCnvrtPwr2BzrCrv(Crv);

    CrvPtr open(ToOpenBsp(Crv));
    if (!open)
        return nullptr;
    // The domain runs from knot Order - 1 to knot Length, so it holds at most Length - Order + 2
    // distinct values, which Length + 1 entries cover for every order from 1 up.
    std::vector<double> breaks(static_cast<size_t>(open->Length) + 1);
    const int numBreaks = DomainBreaks(open.get(), breaks.data());
    return BspToBzrPieces(open.get(), breaks.data(), numBreaks);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCnvrtPwr2BzrCrv(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (!CAGD_IS_POWER_CRV(Crv)) {
        VornCagdFatalError(CAGD_ERR_POWER_NO_SUPPORT);
        return nullptr;
    }
    return ChangeBasis(Crv, CAGD_CBEZIER_TYPE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCnvrtBzr2PwrCrv(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (!CAGD_IS_BEZIER_CRV(Crv)) {
        VornCagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    return ChangeBasis(Crv, CAGD_CPOWER_TYPE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCnvrtPeriodic2FloatCrv(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (!CAGD_IS_BSPLINE_CRV(Crv)) {
        VornCagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return nullptr;
    }
    // A curve that is not periodic is still copied, so the caller owns the result in either case
    // and Crv stays untouched.
    if (!Crv->Periodic)
        return CagdCrvCopy(Crv);
    const int len = EvalLength(Crv), order = Crv->Order;
    CagdCrvStruct *out = NewBsp(len, order, Crv->PType);
    if (out == nullptr)
        return nullptr;
    std::copy(Crv->KnotVector, Crv->KnotVector + len + order, out->KnotVector);
    // The points a periodic curve shares between its end and its start are written out explicitly.
    // With Length 5 and len 8, points 5, 6 and 7 repeat points 0, 1 and 2. The knots are copied as
    // they are, so the parametrization does not change.
    for (int i = 0; i < len; ++i)
        CopyPoint(Crv, i % Crv->Length, out, i);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCnvrtFloat2OpenCrv(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (!CAGD_IS_BSPLINE_CRV(Crv))
        return ToFloatBsp(Crv);
    // Periodicity is removed first because the end test and the domain below work with the
    // written-out length and knots.
    CrvPtr flt(CagdCnvrtPeriodic2FloatCrv(Crv));
    if (!flt)
        return nullptr;
    // Ends that are already open need no further work, and release() keeps the smart pointer from
    // freeing the curve being returned.
    if (BspKnotHasOpenEC(flt->KnotVector, flt->Length, flt->Order))
        return flt.release();
    double a, b;
    CrvDomain(flt.get(), a, b);
    return BspRegion(flt.get(), a, b);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
