// Ruled, Boolean-sum and sweep constructions: RULEDSRF, RULEDTV, BOOLONE, BOOLSUM, TBOOLONE, TBOOLSUM, SWEEPSRF, SWPSCLSRF, SWEEPTV,
// SWPSCLTV.
#ifndef KELMO_INTERP_VORN_BIND_SWEEPS_H
#define KELMO_INTERP_VORN_BIND_SWEEPS_H

#include "vp.h"

// Entry points that turn interpreter objects into ruled, Boolean-sum and swept surfaces or
// trivariates, with null meaning no result. A mode argument is either a list of five numbers for
// the kernel-based construction or numeric zero for the direct one.
VPObjectStruct *GenRuledSrfObject(VPObjectStruct *Mode, VPObjectStruct *Obj1,
                                  VPObjectStruct *Obj2);
VPObjectStruct *GenRuledTVObject(VPObjectStruct *Mode, VPObjectStruct *Srf1,
                                 VPObjectStruct *Srf2);
VPObjectStruct *GenBoolOneSrfObject(VPObjectStruct *CrvObj);
VPObjectStruct *GenBoolSumSrfObject(VPObjectStruct *Mode, VPObjectStruct *Crv1,
                                    VPObjectStruct *Crv2, VPObjectStruct *Crv3,
                                    VPObjectStruct *Crv4);
VPObjectStruct *GenTrivBoolOneSrfObject(VPObjectStruct *SrfObj);
// Srf3 to Srf6 may be objects of another type, which count as absent. Without Srf3 two surfaces
// are summed, and without Srf4 three.
VPObjectStruct *GenTrivBoolSumSrfObject(VPObjectStruct *Mode, VPObjectStruct *Srf1,
                                        VPObjectStruct *Srf2, VPObjectStruct *Srf3,
                                        VPObjectStruct *Srf4, VPObjectStruct *Srf5,
                                        VPObjectStruct *Srf6);
VPObjectStruct *GenSweepSrfObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                  VPObjectStruct *Frame);
// A negative Refine refines by its magnitude and also requests an error estimate, stored as an
// attribute of the result. Scale may be a curve or a number; other types leave the scale at 1.
VPObjectStruct *GenSweepScaleSrfObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                       VPObjectStruct *Scale, VPObjectStruct *Frame,
                                       const double *Refine, const double *Continuity);
VPObjectStruct *GenSweepTVObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                 VPObjectStruct *Frame);
VPObjectStruct *GenSweepScaleTVObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                      VPObjectStruct *Scale, VPObjectStruct *Frame,
                                      const double *Refine, const double *Continuity);

#endif
