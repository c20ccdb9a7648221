// Fitting functions of a freeform's parameters with polynomial splines to a
// tolerance: the spans of the freeform's breaks are halved until the fit is
// within the tolerance at samples between the fitted ones. Used where an
// exact result would be rational or transcendental (offsets, integrals of
// rational freeforms, arc lengths).
#ifndef VORN_SYMB_FIELD_FIT_H
#define VORN_SYMB_FIELD_FIT_H

#include <functional>
#include <vector>

#include "symb/symb_records.h"

namespace vorn::symb
{

// F(t, Out) writes Dim values; false where it cannot be evaluated.
using CrvField = std::function<bool(double t, double *Out)>;
using SrfField = std::function<bool(double u, double v, double *Out)>;

// An E<Dim> B-spline curve of Order over [T0, T1] starting from the breaks
// Breaks (sorted, T0 .. T1). Null (reported) on failure; *Err (when given)
// receives the error reached.
CagdCrvStruct *FitCrvField(const std::vector<double> &Breaks, int Order, int Dim, const CrvField &F,
                           double Tol, double *Err = nullptr);

// An E<Dim> B-spline surface of orders (UOrder, VOrder) over the breaks.
CagdSrfStruct *FitSrfField(const std::vector<double> &UBreaks, const std::vector<double> &VBreaks,
                           int UOrder, int VOrder, int Dim, const SrfField &F, double Tol,
                           double *Err = nullptr);

// The distinct knots of a curve's or surface direction's domain, its ends
// included.
std::vector<double> CrvBreaks(const CagdCrvStruct *Crv);
std::vector<double> SrfBreaks(const CagdSrfStruct *Srf, bool UDir);

} // namespace vorn::symb

#endif
