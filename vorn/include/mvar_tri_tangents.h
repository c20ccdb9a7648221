/* Planes tangent to three surfaces at once (Mvar family). */
#ifndef VORN_MVAR_TRI_TANGENTS_H
#define VORN_MVAR_TRI_TANGENTS_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* The planes tangent to the three bivariate multivariates (surfaces) at
 * once, as points (u1, v1, u2, v2, u3, v3) of the contact parameters: the
 * zeros of (S2 - S1) . N1, (S3 - S1) . N1 and of N2 and N3 against S1's
 * partial derivatives (N the normals Su x Sv), solved together over the
 * product of the domains (SubdivTol, NumericTol as for MvarMVsZeros).
 * Orientation non-zero keeps only planes whose three normals point the same
 * way. MV2 and MV3 must be given: a surface's tangent planes with itself
 * form continua the point solver does not isolate (null, reported). Null
 * when there is none. */
VORN_API MvarPtStruct *MvarMVTriTangents(const MvarMVStruct *MV1, const MvarMVStruct *MV2,
                                         const MvarMVStruct *MV3, int Orientation,
                                         double SubdivTol, double NumericTol);

VORN_EXTERN_C_END

#endif
