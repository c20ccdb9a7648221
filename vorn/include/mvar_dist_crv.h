/* Curves on a surface at a given distance from a point (the Mvar family; to
 * join mvar.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MVAR_DIST_CRV_H
#define VORN_MVAR_DIST_CRV_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* The curves of Srf whose points lie at distance Dist from Pt: the zero set
 * of |Srf(u, v) - Pt|^2 - Dist^2, found on a grid of cells about SubdivTol
 * wide in the domain (8 to 512 a side) and refined to double precision.
 * Points whose distance misses Dist by more than NumericTol are dropped (a
 * curve is cut there); with Step > 0, points are added (each brought back
 * onto the zero set) until no two successive ones are more than Step apart
 * in space. Each curve is a linear B-spline through the points: on the
 * surface (E3) or, with InParamSpace, its (u, v) in the domain (E2). Null
 * when there is none, or for bad input (reported). */
VORN_API CagdCrvStruct *MvarDistCrvOfPtFromSrf(const double Pt[3], const CagdSrfStruct *Srf,
                                               double Dist, double SubdivTol, double NumericTol,
                                               double Step, int InParamSpace);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_DIST_CRV_H */
