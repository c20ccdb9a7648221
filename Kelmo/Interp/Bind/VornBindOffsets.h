// Offsets and shells: OFFSET, AOFFSET, COFFSET, ILOFFSET, LOFFSET, MOFFSET,
// TOFFSET, SSHELL.
#ifndef KELMO_INTERP_VORN_BIND_OFFSETS_H
#define KELMO_INTERP_VORN_BIND_OFFSETS_H

#include "vp.h"

// Declares the entry points that build offset curves and surfaces, trim them and join two surfaces
// into a shell. Geometry comes in as interpreter objects and plain numbers as pointers to const
// double, so a callee can't change a caller's number. A distance typed as an object pointer can
// carry more than a single number. Results come back as object pointers.
VPObjectStruct *GenOffsetObject(VPObjectStruct *Obj, VPObjectStruct *Dist, const double *A,
                                const double *B);
VPObjectStruct *GenAOffsetObject(VPObjectStruct *CrvObj, VPObjectStruct *Dist, const double *A,
                                 const double *B, const double *N);
VPObjectStruct *GenCOffsetObject(VPObjectStruct *CrvObj, const double *A, const double *B,
                                 const double *E);
VPObjectStruct *HasLclSelfInterOffsetObject(VPObjectStruct *Obj, VPObjectStruct *List);
VPObjectStruct *GenLeastSqrOffsetObject(VPObjectStruct *CrvObj, const double *A, const double *B,
                                        const double *E, const double *F);
VPObjectStruct *GenMatchingOffsetObject(VPObjectStruct *CrvObj, const double *A, const double *B);
VPObjectStruct *TrimOffsetObject(VPObjectStruct *Obj, VPObjectStruct *Offset,
                                 VPObjectStruct *Params);
VPObjectStruct *ParallelSrfs2Shell(VPObjectStruct *Srf1, VPObjectStruct *Srf2);

#endif
