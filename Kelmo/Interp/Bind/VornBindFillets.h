// Blends and matching of curves and surfaces: BLHERMITE, BLSHERMITE, BLND2SRFS,
// FFMATCH.
#ifndef KELMO_INTERP_VORN_BIND_FILLETS_H
#define KELMO_INTERP_VORN_BIND_FILLETS_H

#include "vp.h"

VPObjectStruct *GenBlendHermiteObject(VPObjectStruct *Pos1, VPObjectStruct *Pos2,
                                      VPObjectStruct *Dir1, VPObjectStruct *Dir2,
                                      VPObjectStruct *Shape1, VPObjectStruct *Shape2);
VPObjectStruct *GenBlendHermiteOnSrfObject(VPObjectStruct *Srf, VPObjectStruct *Crv1,
                                           VPObjectStruct *Crv2, const double *Width,
                                           VPObjectStruct *Scale1, VPObjectStruct *Scale2);
VPObjectStruct *GenBlendTwoSurface(VPObjectStruct *Srf1, VPObjectStruct *Srf2,
                                   const double *Order, const double *Factor);
VPObjectStruct *MatchTwoCurves(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Reduce,
                               const double *SampleSet, const double *ReparamOrder,
                               const double *Rotate, const double *NormKind,
                               const double *MaxSlope);

#endif
