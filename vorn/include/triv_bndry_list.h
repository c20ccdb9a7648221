/* Box trivariates and the outer boundary of a set of trivariates (the Triv
 * family; their declarations join triv.h when the kernel is next rebuilt as
 * a whole). */
#ifndef VORN_TRIV_BNDRY_LIST_H
#define VORN_TRIV_BNDRY_LIST_H

#include "triv.h"

VORN_EXTERN_C_BEGIN

/* The axis-aligned box [MinX, MaxX] x [MinY, MaxY] x [MinZ, MaxZ] as a
 * trilinear Bezier trivariate, u along X, v along Y, w along Z (the corners
 * of TrivNSPrimGenBox). Null (reported) for a box with a side of length 0,
 * a Min above its Max, or a coordinate that is not finite. */
VORN_API TrivTVStruct *TrivNSPrimBox(double MinX, double MinY, double MinZ, double MaxX,
                                     double MaxY, double MaxZ);

/* The boundary surfaces of the trivariates of the list TVs (linked through
 * Pnext): the six faces of each (TrivBndrySrfsFromTVToData, facing out when
 * Outward is non-zero), in list order and face order, as a new list linked
 * through Pnext. With RemoveShared non-zero, two faces of different
 * trivariates that are the same surface (orders and lengths alike and every
 * control point within Tol of its partner, in either orientation and with
 * the directions possibly exchanged) are both left out, so that a set of
 * trivariates meeting face to face yields only its outer skin. With
 * SkipDegenerate non-zero, a face whose control mesh collapses within Tol to
 * a curve or a point (the rows along one direction each a single point) is
 * left out. Null with nothing left, for an empty list, or (reported) for a
 * negative Tol or a trivariate whose faces cannot be taken. */
VORN_API CagdSrfStruct *TrivBndrySrfsFromTVs(const TrivTVStruct *TVs, double Tol, int Outward,
                                             int RemoveShared, int SkipDegenerate);

VORN_EXTERN_C_END

#endif /* VORN_TRIV_BNDRY_LIST_H */
