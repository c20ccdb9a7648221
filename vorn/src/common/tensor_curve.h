// Curves in the tensor-product working form (common/tensor_spline.h) as
// splines of one direction, so that operations written once for every
// dimension (products, sums, knot removal) serve curves too.
#ifndef VORN_COMMON_TENSOR_CURVE_H
#define VORN_COMMON_TENSOR_CURVE_H

#include "common/tensor_spline.h"

namespace vorn::tensor
{

// A checked curve in; a power curve is converted to Bezier on the way.
bool FromCrv(const CagdCrvStruct *Crv, Spline &Out, ReportFunc Report);
// A one-direction spline out; Bezier and power need a Bezier direction.
CagdCrvStruct *ToCrv(const Spline &S, Basis B, ReportFunc Report);

} // namespace vorn::tensor

#endif
