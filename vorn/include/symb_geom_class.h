/* Recognising known geometry in a freeform within a tolerance: to join
 * symb.h when the kernel is next rebuilt as a whole.
 *
 * Each test holds over the whole freeform, not at samples: it is proved on
 * control points (positive weights, so the freeform is in their hull) or on
 * the coefficients of a symbolic field built from the freeform. A freeform
 * that passes is within Eps of the shape reported; one that is only nearly
 * so may be refused (the tests are sufficient, not necessary). */
#ifndef VORN_SYMB_GEOM_CLASS_H
#define VORN_SYMB_GEOM_CLASS_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Every point within Eps of Value (the first control point, Euclidean). */
VORN_API VornBType SymbIsConstCrv(const CagdCrvStruct *Crv, double Value[3], double Eps);
VORN_API VornBType SymbIsConstSrf(const CagdSrfStruct *Srf, double Value[3], double Eps);
/* Within Eps of the line through Pt along the unit Dir; a curve within Eps of
 * one point is no line. */
VORN_API VornBType SymbIsLineCrv(const CagdCrvStruct *Crv, double Pt[3], double Dir[3],
                                 double Eps);
/* Within Eps of the circle (or an arc of it) about Center of Radius, in the
 * plane through three of its points. */
VORN_API VornBType SymbIsCircularCrv(const CagdCrvStruct *Crv, double Center[3], double *Radius,
                                     double Eps);
/* Within Eps of the plane a x + b y + c z + d = 0 (unit normal). */
VORN_API VornBType SymbIsPlanarSrf(const CagdSrfStruct *Srf, double Plane[4], double Eps);
/* Within Eps of the sphere about Center of Radius. */
VORN_API VornBType SymbIsSphericalSrf(const CagdSrfStruct *Srf, double Center[3],
                                      double *Radius, double Eps);
/* One family of iso-curves are circles about the axis through AxisPt along
 * the unit AxisDir, their radius and height along the axis varying by at most
 * Eps along each circle; CrossSec (new) is the iso-curve across them at the
 * domain's start. */
VORN_API VornBType SymbIsSrfOfRevSrf(const CagdSrfStruct *Srf, CagdCrvStruct **CrossSec,
                                     double AxisPt[3], double AxisDir[3], double Eps);
/* S(u, v) = C(u) + f(v) Dir (or with u and v exchanged), within Eps: Crv (new)
 * the boundary curve C at the domain's start, Dir the vector to the opposite
 * boundary. */
VORN_API VornBType SymbIsExtrusionSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Crv,
                                      double Dir[3], double Eps);
/* One family of iso-curves are straight (relative to Eps); Crv1 and Crv2
 * (new) are the two opposite boundaries they join. */
VORN_API VornBType SymbIsRuledSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Crv1,
                                  CagdCrvStruct **Crv2, double Eps);
/* Gaussian curvature zero: L N - M^2 within Eps of the largest |Su x Sv|^4. */
VORN_API VornBType SymbIsDevelopSrf(const CagdSrfStruct *Srf, double Eps);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_GEOM_CLASS_H */
