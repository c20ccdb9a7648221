/* Planes and lines tangent to three surfaces at once (Mvar family). */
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

/* The lines tangent to the three surfaces at once: a one-parameter family,
 * the zeros over the six contact parameters of (P2 - P1) . N1,
 * (P2 - P1) . N2, (P3 - P1) . N1, (P3 - P1) . ((P2 - P1) x N1) and
 * (P2 - P1) . N3, traced with steps of at most StepSize of the domain
 * (SubdivTol, NumericTol as for MvarMVsZeros; 0 takes 0.02, 1e-3 and
 * 1e-10). Orientation non-zero keeps the lines along which the contacts come
 * in the order P1, P2, P3. Branches are seeded where they leave the domain
 * and on four slices across the first surface's u, so a closed family (a
 * loop) is found when it crosses one of them. Each traced branch gives three
 * linear curves, in order: the contact points on Srf1, Srf2 and Srf3, one
 * control point per traced line; null when there is none. */
VORN_API CagdCrvStruct *MvarMVTriTangentLine(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                             const CagdSrfStruct *Srf3, double StepSize,
                                             double SubdivTol, double NumericTol,
                                             int Orientation);

VORN_EXTERN_C_END

#endif
