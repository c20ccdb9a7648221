// Subdividing a Bezier surface along a curve of its domain that runs from
// one edge to the opposite one: each side is the surface composed with the
// ruled map between the curve and the edge on that side, exactly, in
// Bernstein form.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "common/bzr_coeffs.h"
#include "cagd/bzr_copy.h"
#include "cagd/crv_util.h"
#include "cagd/srf_util.h"
#include "common/bernstein_patch.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
using vorn::tensor::Coeffs;

namespace {

constexpr double kEdgeTol = 1e-8;

// x as a patch over (s, r): a polynomial of r along direction 1.
Coeffs AlongR(const double *Values, int Order)
{
    Coeffs c;
    c.Order[1] = Order;
    c.Values.assign(Values, Values + Order);
    return c;
}

Coeffs OneMinus(const Coeffs &X)
{
    return vorn::tensor::AddScaled(vorn::tensor::Constant(1.0), X, -1.0);
}

// The Bernstein basis of degree Degree composed with the map X (values in
// [0, 1]): Basis[i] = C(Degree, i) X^i (1 - X)^(Degree - i).
std::vector<Coeffs> ComposedBasis(const Coeffs &X, int Degree)
{
    const Coeffs y = OneMinus(X);
    std::vector<Coeffs> xPow(static_cast<size_t>(Degree) + 1), yPow(xPow.size());
    xPow[0] = yPow[0] = vorn::tensor::Constant(1.0);
    for (int i = 1; i <= Degree; ++i) {
        xPow[static_cast<size_t>(i)] = vorn::tensor::Mult(xPow[static_cast<size_t>(i) - 1], X);
        yPow[static_cast<size_t>(i)] = vorn::tensor::Mult(yPow[static_cast<size_t>(i) - 1], y);
    }
    std::vector<Coeffs> basis;
    for (int i = 0; i <= Degree; ++i) {
        Coeffs b = vorn::tensor::Mult(xPow[static_cast<size_t>(i)],
                                      yPow[static_cast<size_t>(Degree - i)]);
        for (double &v : b.Values)
            v *= vorn::bzr::Binomial(Degree, i);
        basis.push_back(std::move(b));
    }
    return basis;
}

// S(U(s, r), V(s, r)) as a Bezier surface of S's point type.
CagdSrfStruct *Compose(const CagdSrfStruct *Srf, const Coeffs &U, const Coeffs &V)
{
    const std::vector<Coeffs> bu = ComposedBasis(U, Srf->UOrder - 1);
    const std::vector<Coeffs> bv = ComposedBasis(V, Srf->VOrder - 1);
    int orders[3] = {1, 1, 1};
    for (int d = 0; d < 2; ++d)
        orders[d] = bu[0].Order[d] + bv[0].Order[d] - 1;
    if (orders[0] > CAGD_MAX_ORDER || orders[1] > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    SrfPtr out(BzrSrfNew(orders[0], orders[1], Srf->PType));
    if (!out)
        return nullptr;
    const int first = CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(Srf->PType);
    const size_t n = static_cast<size_t>(orders[0]) * orders[1];
    for (int c = first; c <= last; ++c)
        for (size_t k = 0; k < n; ++k)
            out->Points[c][k] = 0.0;
    for (int j = 0; j < Srf->VOrder; ++j)
        for (int i = 0; i < Srf->UOrder; ++i) {
            const Coeffs b = vorn::tensor::RaiseTo(
                vorn::tensor::Mult(bu[static_cast<size_t>(i)], bv[static_cast<size_t>(j)]), orders);
            const int index = j * Srf->ULength + i;
            for (int c = first; c <= last; ++c)
                for (size_t k = 0; k < n; ++k)
                    out->Points[c][k] += b.Values[k] * Srf->Points[c][index];
        }
    return out.release();
}

} // namespace

extern "C" {

CagdSrfStruct *BzrSrfSubdivAtCurve(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv)
try {
    if (!CheckSrf(Srf) || !CheckCrv(Crv))
        return nullptr;
    SrfPtr bzr(BzrSrfCopyOf(Srf));
    if (!bzr)
        return nullptr;
    // The curve as one polynomial Bezier piece over [0, 1].
    CrvPtr uv(CAGD_IS_POWER_CRV(Crv) ? CagdCnvrtPwr2BzrCrv(Crv)
                                     : CAGD_IS_BSPLINE_CRV(Crv) ? CagdCnvrtBsp2BzrCrv(Crv)
                                                                 : CagdCrvCopy(Crv));
    if (!uv)
        return nullptr;
    if (uv->Pnext != nullptr || CAGD_IS_RATIONAL_PT(uv->PType) ||
        CAGD_NUM_OF_PT_COORD(uv->PType) < 2) {
        VornCagdFatalError(CAGD_ERR_WRONG_CRV);
        return nullptr;
    }
    const int k = uv->Order, n = k - 1;
    const double *cu = uv->Points[1], *cv = uv->Points[2];
    // Across v (from the edge v = 0 to v = 1) the surface splits in u; across
    // u in v. A curve running the other way is reversed first.
    int splitDir = -1;
    bool reversed = false;
    if (std::fabs(cv[0]) < kEdgeTol && std::fabs(cv[n] - 1.0) < kEdgeTol)
        splitDir = 0;
    else if (std::fabs(cv[n]) < kEdgeTol && std::fabs(cv[0] - 1.0) < kEdgeTol)
        splitDir = 0, reversed = true;
    else if (std::fabs(cu[0]) < kEdgeTol && std::fabs(cu[n] - 1.0) < kEdgeTol)
        splitDir = 1;
    else if (std::fabs(cu[n]) < kEdgeTol && std::fabs(cu[0] - 1.0) < kEdgeTol)
        splitDir = 1, reversed = true;
    if (splitDir < 0) {
        VornCagdFatalError(CAGD_ERR_WRONG_CRV);
        return nullptr;
    }
    std::vector<double> a(cu, cu + k), b(cv, cv + k);
    if (reversed) {
        std::reverse(a.begin(), a.end());
        std::reverse(b.begin(), b.end());
    }
    // The curve's coordinate across the cut runs along the cut direction's
    // partner; the cut coordinate mixes with the edge by s.
    const Coeffs across = AlongR(splitDir == 0 ? a.data() : b.data(), k);
    const Coeffs along = AlongR(splitDir == 0 ? b.data() : a.data(), k);
    Coeffs s;
    s.Order[0] = 2;
    s.Values = {0.0, 1.0};
    const Coeffs low = vorn::tensor::Mult(s, across);
    const Coeffs high =
        vorn::tensor::AddScaled(across, vorn::tensor::Mult(s, OneMinus(across)), 1.0);
    SrfPtr first, second;
    if (splitDir == 0) {
        first.reset(Compose(bzr.get(), low, along));
        second.reset(Compose(bzr.get(), high, along));
    } else {
        // (r, s) order: the first direction runs along the curve.
        SrfPtr lowSwapped(Compose(bzr.get(), along, low));
        SrfPtr highSwapped(Compose(bzr.get(), along, high));
        if (lowSwapped && highSwapped) {
            first.reset(CagdSrfReverse2(lowSwapped.get()));
            second.reset(CagdSrfReverse2(highSwapped.get()));
        }
    }
    if (!first || !second)
        return nullptr;
    first->Pnext = second.release();
    return first.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
