// Freeform queries, scalar splitting and merging: FFPTTYPE, FFGTYPE, FFORDER,
// FFMSIZE, FFKNTVEC, FFCTLPTS, PDOMAIN, FFMESH, FFSPLIT, FFMERGE.
#ifndef KELMO_INTERP_VORN_BIND_QUERIES_H
#define KELMO_INTERP_VORN_BIND_QUERIES_H

#include "vp.h"

VPObjectStruct *FreeFormVrnPtType(VPObjectStruct *FF);
VPObjectStruct *FreeFormGeomType(VPObjectStruct *FF);
VPObjectStruct *FreeFormOrder(VPObjectStruct *FF);
VPObjectStruct *FreeFormMeshSize(VPObjectStruct *FF);
VPObjectStruct *FreeFormKnotVector(VPObjectStruct *FF);
VPObjectStruct *FreeFormControlPoints(VPObjectStruct *FF);
VPObjectStruct *GetFreefromParamDomain(VPObjectStruct *FF);
VPObjectStruct *MeshGeometry2Polylines(VPObjectStruct *FF);
VPObjectStruct *FreeFormSplitScalar(VPObjectStruct *FF);
VPObjectStruct *FreeFormMergeScalar(VPObjectStruct *List, const double *PtType);

#endif
