// Curve evaluation: B-spline (open, floating, periodic), Bezier and power
// curves, with derivatives. Nothing is allocated per evaluation.
#include <cmath>

#include "cagd.h"
#include "common/bsp_basis.h"
#include "common/point_basis.h"
#include "cagd/crv_util.h"

namespace vorn::cagd {

namespace {

using bsp::kMaxOrder;

// Where the previous point of this thread fell: the first span tried for
// the next one (checked against the knots, so any curve may use it).
thread_local int tSpanHint = -1;

// Point index of basis function j on span s: periodic curves wrap around.
inline int WrapIndex(int Index, int Length)
{
    // Avoids the division for indices already in range. With Length 5, index 6 comes back as point
    // 1.
    return Index < Length ? Index : Index % Length;
}

// Basis functions (and derivatives) of any curve kind at t.
// Returns the index of the first point they weigh, or -1 (reported).
int CrvBasis(const CagdCrvStruct *Crv, double &t, int NumDerivs, double *Derivs)
{
    // Derivs is filled row by row, derivative d of function j at d * order + j, so it needs
    // (NumDerivs + 1) * order entries. The parameter is taken by reference and clamped to the
    // domain before use.
    double a, b;
    CrvDomain(Crv, a, b);
    if (!ClampParam(t, a, b))
        return -1;
    const int order = Crv->Order;
    switch (Crv->GType) {
    case CAGD_CBSPLINE_TYPE: {
        const double *kv = Crv->KnotVector;
        // The search covers EvalLength(Crv) functions, so on a periodic curve the index returned
        // plus j can pass Crv->Length. Callers must wrap it.
        const int span = bsp::FindSpanHinted(kv, EvalLength(Crv), order, t, tSpanHint);
        // The basis recurrence divides by knot differences around the span, so their order is
        // verified before it runs.
        if (!bsp::SpanKnotsOrdered(kv, span, order)) {
            VornCagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
            return -1;
        }
        if (NumDerivs == 0)
            bsp::PointBasis(kv, order, span, t, Derivs);
        else
            bsp::BasisFuncDerivs(kv, order, span, t, NumDerivs, Derivs);
        // On span s only the functions s - order + 1 to s are non-zero. For order 4 and span 3 the
        // first one is 0.
        return span - order + 1;
    }
    case CAGD_CBEZIER_TYPE: {
        if (NumDerivs == 0) {
            bsp::BernsteinBasis(order, t, Derivs);
        }
        else {
            // A Bezier curve is a B-spline with a single span, its knots being order zeros
            // followed by order ones. That lets the general derivative routine serve here, with
            // order - 1 as the span.
            double kv[2 * kMaxOrder];
            for (int i = 0; i < order; ++i) {
                kv[i] = 0.0;
                kv[order + i] = 1.0;
            }
            bsp::BasisFuncDerivs(kv, order, order - 1, t, NumDerivs, Derivs);
        }
        return 0;
    }
    default: {
        // Power basis t^j and its derivatives.
        for (int d = 0; d <= NumDerivs; ++d)
            for (int j = 0; j < order; ++j) {
                double value = 0.0;
                // Below the diagonal the derivative is zero. Leaving value at 0 also avoids a
                // negative exponent, which would be infinite at t = 0.
                if (j >= d) {
                    double factor = 1.0;
                    // Builds j (j - 1) ... (j - d + 1). For j = 3 and d = 2 the factor is 6, so
                    // t^3 gives 6t.
                    for (int m = 0; m < d; ++m)
                        factor *= j - m;
                    value = factor * std::pow(t, j - d);
                }
                Derivs[d * order + j] = value;
            }
        return 0;
    }
    }
}

bool CheckWeight(const CagdCrvStruct *Crv, double Weight)
{
    // Only rational points have a weight in slot 0. For the others that slot is an ordinary
    // coordinate, where zero is a valid value.
    if (CAGD_IS_RATIONAL_PT(Crv->PType) && Weight == 0.0) {
        VornCagdFatalError(CAGD_ERR_W_ZERO);
        return false;
    }
    return true;
}

// The Euclidean point of a non-periodic B-spline curve: the general path's
// result, bit for bit, with the span search hinted and the basis unrolled.
bool EvalBspCrvEuclid(const CagdCrvStruct *Crv, double t, double Out[3])
{
    // Valid for non-periodic curves only: it uses Length directly and reads consecutive points
    // without wrapping. EvalCrvEuclidDerivs makes that choice before calling.
    const int order = Crv->Order, length = Crv->Length;
    const double *kv = Crv->KnotVector;
    if (!ClampParam(t, kv[order - 1], kv[length]))
        return false;
    const int span = bsp::FindSpanHinted(kv, length, order, t, tSpanHint);
    if (!bsp::SpanKnotsOrdered(kv, span, order)) {
        VornCagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
        return false;
    }
    double basis[kMaxOrder];
    bsp::PointBasis(kv, order, span, t, basis);
    const int first = span - order + 1;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int size = CAGD_PT_SIZE(Crv->PType);
    double *const *coords = StoredCoords(Crv);
    double h[CAGD_MAX_PT_SIZE];
    for (int c = 0; c < size; ++c) {
        const double *pts = coords[c] + first;
        double sum = 0.0;
        for (int j = 0; j < order; ++j)
            sum += basis[j] * pts[j];
        h[c] = sum;
    }
    if (!CheckWeight(Crv, h[0]))
        return false;
    const int numCoords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int i = 0; i < 3; ++i) {
        // Coordinates the point type lacks become 0, so a planar curve yields z = 0. Rational
        // points keep the weight in slot 0, which shifts the coordinates by one.
        const double x = i < numCoords ? h[rational ? i + 1 : i] : 0.0;
        Out[i] = rational ? x / h[0] : x;
    }
    return true;
}

} // namespace

