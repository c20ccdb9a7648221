/* Surfaces cut into pieces each seen whole from one direction (User
 * family). */
#ifndef VORN_USER_SRF_VISIB_CONES_H
#define VORN_USER_SRF_VISIB_CONES_H

#include "cagd.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The surface cut into pieces whose normals all lie within MaxAngle
 * (radians, at most pi/2; larger values count as pi/2) of one direction:
 * seen from far away along that direction, such a piece shows its front
 * side everywhere. A piece whose normal cone (SymbNormalConeForSrfToData) is
 * wider is halved across its longer parametric side, until its sides are
 * below SubdivTol of the surface's (<= 0: 1/64), when it is kept as it is.
 * A chain of surface objects in parameter order,  each with the vector
 * attribute "ViewDir" (the cone's unit axis; absent where no cone holds the
 * piece's normals) and the real attribute "ViewAngle" (the cone's
 * half-angle), lower halves before upper ones. Null (reported) for a null
 * surface. */
VORN_API VPObjectStruct *UserSrfVisibConeDecomp(const CagdSrfStruct *Srf, double MaxAngle,
                                                double SubdivTol);

VORN_EXTERN_C_END

#endif
