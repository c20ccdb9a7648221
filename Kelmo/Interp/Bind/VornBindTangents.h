// Circles tangent to curves and rounded tangent discontinuities: CRC2CRVTAN,
// CRVC1RND.
#ifndef KELMO_INTERP_VORN_BIND_TANGENTS_H
#define KELMO_INTERP_VORN_BIND_TANGENTS_H

#include "vp.h"

VPObjectStruct *CircTangentsTwoCrvs(VPObjectStruct *Crv1, VPObjectStruct *Crv2,
                                    const double *Radius, const double *Tol);
VPObjectStruct *CurveRoundC1Disconts(VPObjectStruct *Crv, const double *Method,
                                     const double *Radius);

#endif