// Returns the stored coordinates, so a rational point comes back with its weight first and not
// divided out. Out is already filled when a zero weight makes the call fail.
bool EvalCrv(const CagdCrvStruct *Crv, double t, double *Out)
{
    double basis[kMaxOrder];
    const int first = CrvBasis(Crv, t, 0, basis);
    if (first < 0)
        return false;
    const int order = Crv->Order, length = Crv->Length;
    const int size = CAGD_PT_SIZE(Crv->PType);
    double *const *coords = StoredCoords(Crv);
    // Decided once so that the common case runs without index wrapping. With Length 5, order 4 and
    // first = 2, the points used are 2, 3, 4 and 0.
    const bool wraps = first + order > length;
    for (int c = 0; c < size; ++c) {
        const double *pts = coords[c];
        double sum = 0.0;
        if (wraps)
            for (int j = 0; j < order; ++j)
                sum += basis[j] * pts[WrapIndex(first + j, length)];
        else
            for (int j = 0; j < order; ++j)
                sum += basis[j] * pts[first + j];
        Out[c] = sum;
    }
    return CheckWeight(Crv, Out[0]);
}

// Derivative d starts at d * CAGD_MAX_PT_SIZE whatever the point type, so readers need no
// knowledge of its size. NumDerivs must not exceed kMaxEvalDerivs, for which the local array is
// sized; this is a precondition, not tested here.
bool EvalCrvDerivs(const CagdCrvStruct *Crv, double t, int NumDerivs, double *Out)
{
    double derivs[(kMaxEvalDerivs + 1) * kMaxOrder];
    const int first = CrvBasis(Crv, t, NumDerivs, derivs);
    if (first < 0)
        return false;
    const int order = Crv->Order, length = Crv->Length;
    const int size = CAGD_PT_SIZE(Crv->PType);
    double *const *coords = StoredCoords(Crv);
    for (int d = 0; d <= NumDerivs; ++d)
        for (int c = 0; c < size; ++c) {
            const double *pts = coords[c];
            double sum = 0.0;
            for (int j = 0; j < order; ++j)
                sum += derivs[d * order + j] * pts[WrapIndex(first + j, length)];
            Out[d * CAGD_MAX_PT_SIZE + c] = sum;
        }
    return CheckWeight(Crv, Out[0]);
}

