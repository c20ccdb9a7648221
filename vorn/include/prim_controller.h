/* The two-dimensional transform controller drawn around a box (the Prim
 * family; the declaration joins prim.h when the kernel is next rebuilt as a
 * whole). */
#ifndef VORN_PRIM_CONTROLLER_H
#define VORN_PRIM_CONTROLLER_H

#include "cagd.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* A list object of curve objects in the plane z = 0 around the box's x and y
 * extent: "R" the box outline, "X" two square handles at the middles of the
 * sides across x, "Y" two at the middles of the sides across y, "XY" four
 * round handles at the corners. Each handle is a closed linear curve centred
 * on its point, its size a tenth of the larger box side (1e-3 at least). A
 * box of zero size is widened by 1e-3 first. Null for a null box. */
VORN_API VPObjectStruct *PrimGenTransformController2DCrvs(const CagdBBoxStruct *BBox);

/* The handles of one end frame of a bend controller, in the frame's own
 * coordinates (x the rod's tangent, y the end's normal, z its binormal), as a
 * list object of polygonal parts named Prefix + "TH" (a thin cylinder along
 * x of length BendAmount), "TC" (a cone on its tip along x), "NH"/"NC" (a
 * cylinder of length HandleSize along y and a cone on its tip), "BH"/"BC"
 * (the same along z) and "O" (a sphere at the origin); coloured blue, green,
 * red and cyan. Sizes below Length * 1e-3 are raised to it so the parts stay
 * pickable. Null for a null prefix or a Length not above 0. */
VORN_API VPObjectStruct *PrimGenFrameController(double Length, double HandleSize,
                                                double BendAmount, const char *Prefix);

VORN_EXTERN_C_END

#endif
