// Merging the knots of two splines of one direction, as making them
// compatible needs (curves, surfaces and trivariates alike).
#ifndef VORN_COMMON_KNOT_MERGE_H
#define VORN_COMMON_KNOT_MERGE_H

#include <vector>

namespace vorn
{

// Knots of the open knot vector KV (Len points, Order) within Tol of an
// interior knot of Other (OtherLen, OtherOrder) move onto it.
void SnapInteriorKnots(double *KV, int Len, int Order, const double *Other, int OtherLen,
                       int OtherOrder, double Tol);

// The knots to insert into KV so that its interior holds every interior knot
// of Other as often as Other does (never beyond multiplicity Order), sorted.
std::vector<double> KnotsToAdd(const double *KV, int Len, int Order, const double *Other,
                               int OtherLen, int OtherOrder);

} // namespace vorn

#endif
