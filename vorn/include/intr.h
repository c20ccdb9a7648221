/* Ray and point queries against a surface through a preprocessed hierarchy
 * of small Bezier patches. */
#ifndef VORN_INTR_H
#define VORN_INTR_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

typedef struct IntrSrfHierarchyStruct IntrSrfHierarchyStruct;

/* Cuts the surface into Bezier patches, each subdivided until its control
 * mesh lies within FineNess (relative to the surface's size; <= 0: 0.01) of
 * the plane of its corners, with their boxes. FineNess is also the
 * tolerance of the point test. Keeps a copy of the surface. Null (reported)
 * on failure. */
VORN_API IntrSrfHierarchyStruct *IntrSrfHierarchyPreprocessSrf(const CagdSrfStruct *Srf,
                                                               double FineNess);
VORN_API void IntrSrfHierarchyFreePreprocess(IntrSrfHierarchyStruct *Hierarchy);
/* TRUE when the hierarchy was made for this surface (the same geometry). */
VORN_API VornBType IntrSrfHierarchyIsOf(const IntrSrfHierarchyStruct *Hierarchy,
                                        const CagdSrfStruct *Srf);
/* The nearest hit of the ray Pt + t Dir, t >= 0: TRUE and its (u, v) in UV. */
VORN_API VornBType IntrSrfHierarchyTestRay(const IntrSrfHierarchyStruct *Hierarchy,
                                           const double *Pt, const double *Dir, double *UV);
/* Whether Pt lies on the surface (within the tolerance): TRUE and the (u,
 * v) of the nearest surface point in UV. With Nearest, UV receives that
 * nearest point's parameters even when it is farther. */
VORN_API VornBType IntrSrfHierarchyTestPt(const IntrSrfHierarchyStruct *Hierarchy,
                                          const double *Pt, VornBType Nearest, double *UV);

VORN_EXTERN_C_END

#endif /* VORN_INTR_H */
