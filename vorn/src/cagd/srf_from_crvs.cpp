// Surfaces through a list of curves: the curves as the rows of the control
// mesh, or rows that the surface interpolates at parameters across them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "cagd/crv_fit.h"
#include "cagd/crvs_compatible.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// One curve gives no direction to span: RowParams would divide by a last parameter of zero. Both
// builders below get this limit through CompatibleRows.
constexpr int kMinCurves = 2;

// The position in Rows follows the position in the list, and the callers use it as the row index
// across the surface. They take length, order, knots and point type from rows[0] alone, so they
// depend on the rows agreeing in all of these.
bool CompatibleRows(const CagdCrvStruct *CrvList, std::vector<CrvPtr> &Rows)
{
    std::vector<const CagdCrvStruct *> crvs;
    for (const CagdCrvStruct *c = CrvList; c != nullptr; c = c->Pnext)
        crvs.push_back(c);
    // A null list ends up here as zero curves and gets the same error as a single curve.
    if (static_cast<int>(crvs.size()) < kMinCurves) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    return MakeCrvsCompatible(crvs, Rows);
}

// The knots across n rows for an order and end condition, or the caller's.
bool AcrossKnots(int n, int Order, CagdEndConditionType EC, const double *Given,
                 std::vector<double> &KV)
{
    const bool periodic = EC == CAGD_END_COND_PERIODIC;
    // A periodic direction needs Order - 1 further knots for the control points that wrap around.
    // Five rows of order 4 take 9 knots, or 12 when periodic.
    const int count = n + Order + (periodic ? Order - 1 : 0);
    KV.assign(static_cast<size_t>(count), 0.0);
    // The caller's array must hold count values, including the wrapped part in the periodic case.
    if (Given != nullptr) {
        std::copy(Given, Given + count, KV.begin());
        return true;
    }
    switch (EC) {
    case CAGD_END_COND_OPEN:
        return BspKnotUniformOpen(n, Order, KV.data()) != nullptr;
    case CAGD_END_COND_FLOAT:
        return BspKnotUniformFloat(n, Order, KV.data()) != nullptr;
    case CAGD_END_COND_PERIODIC:
        // The wrapped points are counted in the length here, so that length plus Order comes to
        // exactly the count allocated above.
        return BspKnotUniformPeriodic(n + Order - 1, Order, KV.data()) != nullptr;
    default:
        VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
}

// A B-spline surface with the rows' u shape, n rows across, of Order across.
CagdSrfStruct *NewAcross(const CagdCrvStruct *Row, int n, int Order, bool Periodic,
                         const std::vector<double> &KV)
{
    // The surface is not periodic in u, so its u knots number Length + Order, as copied below. The
    // control points are left for the caller to fill, and KV must come from AcrossKnots or have
    // the same length.
    CagdSrfStruct *srf = BspPeriodicSrfNew(Row->Length, n, Row->Order, Order, FALSE, Periodic,
                                           Row->PType);
    if (srf == nullptr)
        return nullptr;
    std::copy(Row->KnotVector, Row->KnotVector + Row->Length + Row->Order, srf->UKnotVector);
    std::copy(KV.begin(), KV.end(), srf->VKnotVector);
    return srf;
}

// A B-spline needs at least as many control points as its order, so the order drops to the number
// of rows: order 4 over three rows becomes 3. A negative result means that the error has already
// been reported.
int ClampOrder(int Order, int n)
{
    if (Order < 1 || Order > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return -1;
    }
    return std::min(Order, n);
}

// Parameters of the rows by their spacing: uniform, or the mean chord length
// (square root of it for centripetal) over the columns.
std::vector<double> RowParams(const std::vector<CrvPtr> &Rows, CagdParametrizationType Param)
{
    const size_t n = Rows.size();
    std::vector<double> t(n, 0.0);
    for (size_t j = 1; j < n; ++j) {
        double step = 1.0;
        if (Param != CAGD_UNIFORM_PARAM) {
            step = 0.0;
            const CagdCrvStruct *a = Rows[j - 1].get(), *b = Rows[j].get();
            // Distances are taken between control points of equal index, not between points on the
            // curves, so both rows must have the same length.
            for (int i = 0; i < a->Length; ++i) {
                double p[3], q[3];
                CagdCoerceToE3(p, a->Points, i, a->PType);
                CagdCoerceToE3(q, b->Points, i, b->PType);
                const double d = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) +
                                           (p[1] - q[1]) * (p[1] - q[1]) +
                                           (p[2] - q[2]) * (p[2] - q[2]));
                // If two steps have distances 4 and 1 in every column, chord length gives
                // parameters 0, 0.8, 1, while centripetal steps of 2 and 1 give 0, 2/3, 1.
                step += Param == CAGD_CENTRIPETAL_PARAM ? std::sqrt(d) : d;
            }
            step /= a->Length;
            // The negated test also catches a NaN step. Equal parameters would give the fit two
            // conditions at the same place.
            if (!(step > 0.0))
                step = 1e-12; // coincident rows: a minimal distinct step
        }
        t[j] = t[j - 1] + step;
    }
    // The last element is the divisor and is itself divided last, so the earlier ones still see
    // the full length and the last becomes 1.
    for (double &v : t)
        v /= t.back();
    return t;
}

} // namespace

