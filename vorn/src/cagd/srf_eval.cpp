// Surface evaluation: the basis of each direction is computed once per point
// and contracted with the mesh; nothing is allocated per evaluation.
#include <cmath>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/point_basis.h"
#include "common/tensor_eval.h"
#include "common/exception_guard.h"

namespace vorn::cagd
{

namespace
{

// Evaluates a surface at one parameter pair, either as a packed point with its weight or as a
// Euclidean position with first partials. The public functions check the surface and end in
// EvalSrf, which sends plain values of non-periodic B-splines to a faster path and the rest
// through the general tensor sampling. EvalSrfEuclid divides by the weight afterwards. The span
// hints and the buffer returned by CagdSrfEval belong to the thread.
tensor::DirKind KindOf(const CagdSrfStruct *Srf)
{
    switch (Srf->GType) {
    case CAGD_SBEZIER_TYPE:
        return tensor::DirKind::Bezier;
    case CAGD_SPOWER_TYPE:
        return tensor::DirKind::Power;
    default:
        return tensor::DirKind::BSpline;
    }
}

// Turns a NaN, an infinity or a zero weight into a reported error, so that EvalSrfEuclid can
// divide by the weight afterwards.
bool CheckResult(const CagdSrfStruct *Srf, const double *Point)
{
    const int size = CAGD_PT_SIZE(Srf->PType);
    for (int c = 0; c < size; ++c)
        if (!std::isfinite(Point[c])) {
            VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return false;
        }
    if (CAGD_IS_RATIONAL_PT(Srf->PType) && Point[0] == 0.0) {
        VornCagdFatalError(CAGD_ERR_W_ZERO);
        return false;
    }
    return true;
}

// Where the previous point of this thread fell in each direction: the first
// span tried for the next one (checked against the knots, so any surface
// may use it).
thread_local int tUSpanHint = -1, tVSpanHint = -1;

// Contract's sums for one point of a surface, in the same order, the u order
// KU known at compile time (0: Ku).
template <int KU>
void ContractPoint(double *const *Coords, int Size, int ULength, int Ku, const double *Bu,
                   int FirstU, int Kv, const double *Bv, int FirstV, double *Out)
{
    // With KU fixed the inner loop has a constant length, which the compiler can unroll; KU = 0
    // falls back to the run-time order.
    const int ku = KU > 0 ? KU : Ku;
    // Index of the first control point that counts: FirstV = 2, ULength = 5 and FirstU = 1 give
    // 11. The cast makes the product run in size_t rather than int.
    const size_t base = static_cast<size_t>(FirstV) * ULength + FirstU;
    for (int c = 0; c < Size; ++c) {
        const double *row = Coords[c] + base;
        double sum = 0.0;
        // Row moves by ULength, one mesh row per v basis function, and the u sum is finished
        // before it is weighted by Bv.
        for (int j = 0; j < Kv; ++j, row += ULength) {
            double rowSum = 0.0;
            for (int i = 0; i < ku; ++i)
                rowSum += Bu[i] * row[i];
            sum += Bv[j] * rowSum;
        }
        Out[c] = sum;
    }
}

// The value of a non-periodic B-spline surface: the general path's result
// without its per-direction dispatch and with the span search hinted.
bool EvalBspSrfPoint(const CagdSrfStruct *Srf, double u, double v, double *Out)
{
    const int ku = Srf->UOrder, kv = Srf->VOrder, lu = Srf->ULength, lv = Srf->VLength;
    const double *ukv = Srf->UKnotVector, *vkv = Srf->VKnotVector;
    // The domain runs from knot order - 1 to knot length: with order 4 and 7 control points, from
    // knot 3 to knot 7. The clamped u and v are the ones used below.
    if (!tensor::ClampParam(VornCagdFatalError, CAGD_ERR_U_NOT_IN_SRF, u, ukv[ku - 1], ukv[lu]) ||
        !tensor::ClampParam(VornCagdFatalError, CAGD_ERR_V_NOT_IN_SRF, v, vkv[kv - 1], vkv[lv]))
        return false;
    const int su = bsp::FindSpanHinted(ukv, lu, ku, u, tUSpanHint);
    const int sv = bsp::FindSpanHinted(vkv, lv, kv, v, tVSpanHint);
    // Unordered knots are reported before PointBasis reads them.
    if (!bsp::SpanKnotsOrdered(ukv, su, ku) || !bsp::SpanKnotsOrdered(vkv, sv, kv)) {
        VornCagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
        return false;
    }
    double bu[CAGD_MAX_ORDER], bv[CAGD_MAX_ORDER];
    bsp::PointBasis(ukv, ku, su, u, bu);
    bsp::PointBasis(vkv, kv, sv, v, bv);
    const int size = CAGD_PT_SIZE(Srf->PType);
    // Points[0] is the weight row, which a polynomial surface skips. Out is therefore packed: the
    // weight comes first if there is one, otherwise x does.
    double *const *coords = Srf->Points + (CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1);
    // A span touches as many control points as the order: span 5 with order 4 starts at 2 and uses
    // 2 to 5.
    const int fu = su - ku + 1, fv = sv - kv + 1;
    switch (ku) {
    case 4:
        ContractPoint<4>(coords, size, lu, ku, bu, fu, kv, bv, fv, Out);
        break;
    case 6:
        ContractPoint<6>(coords, size, lu, ku, bu, fu, kv, bv, fv, Out);
        break;
    default:
        ContractPoint<0>(coords, size, lu, ku, bu, fu, kv, bv, fv, Out);
        break;
    }
    return CheckResult(Srf, Out);
}

} // namespace

bool EvalSrf(const CagdSrfStruct *Srf, double u, double v, int NumDerivs, double *Out)
{
    // The fast path yields values only and does no index wrapping, so derivatives and periodic
    // directions must take the general path.
    if (NumDerivs == 0 && Srf->GType == CAGD_SBSPLINE_TYPE && !Srf->UPeriodic && !Srf->VPeriodic)
        return EvalBspSrfPoint(Srf, u, v, Out);
    if (!ClampSrfParam(Srf, 0, u) || !ClampSrfParam(Srf, 1, v))
        return false;
    const tensor::DirKind kind = KindOf(Srf);
    tensor::DirSample su, sv, unit;
    // The strides 1 and ULength are the index steps between neighbours in u and in v; they have to
    // match the row-by-row mesh layout.
    if (!tensor::SampleDirection(kind, Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic,
                                 1, u, NumDerivs, su) ||
        !tensor::SampleDirection(kind, Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic,
                                 Srf->ULength, v, NumDerivs, sv)) {
        VornCagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
        return false;
    }
    // Contract works over three directions; the unit sample fills the one a surface lacks.
    tensor::UnitSample(unit);
    const int size = CAGD_PT_SIZE(Srf->PType);
    double *const *coords = Srf->Points + (CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1);
    tensor::Contract(coords, size, su, false, sv, false, unit, false, Out);
    if (NumDerivs > 0) {
        // The partials are still homogeneous and lie at fixed offsets of CAGD_MAX_PT_SIZE,
        // whatever the point type, so Out needs three such blocks when NumDerivs is above 0.
        tensor::Contract(coords, size, su, true, sv, false, unit, false, Out + CAGD_MAX_PT_SIZE);
        tensor::Contract(coords, size, su, false, sv, true, unit, false,
                         Out + 2 * CAGD_MAX_PT_SIZE);
    }
    return CheckResult(Srf, Out);
}

// NumDerivs must be 0 or 1, because h holds three blocks. Out needs one row for the position and
// two more, du then dv, when derivatives are asked for.
bool EvalSrfEuclid(const CagdSrfStruct *Srf, double u, double v, int NumDerivs, double Out[][3])
{
    double h[3 * CAGD_MAX_PT_SIZE];
    if (!EvalSrf(Srf, u, v, NumDerivs, h))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int numCoords = CAGD_NUM_OF_PT_COORD(Srf->PType);
    const double w = rational ? h[0] : 1.0;
    for (int i = 0; i < 3; ++i) {
        const int c = rational ? i + 1 : i;
        const bool present = i < numCoords;
        // Coordinates the point type lacks become 0, so a planar surface lies in z = 0.
        const double x = present ? h[c] / w : 0.0;
        Out[0][i] = x;
        // For w = 2 and X = 6, x is 3; with X' = 8 and w' = 1 the partial is (8 - 1 * 3) / 2 =
        // 2.5. The position must be divided first because the rule uses x.
        for (int k = 1; k <= NumDerivs * 2; ++k) {
            const double *d = h + k * CAGD_MAX_PT_SIZE;
            // Quotient rule on X = w x: x' = (X' - w' x) / w.
            Out[k][i] = present ? (d[c] - (rational ? d[0] : 0.0) * x) / w : 0.0;
        }
    }
    return true;
}

} // namespace vorn::cagd

