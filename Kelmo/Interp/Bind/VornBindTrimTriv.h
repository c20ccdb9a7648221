// Trimmed surfaces, trivariates from surfaces and surfaces of revolution:
// TRIMSRF, TRMSRFS, STRIMSRF, CTRIMSRF, TINTERP, TFROMSRFS, TINTPSRFS, TVREV,
// TVPREV, TVREV2, TVPREV2, SURFPREV, SURFPREV2, TVADJCNT, VMDLREV, VMDLSWP,
// EXPLODE.
#ifndef KELMO_INTERP_VORN_BIND_TRIM_TRIV_H
#define KELMO_INTERP_VORN_BIND_TRIM_TRIV_H

#include "vp.h"

// Declares the built-ins that make trimmed surfaces, take them apart again, and make trivariates
// or surfaces by interpolation and revolution. Results are new script objects, or null when an
// argument or the kernel call fails, so callers must test them.
VPObjectStruct *GenTrimmedSurface(VPObjectStruct *SrfObj, VPObjectStruct *Crvs,
                                  const double *HasTopLevel);
VPObjectStruct *GenTrimmedSurfaces2(VPObjectStruct *SrfObj, VPObjectStruct *Contours);
VPObjectStruct *GetSrfFromTrimmedSrf(VPObjectStruct *TrimSrfObj);
VPObjectStruct *GetTrimCrvsFromTrimmedSrf(VPObjectStruct *TrimSrfObj, const double *ParamSpace);
VPObjectStruct *InterpolateTrivar(VPObjectStruct *Data, const double *A2, const double *A3,
                                  const double *A4, const double *A5, const double *A6,
                                  const double *A7);
// KnotKind is an object here because it may be a number naming an end condition or an explicit
// knot vector; the interpolating variant below takes a number only.
VPObjectStruct *GenTVFromSrfsObject(VPObjectStruct *SrfList, const double *Order,
                                    VPObjectStruct *KnotKind);
VPObjectStruct *GenTVInterpolateSrfsObject(VPObjectStruct *SrfList, const double *Order,
                                           const double *KnotKind, const double *Param);
VPObjectStruct *GenTVREVObject(VPObjectStruct *Obj);
// Takes its angles and polynomial choice from attributes on the surfaces, where the variants
// ending in 2 get their angles as arguments.
VPObjectStruct *GenTVPREVObject(VPObjectStruct *Obj);
VPObjectStruct *GenTVREV2Object(VPObjectStruct *Obj, const double *Start, const double *End);
VPObjectStruct *GenTVPREV2Object(VPObjectStruct *Obj, const double *Start, const double *End);
VPObjectStruct *GenSURFPREVObject(VPObjectStruct *CrvObj);
VPObjectStruct *GenSURFPREV2Object(VPObjectStruct *CrvObj, const double *Start,
                                   const double *End);
VPObjectStruct *MakeTVArrngmntCompatible(VPObjectStruct *Obj);

#endif
