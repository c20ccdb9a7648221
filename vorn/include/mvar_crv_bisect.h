/* Bisectors of planar curves with a point or with each other, bisectors of a
 * surface and a point, the medial axis of a closed planar curve, Voronoi
 * cells of planar curves and the circles (spheres) tangent to several
 * freeforms. Built on the zero solver; curves and surfaces may be rational.
 * Planar functions read the x and y of their freeforms only. Tolerances as
 * for the solver (SubdivTol <= 0 takes 1e-3, NumericTol 0 takes 1e-10).
 * Null on failure (reported through the multivariate handler) and where
 * there is no solution. */
#ifndef VORN_MVAR_CRV_BISECT_H
#define VORN_MVAR_CRV_BISECT_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* The alpha-sector of the planar curve C and the point Pt (Q): for every t
 * the point P on the normal line of C at t that lies on the line through
 * (1 - Alpha) C(t) + Alpha Q orthogonal to Q - C(t). Alpha = 0.5 is the
 * bisector: P is as far from Q as from C(t). Exact: a rational curve (P2)
 * over C's domain, infinite where the two lines are parallel. */
VORN_API CagdCrvStruct *SymbCrvPtBisectorCrv2D(const CagdCrvStruct *Crv, const double *Pt,
                                               double Alpha);

/* The bisector of a surface S and the point Pt (Q): for every (u, v) the
 * point on the normal line of S at (u, v) as far from Q as from S(u, v).
 * Exact: a rational surface (P3) over S's domain. */
VORN_API CagdSrfStruct *SymbSrfPtBisectorSrf3D(const CagdSrfStruct *Srf, const double *Pt);

/* The alpha-sector of two space curves: for every (t, s) the point on the
 * normal planes of Crv1 at t and Crv2 at s and on the plane orthogonal to
 * Crv2(s) - Crv1(t) through (1 - Alpha) Crv1(t) + Alpha Crv2(s); Alpha = 0.5
 * is the bisector (as far from both feet). Exact: a rational surface (P3)
 * over both domains, infinite where the three planes share a line. Null
 * (reported) for curves in one plane, where they share it everywhere. */
VORN_API CagdSrfStruct *SymbCrvCrvBisectorSrf3D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                                double Alpha);

/* The alpha-sector of a space curve C and the point Pt (Q): for every t the
 * line where the normal plane of C at t meets the plane orthogonal to
 * Q - C(t) through (1 - Alpha) C(t) + Alpha Q (Alpha = 0.5: the bisector).
 * Exact: a rational ruled surface (P3) over (t, s), s in [-1, 1] running
 * along the line from its point nearest C(t); the longest ruling spans the
 * size of the box of C and Q each way. */
VORN_API CagdSrfStruct *SymbCrvPtBisectorSrf3D(const CagdCrvStruct *Crv, const double *Pt,
                                               double Alpha);

/* The bisector on a surface of two space curves (Crv2 given) or of a space
 * curve and the point Pt (Crv2 null), the curves usually lying on the
 * surface (composed with it): the points P = Srf(u, v) as far from a foot
 * Crv1(t) as from a foot Crv2(s) (or from Pt), each foot where P - foot is
 * orthogonal to its curve. Traced over all the parameters (steps of at most
 * Step relative to the domains, 1e-4 to 0.05; 0 takes 0.01): polylines of
 * the points (x, y, z), on the surface and equidistant to the numeric
 * tolerance. */
VORN_API MvarPolylineStruct *MvarCrvBisectorOnSrf(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv1,
                                                 const CagdCrvStruct *Crv2, const double *Pt, double Step,
                                                 double SubdivTol, double NumericTol);

/* The bisector of two planar curves: the points P on the normal lines of
 * Crv1 at t and Crv2 at s with |P - Crv1(t)| = |P - Crv2(s)|, traced over
 * both domains (steps of at most Step relative to them; Step <= 0 takes
 * 0.01). A chain of linear curves (E2), every point on the bisector to the
 * numeric tolerance; cut where the point goes to infinity. */
VORN_API CagdCrvStruct *SymbCrvCrvBisectors2D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                              double Step, double SubdivTol, double NumericTol);

/* Surface forms of the bisector of two planar curves, over their parameters
 * (t, s), exact: the system the traced bisector solves.
 * SymbCrvCrvBisectorSrf2D: (x, y) the point P on the normal line of Crv1 at
 * t as far from Crv1(t) as from Crv2(s) (the centre of the circle touching
 * Crv1 at t through Crv2(s)), z how far it misses the normal line of Crv2
 * at s: (P - Crv2(s)) . Crv2'(s) (times w^3, w Crv2's weight, when Crv2 is
 * rational). The bisector is where z = 0. A rational surface (P3), infinite
 * where the normal line is parallel to the feet's perpendicular bisector.
 * SymbCrvCrvBisectorParams2D: the surface (t, s, F) over the parameter
 * plane (E3), F = z Det, Det = Crv1' x 2 (Crv2 - Crv1) (the plane cross
 * product; times powers of the weights for rational curves, positive for
 * positive weights): a polynomial without poles whose zeros are the
 * bisector's parameter pairs (and pairs of one common foot). */
