// Volumes loaded into trivariates and algebraic sums of curves and surfaces:
// TVLOAD, ALGSUM, ALGPROD, SWUNGASUM; developable strips along curves: SDVLPCRV.
#ifndef KELMO_INTERP_VORN_BIND_ALGEBRAIC_H
#define KELMO_INTERP_VORN_BIND_ALGEBRAIC_H

#include "vp.h"

VPObjectStruct *LoadVolumeIntoTV(const char *FileName, const double *DataType,
                                 const double *Sizes, const double *Orders);
VPObjectStruct *TwoObjsAlgebraicSum(VPObjectStruct *Crv, VPObjectStruct *FF);
VPObjectStruct *TwoObjsAlgebraicProd(VPObjectStruct *Crv, VPObjectStruct *FF);
VPObjectStruct *TwoObjsSwungAlgSum(VPObjectStruct *Crv, VPObjectStruct *FF);
VPObjectStruct *DevelopableSrfFromCrv(VPObjectStruct *Srf, VPObjectStruct *Crv,
                                      VPObjectStruct *Params);

#endif
