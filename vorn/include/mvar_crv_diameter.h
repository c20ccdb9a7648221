/* Double normals of a curve: the chords orthogonal to the curve at both
 * ends, among them its diameter and its closest self-approach (Mvar
 * family; this joins mvar.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MVAR_CRV_DIAMETER_H
#define VORN_MVAR_CRV_DIAMETER_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* The parameter pairs (t1 < t2, as the two coordinates of 2-D points) where
 * (C(t1) - C(t2)) . C'(t1) = (C(t1) - C(t2)) . C'(t2) = 0 and the chord is
 * not degenerate: Newton's method on the two equations from the cells of a
 * grid of the parameter square (about 1 / SubdivTol cells a side, 8 to
 * 256), kept when both residuals fall below NumericTol (relative to the
 * curve's size) and merged within 1e-7 of the domain; a closed curve's two
 * domain ends count as one parameter. Null when there is none. */
VORN_API MvarPtStruct *MvarCrvDiameter(const CagdCrvStruct *Crv, double SubdivTol,
                                       double NumericTol);

VORN_EXTERN_C_END

#endif
