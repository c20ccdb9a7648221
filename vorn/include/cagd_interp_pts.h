/* Fitting of linked Euclidean points (CagdPtStruct chains). */
#ifndef VORN_CAGD_INTERP_PTS_H
#define VORN_CAGD_INTERP_PTS_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The linked Euclidean points PtList (read through Pnext, not changed) fitted
 * as BspCrvInterpPts2 fits them, end points kept: order Order, CrvSize control
 * points (0: as many as points), ParamType a CagdParametrizationType.
 * A new curve; null (reported) for no points, an order below 2 or a failed fit. */
VORN_API CagdCrvStruct *BspCrvInterpPts(const CagdPtStruct *PtList, int Order, int CrvSize,
                                        CagdParametrizationType ParamType, VornBType Periodic);

VORN_EXTERN_C_END

#endif
