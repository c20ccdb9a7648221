/* Shape blends: Hermite surfaces whose cross sections are shaped by scalar
 * curves (the Symb family; the declarations join symb.h when the kernel is
 * next rebuilt as a whole). */
#ifndef VORN_SYMB_BLEND_H
#define VORN_SYMB_BLEND_H

#include "symb.h"

VORN_EXTERN_C_BEGIN

/* The cubic Hermite surface between Pos1Crv (v = 0) and Pos2Crv (v = 1) with
 * the cross tangents Dir1Crv and Dir2Crv, each tangent term shaped along v by
 * the first coordinate s1, s2 of Shape1Crv and Shape2Crv (their domains read
 * as [0, 1]):
 *   S(u, v) = h00(v) Pos1(u) + h01(v) Pos2(u)
 *           + h10(v) s1(v) Dir1(u) + h11(v) s2(v) Dir2(u),
 * h the cubic Hermite basis. S(u, 0) = Pos1 and S(u, 1) = Pos2 whatever the
 * shapes; the cross tangents are s1(0) Dir1 and s2(1) Dir2; shapes that are 1
 * everywhere give CagdCubicHermiteSrf. Exact (products of polynomials).
 * Polynomial curves only; null (reported) for a missing or rational one. */
VORN_API CagdSrfStruct *SymbShapeBlendSrf(const CagdCrvStruct *Pos1Crv,
                                          const CagdCrvStruct *Pos2Crv,
                                          const CagdCrvStruct *Dir1Crv,
                                          const CagdCrvStruct *Dir2Crv,
                                          const CagdCrvStruct *Shape1Crv,
                                          const CagdCrvStruct *Shape2Crv);

/* A Hermite blend lying on Srf between the curves Srf(Crv1) and Srf(Crv2)
 * (Crv1, Crv2 polynomial, in Srf's parameter space): in that space the shape
 * blend (SymbShapeBlendSrf) from Crv1 (v = 0) to Crv2 (v = 1) whose cross
 * tangents are Width times the curves' derivatives turned a quarter (to the
 * side where Crv2 lies), shaped by Scale1 (times the first coordinate of
 * Scale1Crv when given) and Scale2 (Scale2Crv) along v; then mapped through
 * Srf exactly (SymbComposeSrfSrf, so the blend must stay in one patch of
 * Srf: always for a Bezier Srf). Null (reported) for bad input. */
VORN_API CagdSrfStruct *SymbShapeBlendOnSrf(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv1,
                                            const CagdCrvStruct *Crv2, double Width,
                                            double Scale1, const CagdCrvStruct *Scale1Crv,
                                            double Scale2, const CagdCrvStruct *Scale2Crv);

VORN_EXTERN_C_END

#endif
