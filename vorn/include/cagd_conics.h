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
/* ---- Implicit conics (A x^2 + B xy + C y^2 + D x + E y + F, Coefs[0..5])
 * and quadrics (A x^2 + B y^2 + C z^2 + D xy + E xz + F yz + G x + H y + I z
 * + J, Coefs[0..9]). */
/* The conic in Coefs[0..5], at the height Coefs[9], promoted in place to the
 * quadric lam (z - z0)^2 + conic (signs turned so that A + C >= 0, lam the
 * mean size of A and C, or of B when both are 0): it meets z = z0 in the
 * conic; a circle gives a sphere, an ellipse an ellipsoid, a hyperbola a
 * hyperboloid, a parabola a paraboloid. FALSE when A, B and C are all 0. */
VORN_API VornBType CagdConic2Quadric(double Coefs[10]);
/* The conic (quadric) whose points are those of Coefs moved by Mat (row
 * vectors: [x y z 1] * Mat; a conic uses the XY part of Mat and its XY
 * translation), in place. FALSE (reported) for a singular map. */
VORN_API VornBType CagdConicMatTransform(double Coefs[6], VornHmgnMatType Mat);
VORN_API VornBType CagdQuadricMatTransform(double Coefs[10], VornHmgnMatType Mat);
/* The quadric's surface, exact (rational where needed): an ellipsoid whole; a
 * hyperboloid of one sheet, a cone or an elliptic cylinder around its axis up
 * to twice its size along it; a hyperboloid of two sheets and a hyperbolic
 * cylinder as a list of two surfaces (one per sheet or branch); paraboloids
 * and the parabolic cylinder as quadratic graphs over a square. Null
 * (reported) for a degenerate quadric (planes, lines, a point) or one with no
 * real points. */
VORN_API CagdSrfStruct *CagdCreateQuadricSrf(double A, double B, double C, double D, double E,
                                             double F, double G, double H, double I, double J);
/* The ellipse in Coefs moved out by Offset (in, when negative), in place: the
 * ellipse of the same centre and axes whose semi-axes grow by Offset, at the
 * distance |Offset| everywhere for a circle and at the four vertices
 * otherwise (the true offset of an ellipse is no conic). Scaled so that the
 * largest coefficient is 1 in size. FALSE for no real ellipse or a semi-axis
 * that would not stay positive. */
VORN_API VornBType CagdEllipseOffset(double Coefs[6], double Offset);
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