extern "C" {

// The rows become the control points themselves, so the surface is in general only drawn towards
// the inner curves. The caller owns the result.
CagdSrfStruct *CagdSrfFromCrvs(const CagdCrvStruct *CrvList, int OtherOrder,
                               CagdEndConditionType OtherEC, const double *OtherKV)
try {
    std::vector<CrvPtr> rows;
    if (!CompatibleRows(CrvList, rows))
        return nullptr;
    const int n = static_cast<int>(rows.size());
    // The knot count follows from this reduced order, so a caller's OtherKV must be sized for it
    // and not for OtherOrder.
    const int order = ClampOrder(OtherOrder, n);
    std::vector<double> kv;
    if (order < 0 || !AcrossKnots(n, order, OtherEC, OtherKV, kv))
        return nullptr;
    CagdSrfStruct *srf =
        NewAcross(rows[0].get(), n, order, OtherEC == CAGD_END_COND_PERIODIC, kv);
    if (srf == nullptr)
        return nullptr;
    // A rational point keeps its weight at index 0, and the coordinates start at 1. The range from
    // first therefore covers the weight just when there is one.
    const int size = CAGD_PT_SIZE(srf->PType), first = CAGD_IS_RATIONAL_PT(srf->PType) ? 0 : 1;
    for (int j = 0; j < n; ++j)
        for (int c = first; c < first + size; ++c)
            std::copy(rows[static_cast<size_t>(j)]->Points[c],
                      rows[static_cast<size_t>(j)]->Points[c] + srf->ULength,
                      srf->Points[c] + j * srf->ULength);
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Here the curves are met, not just approached: each end condition yields knots and one parameter
// per row, then a fit finds the control rows that reproduce the curves there. OtherParam and
// OtherParamVals count only for the open end condition.
CagdSrfStruct *CagdSrfInterpolateCrvs(const CagdCrvStruct *CrvList, int OtherOrder,
                                      CagdEndConditionType OtherEC,
                                      CagdParametrizationType OtherParam,
                                      const double *OtherParamVals)
try {
    std::vector<CrvPtr> rows;
    if (!CompatibleRows(CrvList, rows))
        return nullptr;
    const int n = static_cast<int>(rows.size());
    const int order = ClampOrder(OtherOrder, n);
    if (order < 0)
        return nullptr;
    const bool periodic = OtherEC == CAGD_END_COND_PERIODIC;
    std::vector<double> kv, params;
    if (OtherEC == CAGD_END_COND_OPEN) {
        params = OtherParamVals != nullptr ? std::vector<double>(OtherParamVals, OtherParamVals + n)
                                           : RowParams(rows, OtherParam);
        // Knots by averaging the parameters, so that each basis function
        // peaks near its own row.
        kv.assign(static_cast<size_t>(order), params.front());
        // With n = 5, order 4 and parameters 0, 0.2, 0.5, 0.8, 1 there is one inner knot, (0.2 +
        // 0.5 + 0.8) / 3 = 0.5. Four knots at either end bring the total to n + order = 9.
        for (int j = 1; j + order <= n; ++j) {
            double sum = 0.0;
            for (int i = j; i < j + order - 1; ++i)
                sum += params[static_cast<size_t>(i)];
            // Order 1 has nothing to average and would divide by zero, so the row's own parameter
            // serves as the knot.
            kv.push_back(order > 1 ? sum / (order - 1) : params[static_cast<size_t>(j)]);
        }
        kv.insert(kv.end(), static_cast<size_t>(order), params.back());
    }
    else if (OtherEC == CAGD_END_COND_FLOAT) {
        // Uniform floating knots; the rows evenly over the domain [0, 1]
        // (the nodes of the end points lie outside it).
        if (!AcrossKnots(n, order, OtherEC, nullptr, kv))
            return nullptr;
        for (int j = 0; j < n; ++j)
            params.push_back(n > 1 ? static_cast<double>(j) / (n - 1) : 0.0);
    }
    else {
        // Periodic: uniform knots, rows at the knots' nodes.
        if (!AcrossKnots(n, order, OtherEC, nullptr, kv))
            return nullptr;
        // An end condition other than the three known ones has been rejected by AcrossKnots before
        // this loop.
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int i = j + 1; i < j + order; ++i)
                sum += kv[static_cast<size_t>(i)];
            double node = order > 1 ? sum / (order - 1) : kv[static_cast<size_t>(j)];
            // A node before the domain start moves on by one period, taken as 1. With five rows,
            // order 4 and knots a fifth apart over 0 to 1, the first node is -0.2 and becomes 0.8,
            // so params need not ascend.
            if (periodic && node < kv[static_cast<size_t>(order) - 1])
                node += 1.0;
            params.push_back(node);
        }
    }
    CagdSrfStruct *srf = NewAcross(rows[0].get(), n, order, periodic, kv);
    if (srf == nullptr)
        return nullptr;
    // The vectors below can throw and the fit can fail, so the surface needs an owner until it is
    // returned.
    SrfPtr owned(srf);
    // One fit for every column and coordinate at once.
    const int size = CAGD_PT_SIZE(srf->PType), first = CAGD_IS_RATIONAL_PT(srf->PType) ? 0 : 1;
    const int len = srf->ULength, dims = size * len;
    // Each row is one sample with dims values, coordinate by coordinate. For nonrational 3D rows
    // of 5 points dims is 15, and y of column 2 in row 3 lies at 3 * 15 + 1 * 5 + 2 = 52. Weights
    // are fitted like the other coordinates.
    std::vector<double> targets(static_cast<size_t>(n) * dims);
    for (int j = 0; j < n; ++j)
        for (int c = 0; c < size; ++c)
            for (int i = 0; i < len; ++i)
                targets[static_cast<size_t>(j) * dims + c * len + i] =
                    rows[static_cast<size_t>(j)]->Points[first + c][i];
    std::vector<std::vector<double>> columns(static_cast<size_t>(dims),
                                             std::vector<double>(static_cast<size_t>(n)));
    // FitPoints writes through these pointers, so columns must not be resized from here on.
    std::vector<double *> out(static_cast<size_t>(dims));
    for (int d = 0; d < dims; ++d)
        out[static_cast<size_t>(d)] = columns[static_cast<size_t>(d)].data();
    if (!FitPoints(kv.data(), n, order, periodic, params, targets, dims, out.data()))
        return nullptr;
    // The solution is stored per column with the row index inside, so it is transposed back into
    // the mesh, where u runs fastest.
    for (int c = 0; c < size; ++c)
        for (int i = 0; i < len; ++i)
            for (int j = 0; j < n; ++j)
                srf->Points[first + c][j * len + i] =
                    columns[static_cast<size_t>(c * len + i)][static_cast<size_t>(j)];
    return owned.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
