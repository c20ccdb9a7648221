/* Surfaces approximated by strips between iso-curves: developable strips laid
 * flat (a layout for cutting from sheet) and ruled strips. To join symb.h
 * when the kernel is next rebuilt as a whole. */
#ifndef VORN_SYMB_STRIPS_H
#define VORN_SYMB_STRIPS_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Srf cut by iso-curves of Dir (CAGD_CONST_U_DIR: the curves u = const)
 * into strips, each approximated by the triangles between Samples points
 * (at least 2) of its two bounding iso-curves and unfolded into the XY
 * plane: the strip's first ruling on the +Y axis from the origin, the strip
 * running along +X, strip i moved by i * Spacing (three doubles). A strip is
 * halved until the ruled surface between its iso-curves is within Tolerance
 * of Srf. Each strip is a planar bilinear B-spline surface whose domain is
 * the strip's part of Srf's domain, so a parameter of Srf maps to its place
 * in the layout. A negative Tolerance (its size is used) leaves the strips
 * in place, bilinear through the sampled iso-curves, and Spacing unused.
 * Returns the chain of strips in parameter order, or null (reported) for
 * bad input. */
VORN_API CagdSrfStruct *SymbAllPrisaSrfs(const CagdSrfStruct *Srf, int Samples, double Tolerance,
                                         CagdSrfDirType Dir, const double Spacing[3]);

/* The cross sections of a chain of strips (as SymbAllPrisaSrfs gives them):
 * the curves Dir = const (CAGD_CONST_U_DIR: u = const) of the strips at the
 * start of each strip's Dir domain and at the end of the last one's, in
 * order, section i moved by i * Spacing (three doubles, null: not moved).
 * For strips in place cut in Dir these are the surface's sections at the
 * cuts, as polylines of the samples. A chain, or null (reported). */
VORN_API CagdCrvStruct *SymbPrisaGetCrossSections(const CagdSrfStruct *Strips, CagdSrfDirType Dir,
                                                  const double Spacing[3]);

/* Srf cut by iso-curves of Dir into at least MinStrips strips, each the
 * ruled surface between its two bounding iso-curves (exact curves of Srf),
 * halved until within Tolerance of Srf. Each strip's domain is its part of
 * Srf's domain. Returns the chain in parameter order, or null (reported). */
VORN_API CagdSrfStruct *SymbPiecewiseRuledSrfApprox(const CagdSrfStruct *Srf, int MinStrips,
                                                    double Tolerance, CagdSrfDirType Dir);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_STRIPS_H */
