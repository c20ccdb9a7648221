// Merging interior knots of two splines.
#include "common/knot_merge.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vorn
{

void SnapInteriorKnots(double *KV, int Len, int Order, const double *Other, int OtherLen,
                       int OtherOrder, double Tol)
{
    for (int i = Order; i < Len; ++i)
        for (int j = OtherOrder; j < OtherLen; ++j)
            if (std::fabs(KV[i] - Other[j]) <= Tol) {
                // Takes the first knot of Other within Tol, not the nearest. The exact copy
                // matters because KnotsToAdd compares knots by equality.
                KV[i] = Other[j];
                break;
            }
}

std::vector<double> KnotsToAdd(const double *KV, int Len, int Order, const double *Other,
                               int OtherLen, int OtherOrder)
{
    // The max leaves an empty range when there are no interior knots.
    const std::vector<double> mine(KV + Order, KV + std::max(Len, Order));
    const std::vector<double> other(Other + OtherOrder, Other + std::max(OtherLen, OtherOrder));
    // Multiset difference: the copies Other holds beyond Mine's.
    std::vector<double> missing;
    // Needs both ranges sorted. With 0.5, 0.5, 0.7 in other and 0.5 in mine, it yields 0.5, 0.7.
    std::set_difference(other.begin(), other.end(), mine.begin(), mine.end(),
                        std::back_inserter(missing));
    std::vector<double> add;
    for (double t : missing) {
        const long have =
            std::count(mine.begin(), mine.end(), t) + std::count(add.begin(), add.end(), t);
        // Counts the copies already queued too: at Order 3, two present and two missing copies
        // give one insertion.
        if (have < Order)
            add.push_back(t);
    }
    return add;
}

} // namespace vorn
