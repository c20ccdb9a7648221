// Symbolic products, sums, zeros and curve comparison: SYMBPROD, SYMBDPROD,
// SYMBCPROD, SYMBSUM, SYMBDIFF, SYMBIPROD, CZEROS, CEXTREMES, FFCMPCRVS.
#ifndef KELMO_INTERP_VORN_BIND_SYMBOLIC_H
#define KELMO_INTERP_VORN_BIND_SYMBOLIC_H

#include "vp.h"

VPObjectStruct *TwoFreeformsProduct(VPObjectStruct *FF1, VPObjectStruct *FF2);
VPObjectStruct *TwoFreeformsDotProduct(VPObjectStruct *FF1, VPObjectStruct *FF2);
VPObjectStruct *TwoFreeformsCrossProduct(VPObjectStruct *FF1, VPObjectStruct *FF2);
VPObjectStruct *TwoFreeformsSum(VPObjectStruct *FF1, VPObjectStruct *FF2);
VPObjectStruct *TwoFreeformsDiff(VPObjectStruct *FF1, VPObjectStruct *FF2);
// With a curve: prepares the bases of orders I and J over its knots (the
// number 0); otherwise the inner product of basis functions I and J of the
// preparation, which is then dropped.
VPObjectStruct *TwoBasisInnerProduct(VPObjectStruct *Obj, const double *I, const double *J);
VPObjectStruct *CrvZeros(VPObjectStruct *CrvObj, const double *Epsilon, const double *Axis);
VPObjectStruct *CrvExtremes(VPObjectStruct *CrvObj, const double *Epsilon, const double *Axis);
VPObjectStruct *CurvesCompare(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Tolerance);

#endif
