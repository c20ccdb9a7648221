/* Arcs turning a stated way, conics and least-area ellipses, control-mesh
 * comparisons: to join cagd.h when the kernel is next rebuilt as a whole. */
#ifndef VORN_CAGD_CONICS_H
#define VORN_CAGD_CONICS_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* ---- Arcs turning a stated way, conics, control-mesh comparisons. */
/* The arc about Center from Start to End (the points' Pt[0..2]; the caller's)
 * at the radius |Start - Center| in XY and the height of Center, turning
 * clockwise (CW) or counter-clockwise (CCW) as seen from +Z; End only gives
 * the end angle, and End's direction equal to Start's gives the full circle.
 * A new rational quadratic B-spline over [0, 1]; null (reported) for a
 * null point or a zero radius. */
VORN_API CagdCrvStruct *CagdCrvCreateArcCW(const CagdPtStruct *Start, const CagdPtStruct *Center,
                                           const CagdPtStruct *End);
VORN_API CagdCrvStruct *CagdCrvCreateArcCCW(const CagdPtStruct *Start, const CagdPtStruct *Center,
                                            const CagdPtStruct *End);
/* The conic A x^2 + B xy + C y^2 + D x + E y + F = 0 of the XY plane, lifted
 * to z = ZLevel. An ellipse is the unit circle (exact when Rational, else the
 * polynomial circle) mapped onto it; a parabola a quadratic over [-10, 10]
 * about its vertex; a hyperbola a rational quadratic over [-10, 10] holding
 * both branches, with poles at -1 and 1 and string attribute 239 "Hyper".
 * Null (reported) for a degenerate conic (lines, a point, no real points). */
VORN_API CagdCrvStruct *CagdCreateConicCurve(double A, double B, double C, double D, double E,
                                             double F, double ZLevel, VornBType Rational);
/* The least-area ellipse through three (four) points of the XY plane (z is
 * ignored) as conic coefficients, scaled so that the largest is 1 in size
 * with A > 0. FALSE, with the outputs untouched, for collinear points (for
 * four points also when they are not in convex position). */
VORN_API VornBType CagdEllipse3Points(const double P1[3], const double P2[3], const double P3[3],
                                      double *A, double *B, double *C, double *D, double *E,
                                      double *F);
VORN_API VornBType CagdEllipse4Points(const double P1[3], const double P2[3], const double P3[3],
                                      const double P4[3], double *A, double *B, double *C,
                                      double *D, double *E, double *F);
/* Whether two control meshes (coordinate arrays as in CagdCrvStruct::Points,
 * Len points each) have the same coordinates (the same slots present) within
 * Eps. */
VORN_API VornBType CagdCtlMeshsSame(double *const *Mesh1, double *const *Mesh2, int Len,
                                    double Eps);
/* Whether the weights (Points[0], Len of them) vanish (within Eps) or change
 * sign; FALSE for polynomial points. */
VORN_API VornBType CagdPointsHasPoles(double *const *Points, int Len, double Eps);

VORN_EXTERN_C_END

#endif /* VORN_CAGD_CONICS_H */
