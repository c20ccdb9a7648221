/* Motions of a planar curve touching two planar obstacles at once (the Mvar
 * family; to join mvar.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MVAR_TWO_CONTACT_H
#define VORN_MVAR_TWO_CONTACT_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* Attributes of each polyline: the indices, in Obstacles, of its first and
 * second touched obstacle. */
#define MVAR_2CNTCT_ATTR_OBSTACLE1 320
#define MVAR_2CNTCT_ATTR_OBSTACLE2 563

/* The moving curve Crv (its XY projection), rotated about the origin by an
 * angle th and then translated, touches obstacle A at Crv(t) = A(s) and
 * obstacle B at Crv(u) = B(r) with parallel tangents at both contacts, for
 * every pair of different obstacles A before B in the list Obstacles. Such
 * configurations form curves; each is traced as a polyline of points
 * (t, s, u, r, th) of dimension 5, th in [0, 2 pi]: a motion turning past a
 * whole turn gets the configuration there twice, at 2 pi and then at 0 (or
 * the other way), and jumps between them; no two successive points more than Step
 * apart in these coordinates. A closed curve's parameters wrap around it; a
 * motion ends where an open curve ends. The translation of a point is
 * A(s) - Rot(th) Crv(t). SubdivTol sets how finely the curves are sampled
 * for starting points (about 1 / sqrt(SubdivTol) samples each), NumericTol
 * the accuracy of the contact equations. Contact alone is required:
 * configurations where the curve also crosses an obstacle elsewhere are
 * kept. Each polyline carries MVAR_2CNTCT_ATTR_OBSTACLE1/2. Null when there
 * is no such motion or the input is unusable (reported). */
VORN_API MvarPolylineStruct *Mvar2CntctCompute2CntctMotion(const CagdCrvStruct *Crv,
                                                           const CagdCrvStruct *Obstacles,
                                                           double Step, double SubdivTol,
                                                           double NumericTol);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_TWO_CONTACT_H */