bool EvalCrvEuclidDerivs(const CagdCrvStruct *Crv, double t, int NumDerivs, double Out[][3])
{
    // Only plain points of non-periodic B-splines can take the short path, which neither computes
    // derivatives nor wraps indices.
    if (NumDerivs == 0 && Crv->GType == CAGD_CBSPLINE_TYPE && !Crv->Periodic)
        return EvalBspCrvEuclid(Crv, t, Out[0]);
    double h[(kMaxEvalDerivs + 1) * CAGD_MAX_PT_SIZE];
    if (!EvalCrvDerivs(Crv, t, NumDerivs, h))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int numCoords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int i = 0; i < 3; ++i) {
        // Index of coordinate i in the stored layout (weight first when rational).
        const int c = rational ? i + 1 : i;
        double x[kMaxEvalDerivs + 1];
        for (int d = 0; d <= NumDerivs; ++d)
            x[d] = i < numCoords ? h[d * CAGD_MAX_PT_SIZE + c] : 0.0;
        if (rational) {
            // Quotient rule on X = w x: x = X / w, x' = (X' - w' x) / w,
            // x'' = (X'' - 2 w' x' - w'' x) / w.
            const double w = h[0];
            // The order matters: x' needs the finished x, and x'' needs both. With w = 2, w' = 1,
            // X = 4 and X' = 6, x is 2 and x' is (6 - 1 * 2) / 2 = 2.
            x[0] /= w;
            if (NumDerivs >= 1)
                x[1] = (x[1] - h[CAGD_MAX_PT_SIZE] * x[0]) / w;
            if (NumDerivs >= 2)
                x[2] = (x[2] - 2.0 * h[CAGD_MAX_PT_SIZE] * x[1] -
                        h[2 * CAGD_MAX_PT_SIZE] * x[0]) / w;
        }
        for (int d = 0; d <= NumDerivs; ++d)
            Out[d][i] = x[d];
    }
    return true;
}

} // namespace vorn::cagd

using namespace vorn::cagd;

extern "C" {

// Buf receives stored coordinates, weight included, and needs room for the curve's point size;
// CAGD_MAX_PT_SIZE entries fit any type.
VornBType CagdCrvEvalToData(const CagdCrvStruct *Crv, double t, double *Buf)
{
    if (Buf == nullptr || !CheckCrvFast(Crv))
        return FALSE;
    return EvalCrv(Crv, t, Buf) ? TRUE : FALSE;
}

// The result points to a buffer owned by the thread. The next call on the same thread overwrites
// it, so copy a point before evaluating another, and do not free it.
double *CagdCrvEval(const CagdCrvStruct *Crv, double t)
{
    thread_local double point[CAGD_MAX_PT_SIZE];
    return CagdCrvEvalToData(Crv, t, point) ? point : nullptr;
}

double *BspCrvEvalAtParam(const CagdCrvStruct *Crv, double t)
{
    // A null curve skips the type test and is left to the check inside CagdCrvEvalToData.
    if (Crv != nullptr && !CAGD_IS_BSPLINE_CRV(Crv)) {
        VornCagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return nullptr;
    }
    return CagdCrvEval(Crv, t);
}

double *BzrCrvEvalAtParam(const CagdCrvStruct *Crv, double t)
{
    if (Crv != nullptr && !CAGD_IS_BEZIER_CRV(Crv)) {
        VornCagdFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    return CagdCrvEval(Crv, t);
}

VornBType CagdCrvEvalToE3(const CagdCrvStruct *Crv, double t, double E3Pt[3])
{
    if (E3Pt == nullptr || !CheckCrvFast(Crv))
        return FALSE;
    // Evaluates into a local array first, so E3Pt changes only when the call succeeds.
    double out[1][3];
    if (!EvalCrvEuclidDerivs(Crv, t, 0, out))
        return FALSE;
    for (int i = 0; i < 3; ++i)
        E3Pt[i] = out[0][i];
    return TRUE;
}

} // extern "C"
