/*
 * Sizes and fills default knot vectors, and answers questions about existing ones: their domain,
 * breaks, Greville values and knot multiplicities. The functions share one indexing convention:
 * KnotVectorLength gives the array size, and KnotDomain uses it to find the domain ends, for open
 * and periodic directions alike. The searches assume that the knots are in ascending order.
 * KnotMult compares exactly, so a computed parameter should pass through SnapToKnot first.
 */
#include "common/knot_vectors.h"

#include <algorithm>
#include <cmath>

#include "cagd.h"
#include "misc.h"

namespace vorn
{

int KnotVectorLength(int Length, int Order, bool Periodic)
{
    return Length + Order + (Periodic ? Order - 1 : 0);
}

void FillUniformOpenKnots(double *KV, int Length, int Order)
{
    // Length must be at least Order. Length 5 with Order 3 leaves 2 interior knots: 0 0 0 1/3 2/3
    // 1 1 1.
    const int interior = Length - Order;
    for (int i = 0; i < Order; ++i) {
        KV[i] = 0.0;
        KV[Length + i] = 1.0;
    }
    for (int j = 0; j < interior; ++j)
        KV[Order + j] = static_cast<double>(j + 1) / (interior + 1);
}

void FillUniformPeriodicKnots(double *KV, int Length, int Order)
{
    const int count = KnotVectorLength(Length, Order, true);
    // Length 4 with Order 3 gives 9 knots from -0.5 to 1.5; KV[2] is 0 and KV[6] is 1, the ends
    // KnotDomain picks.
    for (int i = 0; i < count; ++i)
        KV[i] = static_cast<double>(i - (Order - 1)) / Length;
}

double *NewDefaultKnotVector(int Length, int Order, bool Periodic)
{
    const int count = KnotVectorLength(Length, Order, Periodic);
    double *kv = static_cast<double *>(VornMalloc(sizeof(double) * count));
    if (kv == nullptr)
        return nullptr;
    if (Periodic)
        FillUniformPeriodicKnots(kv, Length, Order);
    else
        FillUniformOpenKnots(kv, Length, Order);
    return kv;
}

void KnotDomain(const double *KV, int Length, int Order, bool Periodic, double &Min, double &Max)
{
    Min = KV[Order - 1];
    Max = KV[KnotVectorLength(Length, Order, Periodic) - Order];
}

std::vector<double> DomainBreaks(const double *KV, int Length, int Order, bool Periodic)
{
    double a, b;
    KnotDomain(KV, Length, Order, Periodic, a, b);
    std::vector<double> breaks{a};
    const int len = KnotVectorLength(Length, Order, Periodic);
    // The strict comparisons drop repeated knots and those equal to either end, so each break
    // appears once when the domain is not empty.
    for (int i = Order; i < len - Order; ++i)
        if (KV[i] > breaks.back() && KV[i] < b)
            breaks.push_back(KV[i]);
    breaks.push_back(b);
    return breaks;
}

double GrevilleAbscissa(const double *KV, int Order, int Index)
{
    // At order 1 the mean below would divide by zero.
    if (Order <= 1)
        return 0.5 * (KV[Index] + KV[Index + 1]);
    double sum = 0.0;
    // For knots 0 0 0 1/3 2/3 1 1 1 at Order 3, index 1 averages 0 and 1/3 to 1/6.
    for (int i = 1; i < Order; ++i)
        sum += KV[Index + i];
    return sum / (Order - 1);
}

double ParamTol(double a, double b)
{
    // Relative for large parameters but never below CAGD_PARAM_TOL: a domain of [0, 1000] gets
    // 1000 times that constant.
    return CAGD_PARAM_TOL * std::max({1.0, std::fabs(a), std::fabs(b)});
}

double SnapToKnot(const double *KV, int Length, int Order, bool Periodic, double t)
{
    const int len = KnotVectorLength(Length, Order, Periodic);
    double a, b;
    KnotDomain(KV, Length, Order, Periodic, a, b);
    const double tol = ParamTol(a, b);
    // First knot not below t - tol; the nearest candidates are it and the next.
    const double *it = std::lower_bound(KV, KV + len, t - tol);
    // Starting from tol means a candidate farther away than that cannot win, and t comes back
    // unchanged.
    double best = t, bestDist = tol;
    for (int i = 0; i < 2 && it + i < KV + len; ++i) {
        double dist = std::fabs(it[i] - t);
        if (dist <= bestDist) {
            best = it[i];
            bestDist = dist;
        }
    }
    return best;
}

int KnotMult(const double *KV, int Length, int Order, bool Periodic, double t)
{
    const int len = KnotVectorLength(Length, Order, Periodic);
    // The knots equal to t form one run in sorted order; its length is 0 when t is not a knot.
    auto range = std::equal_range(KV, KV + len, t);
    return static_cast<int>(range.second - range.first);
}

} // namespace vorn