using namespace vorn::cagd;

extern "C" {

VornBType CagdSrfEvalToData(const CagdSrfStruct *Srf, double u, double v, double *Buf)
try {
    if (Buf == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    if (!CheckSrfFast(Srf))
        return FALSE;
    return EvalSrf(Srf, u, v, 0, Buf) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The result lives in a buffer of the thread and is overwritten by the next call there. Callers
// that need two points at once should copy the first or use CagdSrfEvalToData.
double *CagdSrfEval(const CagdSrfStruct *Srf, double u, double v)
try {
    thread_local double point[CAGD_MAX_PT_SIZE];
    return CagdSrfEvalToData(Srf, u, v, point) ? point : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double *BspSrfEvalAtParam(const CagdSrfStruct *Srf, double u, double v)
try {
    // A null surface skips the kind test, which would read through it, and is left to the check in
    // CagdSrfEvalToData.
    if (Srf != nullptr && !CAGD_IS_BSPLINE_SRF(Srf)) {
        VornCagdFatalError(CAGD_ERR_BSP_SRF_EXPECT);
        return nullptr;
    }
    return CagdSrfEval(Srf, u, v);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double *BzrSrfEvalAtParam(const CagdSrfStruct *Srf, double u, double v)
try {
    if (Srf != nullptr && !CAGD_IS_BEZIER_SRF(Srf)) {
        VornCagdFatalError(CAGD_ERR_BZR_SRF_EXPECT);
        return nullptr;
    }
    return CagdSrfEval(Srf, u, v);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdSrfEvalToE3(const CagdSrfStruct *Srf, double u, double v, double E3Pt[3])
try {
    if (E3Pt == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    if (!CheckSrfFast(Srf))
        return FALSE;
    // The local buffer keeps E3Pt unchanged when the evaluation fails.
    double out[1][3];
    if (!EvalSrfEuclid(Srf, u, v, 0, out))
        return FALSE;
    for (int i = 0; i < 3; ++i)
        E3Pt[i] = out[0][i];
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
