// Derivative and integral curves, tangents and normals.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cagd.h"
#include "common/bzr_coeffs.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// Derivative of every stored coordinate as a polynomial (the weight included).
CagdCrvStruct *DerivePolynomial(const CagdCrvStruct *Crv)
{
    const int k = Crv->Order, size = CAGD_PT_SIZE(Crv->PType);
    if (k == 1) {
        // A piecewise constant: derivative zero, same structure.
        CagdCrvStruct *out = CagdCrvCopy(Crv);
        if (out != nullptr)
            for (int c = 0; c < size; ++c)
                for (int i = 0; i < out->Length; ++i)
                    StoredCoords(out)[c][i] = 0.0;
        return out;
    }
    switch (Crv->GType) {
    case CAGD_CBEZIER_TYPE:
    case CAGD_CPOWER_TYPE: {
        const bool power = CAGD_IS_POWER_CRV(Crv);
        // A derivative has one order less, so k coefficients give k - 1. The k == 1 case had to
        // leave earlier, or an order of zero would be asked for here.
        CagdCrvStruct *out = power ? PwrCrvNew(k - 1, Crv->PType) : BzrCrvNew(k - 1, Crv->PType);
        if (out == nullptr) {
            VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        for (int c = 0; c < size; ++c) {
            const double *src = StoredCoords(Crv)[c];
            double *dst = StoredCoords(out)[c];
            // Power coefficients follow d/dt t^(j+1) = (j + 1) t^j: 1 + 2t + 3t^2, stored as {1,
            // 2, 3}, becomes {2, 6}.
            if (power)
                for (int j = 0; j < k - 1; ++j)
                    dst[j] = (j + 1) * src[j + 1];
            else
                vorn::bzr::DeriveCoeffs(src, k, dst);
        }
        return out;
    }
    default: {
        CrvPtr flt(ToFloatBsp(Crv));
        if (!flt)
            return nullptr;
        // Count and knots come from the converted curve, not from Crv, since the conversion may
        // change both.
        const int n = flt->Length;
        const double *kv = flt->KnotVector;
        CagdCrvStruct *out = NewBsp(n - 1, k - 1, Crv->PType);
        if (out == nullptr)
            return nullptr;
        // Drops the first and last knot: n + k knots become n + k - 2, which is (n - 1) + (k - 1),
        // as the new length and order need. For n = k = 3, {0,0,0,1,1,1} becomes {0,0,1,1}.
        std::copy(kv + 1, kv + n + k - 1, out->KnotVector);
        for (int c = 0; c < size; ++c) {
            const double *src = StoredCoords(flt.get())[c];
            double *dst = StoredCoords(out)[c];
            for (int i = 0; i < n - 1; ++i) {
                // A knot of full multiplicity leaves an empty support: zero.
                const double span = kv[i + k] - kv[i + 1];
                // With k = 3, knots {0,0,0,1,1,1} and values {0, 1, 4}, both spans are 1 and the
                // result is 2 * 1 = 2 and 2 * 3 = 6.
                dst[i] = span > 0.0 ? (k - 1) * (src[i + 1] - src[i]) / span : 0.0;
            }
        }
        return out;
    }
    }
}

// One Bezier piece of (w X' - w' X) / w^2 over an interval of length Scale:
// numerators of order 2k - 2 raised to the order 2k - 1 of w^2.
void RationalDerivPiece(const CagdCrvStruct *Piece, double Scale, CagdCrvStruct *Out)
{
    // Needs k of at least 2, because the derivatives hold k - 1 coefficients, and 2k - 1 within
    // CAGD_MAX_ORDER. DeriveRational settles both before calling.
    const int k = Piece->Order, numCoords = CAGD_NUM_OF_PT_COORD(Piece->PType);
    double dw[CAGD_MAX_ORDER], dx[CAGD_MAX_ORDER];
    double a[2 * CAGD_MAX_ORDER], b[2 * CAGD_MAX_ORDER];
    const double *w = Piece->Points[0];
    vorn::bzr::DeriveCoeffs(w, k, dw);
    // The new weight w^2 has order 2k - 1 and is not divided by Scale: it holds no derivative, so
    // the chain rule leaves it alone.
    vorn::bzr::MultCoeffs(w, k, w, k, Out->Points[0]);
    for (int c = 1; c <= numCoords; ++c) {
        const double *x = Piece->Points[c];
        vorn::bzr::DeriveCoeffs(x, k, dx);
        vorn::bzr::MultCoeffs(w, k, dx, k - 1, a);
        vorn::bzr::MultCoeffs(dw, k - 1, x, k, b);
        // The piece runs over a local u in [0, 1] with t = start + Scale * u, so d/dt is d/du
        // divided by Scale. Both products contain exactly one derivative, hence a single division.
        // On an interval of length 0.5 the numerators double.
        for (int i = 0; i < 2 * k - 2; ++i)
            a[i] = (a[i] - b[i]) / Scale;
        // Numerators and weight must share one order to sit in the same curve. For k = 3 the
        // numerators have order 4 and are raised to 5.
        vorn::bzr::RaiseCoeffs(a, 2 * k - 2, 2 * k - 1, Out->Points[c]);
    }
}

// Applies the quotient rule on Bezier pieces, where products of polynomials are simple coefficient
// products. A power curve goes to Bezier form and back, a B-spline is cut at its breaks and the
// derived pieces are joined again.
CagdCrvStruct *DeriveRational(const CagdCrvStruct *Crv)
{
    const int k = Crv->Order;
    // Squaring the weight sets the order of the result: k = 3 gives 5. Testing it first also keeps
    // the fixed arrays of RationalDerivPiece large enough.
    if (2 * k - 1 > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    if (k == 1)
        return DerivePolynomial(Crv);
    // Recursion relies on the conversion returning a curve that is no longer of power type, so it
    // goes one level deep. The holders free both intermediate curves on return.
    if (CAGD_IS_POWER_CRV(Crv)) {
        CrvPtr bzr(CagdCnvrtPwr2BzrCrv(Crv));
        CrvPtr deriv(bzr ? DeriveRational(bzr.get()) : nullptr);
        return deriv ? CagdCnvrtBzr2PwrCrv(deriv.get()) : nullptr;
    }

    // The opened curve is declared out here because its knots are needed again at the end, when
    // the joints are classified.
    CrvPtr open, pieces;
    std::vector<double> breaks;
    if (CAGD_IS_BEZIER_CRV(Crv)) {
        pieces.reset(CagdCrvCopy(Crv));
        breaks = {0.0, 1.0};
    }
    else {
        open.reset(ToOpenBsp(Crv));
        if (!open)
            return nullptr;
        // Length + 1 entries are enough for the distinct knots of the domain, which runs from knot
        // k - 1 to knot Length. The second resize trims the vector to the number found, and later
        // code takes its size as the number of breaks.
        breaks.resize(static_cast<size_t>(open->Length) + 1);
        breaks.resize(static_cast<size_t>(DomainBreaks(open.get(), breaks.data())));
        pieces.reset(BspToBzrPieces(open.get(), breaks.data(), static_cast<int>(breaks.size())));
    }
    if (!pieces)
        return nullptr;

    CrvPtr derivs;
    CagdCrvStruct *tail = nullptr;
    int j = 0;
    // Piece j covers breaks[j] to breaks[j + 1], so the list must keep the order of the breaks and
    // hold one piece fewer than there are breaks.
    for (const CagdCrvStruct *piece = pieces.get(); piece != nullptr; piece = piece->Pnext, ++j) {
        CagdCrvStruct *d = BzrCrvNew(2 * k - 1, Crv->PType);
        if (d == nullptr) {
            VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        RationalDerivPiece(piece, breaks[j + 1] - breaks[j], d);
        // Only the head is put in the owning pointer; later pieces hang on it through Pnext. The
        // tail pointer owns nothing and just avoids walking the list again.
        if (tail == nullptr)
            derivs.reset(d);
        else
            tail->Pnext = d;
        tail = d;
    }
    if (CAGD_IS_BEZIER_CRV(Crv))
        return derivs.release();
    // The derivative jumps where the curve is only C0.
    std::unique_ptr<bool[]> joints(new bool[breaks.size()]());
    // A knot of multiplicity m leaves a curve of order k with k - 1 - m continuous derivatives, so
    // m >= k - 1 means C0 at best. For k = 4 that is three equal knots. The end entries are
    // skipped and stay false from the value initialisation.
    for (size_t i = 1; i + 1 < breaks.size(); ++i)
        joints[i] = KnotMult(open.get(), breaks[i]) >= k - 1;
    return BzrPiecesToBsp(derivs.get(), breaks.data(), joints.get());
}

double Length3(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCrvDerive(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    // The derivative of X / w is not X' / w', so rational curves need the quotient rule. This also
    // decides the order of the result: k - 1 for polynomial curves, 2k - 1 for rational ones of
    // order 2 or more.
    return CAGD_IS_RATIONAL_PT(Crv->PType) ? DeriveRational(Crv) : DerivePolynomial(Crv);
} catch (...) {
    // An exception must not cross the C interface, so it is reported here and the caller gets a
    // null pointer.
    vorn::ReportEscapingException(__func__);
    return {};
}

// Derives the weight like any other coordinate. For a rational curve the result therefore holds X'
// and w' separately and is not the derivative of the Euclidean curve; CagdCrvDerive gives that.
CagdCrvStruct *CagdCrvDeriveScalar(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    return DerivePolynomial(Crv);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdCrvTangentToData(const CagdCrvStruct *Crv, double t, VornBType Normalize,
                               double Tangent[3])
{
    if (Tangent == nullptr || !CheckCrvFast(Crv))
        return FALSE;
    double d[2][3];
    if (!EvalCrvEuclidDerivs(Crv, t, 1, d))
        return FALSE;
    const double len = Length3(d[1]);
    // Where the curve has zero speed there is no direction to normalise: the zero vector is handed
    // out unchanged and the call still returns TRUE. Callers that need a unit vector must test for
    // this.
    for (int i = 0; i < 3; ++i)
        Tangent[i] = Normalize && len > 0.0 ? d[1][i] / len : d[1][i];
    return TRUE;
}

VornBType CagdCrvNormalToData(const CagdCrvStruct *Crv, double t, VornBType Normalize,
                              double Normal[3])
{
    if (Normal == nullptr || !CheckCrvFast(Crv))
        return FALSE;
    double d[3][3];
    if (!EvalCrvEuclidDerivs(Crv, t, 2, d))
        return FALSE;
    const double *tan = d[1], *acc = d[2];
    double n[3];
    if (CAGD_NUM_OF_PT_COORD(Crv->PType) <= 2) {
        // In the plane the normal is the tangent turned by +90 degrees, (1, 0) giving (0, 1). It
        // stays on the left of the curve whichever way the curve bends, and exists on straight
        // lines too.
        n[0] = -tan[1];
        n[1] = tan[0];
        n[2] = 0.0;
    }
    else {
        // (T x C'') x T: the part of C'' orthogonal to T, scaled by |T|^2.
        const double b[3] = {tan[1] * acc[2] - tan[2] * acc[1], tan[2] * acc[0] - tan[0] * acc[2],
                             tan[0] * acc[1] - tan[1] * acc[0]};
        // With T = (2, 0, 0) and C'' = (3, 1, 0), b is (0, 0, 2) and n is (0, 4, 0): the part (0,
        // 1, 0) across T, times |T|^2 = 4.
        n[0] = b[1] * tan[2] - b[2] * tan[1];
        n[1] = b[2] * tan[0] - b[0] * tan[2];
        n[2] = b[0] * tan[1] - b[1] * tan[0];
    }
    const double len = Length3(n);
    // Written as a negated comparison so that a NaN length fails too. In space a straight stretch
    // ends here, as C'' then has no part across T. Normal is left untouched on failure.
    if (!(len > 1e-30)) {
        VornCagdFatalError(CAGD_ERR_CANNOT_COMPUTE_NRML);
        return FALSE;
    }
    for (int i = 0; i < 3; ++i)
        Normal[i] = Normalize ? n[i] / len : n[i];
    return TRUE;
}

// Builds the antiderivative that is zero at the start of the domain, with the order raised by one.
// All stored coordinates are integrated independently.
CagdCrvStruct *CagdCrvIntegrate(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    // The integral of a quotient of polynomials is in general not rational, so no curve of this
    // kind could hold it.
    if (CAGD_IS_RATIONAL_PT(Crv->PType)) {
        VornCagdFatalError(CAGD_ERR_POLYNOMIAL_EXPECTED);
        return nullptr;
    }
    const int k = Crv->Order, size = CAGD_PT_SIZE(Crv->PType);
    if (k + 1 > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    if (CAGD_IS_POWER_CRV(Crv) || CAGD_IS_BEZIER_CRV(Crv)) {
        const bool power = CAGD_IS_POWER_CRV(Crv);
        CagdCrvStruct *out = power ? PwrCrvNew(k + 1, Crv->PType) : BzrCrvNew(k + 1, Crv->PType);
        if (out == nullptr) {
            VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        for (int c = 0; c < size; ++c) {
            const double *src = StoredCoords(Crv)[c];
            double *dst = StoredCoords(out)[c];
            dst[0] = 0.0;
            // Both rules invert the derivative, with dst[0] = 0 as the constant. For k = 2 and {2,
            // 6}, the power form gives {0, 2, 3}, which is 2t + 3t^2, and the Bezier form gives
            // the running sum {0, 1, 4}.
            for (int j = 1; j <= k; ++j)
                dst[j] = power ? src[j - 1] / j : dst[j - 1] + src[j - 1] / k;
        }
        return out;
    }
    // Integral of N_{i,k} is (KV[i+k] - KV[i]) / k times the sum of the
    // order k + 1 functions from i + 1 on, over the vector with both ends
    // repeated once more.
    CrvPtr open(ToOpenBsp(Crv));
    if (!open)
        return nullptr;
    const int n = open->Length;
    const double *kv = open->KnotVector;
    // Length and order both grow by one, so n + k + 2 knots are needed: the old ones plus one at
    // either end. {0,0,1,1} becomes {0,0,0,1,1,1}.
    CagdCrvStruct *out = NewBsp(n + 1, k + 1, Crv->PType);
    if (out == nullptr)
        return nullptr;
    out->KnotVector[0] = kv[0];
    std::copy(kv, kv + n + k, out->KnotVector + 1);
    out->KnotVector[n + k + 1] = kv[n + k - 1];
    for (int c = 0; c < size; ++c) {
        const double *src = StoredCoords(open.get())[c];
        double *dst = StoredCoords(out)[c];
        dst[0] = 0.0;
        // For k = 2, knots {0,0,1,1} and values {2, 6}, the steps are 2 * 1 / 2 = 1 and 6 * 1 / 2
        // = 3, giving {0, 1, 4}.
        for (int j = 1; j <= n; ++j)
            dst[j] = dst[j - 1] + src[j - 1] * (kv[j - 1 + k] - kv[j - 1]) / k;
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