VORN_API CagdSrfStruct *SymbCrvCrvBisectorSrf2D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VORN_API CagdSrfStruct *SymbCrvCrvBisectorParams2D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);

/* The self-bisector of a planar curve: the centres of the circles touching
 * it at two points (on both normal lines), traced as in
 * SymbCrvCrvBisectors2D between every two arcs of the curve cut at its
 * curvature extrema (a circle touching an arc of monotone curvature twice
 * does not exist); a branch ending at a curvature extremum ends at its
 * centre of curvature. A chain of linear curves (E2); a circle gives its
 * centre (a curve of one repeated point). */
VORN_API CagdCrvStruct *SymbCrvSelfBisector2D(const CagdCrvStruct *Crv, double SubdivTol,
                                              double NumericTol);

/* The medial axis of a closed planar curve: the centres of the largest
 * discs inside it, each touching it at two points at least: the points of
 * its self-bisector whose disc lies inside and is empty. A chain of linear
 * curves (E2); a circle gives its centre. Null (reported) for an open
 * curve. */
VORN_API CagdCrvStruct *MvarCrv2DMAT(const CagdCrvStruct *Crv, double SubdivTol, double NumericTol);

/* The boundary of the Voronoi cell of the first curve of the chain Crvs
 * among the other planar curves of the chain: the points as near to the
 * first curve as to another one, and no nearer to any third one, as a
 * chain of linear curves (E2), each point as near to both to about 1e-7 of
 * the curves' size. The nearest points are feet on normal lines or, for an
 * open curve, its ends; edges without end are cut at twice the curves'
 * size from the ends that bound them. Needs two curves at least. */
VORN_API CagdCrvStruct *MvarComputeVoronoiCell(const CagdCrvStruct *Crvs);

/* The circles tangent to three plane curves given as multivariates of one
 * parameter (NumOfMVs must be 3; four surfaces in space are refused: their
 * systems of eight unknowns meet degenerate sets along the surfaces'
 * crossings that the solver cannot settle): the centres equally far from
 * the three, every foot on a normal line inside its curve's domain. Points
 * of the centre's coordinates, and the radius after them when WithRadius,
 * sorted by their coordinates. */
VORN_API MvarPtStruct *MvarTanHyperSpheresofNManifolds(MvarMVStruct *const *MVs, int NumOfMVs,
                                                      double SubdivTol, double NumericTol,
                                                      VornBType WithRadius);

/* Bisectors on the unit sphere of two curves on it (their points unit
 * vectors): the points P of the sphere on the great circles through Crv1(t)
 * and Crv2(s) orthogonal to the curves, at equal arc distance from both
 * feet: P . Crv1' = P . Crv2' = P . (Crv1 - Crv2) = 0, P . Crv1 >= 0 (of the
 * two antipodes, the nearer).
 * The 2 form traces them over both parameters (steps of at most Step
 * relative to the domains, 1e-4 to 0.05; 0 takes 0.01): linear curves (E3)
 * whose points lie on the sphere and on the bisector to the numeric
 * tolerance. The surface forms are exact products over (t, s): the
 * direction Crv1' x (Crv1 - Crv2) (E3; where the third condition holds its
 * unit vector is the bisector's point, up to the antipode), and, the 3
 * form, the scalar det [Crv1', Crv1 - Crv2, Crv2'] (E1) whose zero set is
 * the bisector's parameters (both up to positive factors for rational
 * curves). */
VORN_API CagdCrvStruct *SymbCrvCrvBisectOnSphere2(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                                  double Step, double SubdivTol, double NumericTol);
VORN_API CagdSrfStruct *SymbCrvCrvBisectOnSphere(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VORN_API CagdSrfStruct *SymbCrvCrvBisectOnSphere3(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);

/* The bisector on the unit sphere of the point Pt (normalised) and a curve
 * on it: for every t the unit vector along Crv'(t) x (Pt - Crv(t)), the
 * antipode nearer Pt. A linear curve (E3) through Samples + 1 points at even
 * parameters (8 to 100000), cut where the direction vanishes. */
VORN_API CagdCrvStruct *SymbPtCrvBisectOnSphere(const double *Pt, const CagdCrvStruct *Crv, int Samples);

VORN_EXTERN_C_END

#endif
