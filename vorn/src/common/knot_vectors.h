// Knot vectors of new B-spline records and the parameter values derived from them.
//
// Defaults, all on the domain [0, 1]:
//  - open:     Order zeros, uniformly spaced interior knots, Order ones;
//  - periodic: uniform "float" knots with spacing 1 / Length, so that the
//              Length spans of the closed curve cover [0, 1] exactly
//              (knot i = (i - Order + 1) / Length, Length + 2 Order - 1 knots).
#ifndef VORN_COMMON_KNOT_VECTORS_H
#define VORN_COMMON_KNOT_VECTORS_H

#include <vector>

namespace vorn
{

int KnotVectorLength(int Length, int Order, bool Periodic);
void FillUniformOpenKnots(double *KV, int Length, int Order);
void FillUniformPeriodicKnots(double *KV, int Length, int Order);
// VornMalloc'ed default knot vector of KnotVectorLength() knots.
double *NewDefaultKnotVector(int Length, int Order, bool Periodic);

// Parameter domain of a B-spline direction: [KV[Order-1], KV[len - Order]].
void KnotDomain(const double *KV, int Length, int Order, bool Periodic, double &Min, double &Max);

// The parameter a control point is associated with: the mean of the Order - 1
// knots following it. Control points placed at these values reproduce the
// parameter itself (linear precision); order 1 takes the midpoint of its span.
double GrevilleAbscissa(const double *KV, int Order, int Index);

// Tolerance for comparing parameters of a domain that runs from a to b.
double ParamTol(double a, double b);

// t moved onto a knot of the B-spline direction (KV, Length, Order,
// Periodic) within ParamTol of its domain, else t itself.
double SnapToKnot(const double *KV, int Length, int Order, bool Periodic, double t);

// Number of knots of the direction exactly equal to t.
int KnotMult(const double *KV, int Length, int Order, bool Periodic, double t);

// The distinct knot values of the direction inside its domain, both ends
// included: the breaks between which it is one polynomial (rational) piece.
std::vector<double> DomainBreaks(const double *KV, int Length, int Order, bool Periodic);

} // namespace vorn

#endif
