// Built-ins whose kernel functions are not in the kernel yet: each reports
// "<kernel function>: not available" and returns nothing. VMDLREV, VMDLSWP,
// EXPLODE, CCRVTR1PT, SRADCRVTR, CIEXTREME, SPARABOLC, SUMBILIC, SFXCRVTRLN,
// SDDMMAP, FFEXTREMA.
#ifndef KELMO_INTERP_VORN_BIND_MISSING_H
#define KELMO_INTERP_VORN_BIND_MISSING_H

#include "vp.h"

// Declares handlers with one calling pattern: objects arrive as VPObjectStruct pointers, numbers
// as pointers to double, and the result is an object pointer that callers must be ready to find
// null. The arguments stay the property of the caller, as no handler stores, changes or frees
// them.
VPObjectStruct *GenVMODELREVObject(VPObjectStruct *, VPObjectStruct *, VPObjectStruct *,
                                   const double *, const double *, const double *);
VPObjectStruct *GenVMODELSWEEPObject(VPObjectStruct *, VPObjectStruct *, VPObjectStruct *,
                                     VPObjectStruct *, const double *);
VPObjectStruct *VornExplodeObject(VPObjectStruct *, const double *, VPObjectStruct *,
                                  const double *, VPObjectStruct *, const double *);
VPObjectStruct *CrvCrvtrByOneCtlPt(VPObjectStruct *, const double *, const double *,
                                   const double *, const double *, const double *,
                                   const double *);
VPObjectStruct *SrfRadialCurvature(VPObjectStruct *, VPObjectStruct *, const double *,
                                   const double *, const double *);
VPObjectStruct *ImplicitCrvExtreme(VPObjectStruct *, const double *, const double *,
                                   const double *);
VPObjectStruct *ParabolicCurvesOnSrf(VPObjectStruct *, const double *, const double *,
                                     const double *, const double *);
VPObjectStruct *SrfUmbilicPts(VPObjectStruct *, const double *, const double *);
VPObjectStruct *SrfFixedCurvatureLines(VPObjectStruct *, const double *, const double *,
                                       const double *, const double *, const double *);
// The first object must not be null, because its type selects the kernel function named in the
// message: one for surfaces, one for trimmed surfaces and one for polygons. Other types get a
// message about the expected geometry instead. The remaining parameters are not read.
VPObjectStruct *EvalDDMForSrf(VPObjectStruct *, VPObjectStruct *, const double *, const double *,
                              const double *);
VPObjectStruct *ExtremaOfFreeforms(VPObjectStruct *, const double *);

#endif
