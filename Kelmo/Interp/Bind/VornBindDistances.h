// Distances, point inclusion and ray intersection: CRVPTDST, CRVLNDST,
// SRFPTDST, SRFLNDST, PPINCLUDE, CPINCLUDE, TPINCLUDE, PRINTER, SRINTER.
#ifndef KELMO_INTERP_VORN_BIND_DISTANCES_H
#define KELMO_INTERP_VORN_BIND_DISTANCES_H

#include "vp.h"

// A positive Eps gives one parameter, otherwise a list of local extrema found with -Eps. Mode acts
// on the kept preprocessing before the query.
VPObjectStruct *CrvPointDist(VPObjectStruct *CrvObj, const double *Pt, const double *MinDist,
                             const double *Eps, const double *Mode);
// Works in the plane: only x and y of Pt and Vec are read.
VPObjectStruct *CrvLineDist(VPObjectStruct *CrvObj, const double *Pt, const double *Vec,
                            const double *MinDist, const double *Eps);
// Parameters come back as points (u, v, 0).
VPObjectStruct *SrfPointDist(VPObjectStruct *SrfObj, const double *Pt, const double *MinDist,
                             const double *Eps, const double *Tol, const double *Mode);
VPObjectStruct *SrfLineDist(VPObjectStruct *SrfObj, const double *Pt, const double *Vec,
                            const double *MinDist, const double *Eps, const double *Tol);
// A single polygon answers 1 or 0; several are tested together in space.
VPObjectStruct *PolygonPtInclusion(VPObjectStruct *PolyObj, const double *Pt);
VPObjectStruct *CurvePtInclusion(VPObjectStruct *CrvObj, const double *Pt, const double *Tol);
// Only Mode 0 answers; positive prepares, negative frees, and both return null.
VPObjectStruct *TrivarPtInclusion(VPObjectStruct *TVObj, const double *Pt, const double *Mode);
VPObjectStruct *PolygonRayIntersect(VPObjectStruct *PolyObj, const double *Pt,
                                    const double *RayDir);
// With a nonzero Mode, FineNess of zero or less empties the slot.
VPObjectStruct *SurfaceRayIntersect(VPObjectStruct *SrfObj, const double *Pt, const double *Vec,
                                    const double *FineNess, const double *Mode);

#endif
