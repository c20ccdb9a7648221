/* Reflection and highlight lines of surfaces as zero sets of exact scalar
 * fields (Symb family; these join symb.h when the kernel is next rebuilt
 * as a whole). Each Gen returns a new scalar (E1) surface over Srf's
 * domain whose zero set is the wanted curve; contour it at 0. The fields
 * are polynomial in Srf's control points, so nothing is prepared between
 * calls and the Free functions only close the pairing the callers keep. */
#ifndef VORN_SYMB_REFLECT_LINES_H
#define VORN_SYMB_REFLECT_LINES_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Reflection lines of the line P + t D seen along the view direction V:
 * where the ray along V reflected at the surface (R = 2 (V.n) n - (n.n) V,
 * n = Su x Sv) meets the line's carrier: (S - P) . (D x R) = 0. Which side
 * of the surface the line is on is the caller's test. */
VORN_API CagdSrfStruct *SymbRflctLnGen(const CagdSrfStruct *Srf, const double V[3],
                                       const double P[3], const double D[3]);
VORN_API void SymbRflctLnFree(const CagdSrfStruct *Srf);

/* Highlight lines of the line P + t D: where the surface normal line meets
 * it, (S - P) . (D x n) = 0. */
VORN_API CagdSrfStruct *SymbHighlightLnGen(const CagdSrfStruct *Srf, const double P[3],
                                           const double D[3]);
VORN_API void SymbHighlightLnFree(const CagdSrfStruct *Srf);

/* Reflection circles about the point C for the view direction V: where the
 * reflected ray R (as for SymbRflctLnGen) makes the angle Angle (degrees)
 * with the line from the surface point to C, (R . Q)^2 - cos^2(Angle)
 * (R . R) (Q . Q) = 0 with Q = C - S and R . R = (n . n)^2 (V . V): the
 * rays along the cone of that opening about the line to C, both of its
 * nappes (Angle and 180 - Angle). */
VORN_API CagdSrfStruct *SymbRflctCircGen(const CagdSrfStruct *Srf, const double V[3],
                                         const double C[3], double Angle);
VORN_API void SymbRflctCircFree(const CagdSrfStruct *Srf);

VORN_EXTERN_C_END

#endif
