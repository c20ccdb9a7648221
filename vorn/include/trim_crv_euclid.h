/* A parameter-space curve mapped onto its surface (the Trim family; the
 * declaration joins trim.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_TRIM_CRV_EUCLID_H
#define VORN_TRIM_CRV_EUCLID_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The image on Srf of UVCrv (its first two coordinates read as (u, v)), as
 * the trimming settings say: the exact composition (SymbComposeSrfCrv) while
 * TrimSetEuclidComposedFromUV is on, else a polyline (order 2) through the
 * surface points of the samples TrimSetTrimCrvLinearApprox asks for (per knot
 * interval). The result has order at least 2 and at least as
 * many control points as its order. A new E3 (or P3) curve; null (reported)
 * for a null argument or a failed composition. */
VORN_API CagdCrvStruct *TrimEvalTrimCrvToEuclid2(const CagdSrfStruct *Srf,
                                                 const CagdCrvStruct *UVCrv);

VORN_EXTERN_C_END

#endif
