/* The forward position problem of a Stewart platform. To join mvar.h when
 * the kernel is next rebuilt as a whole. */
#ifndef VORN_MVAR_STEWART_H
#define VORN_MVAR_STEWART_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* Every position of a top triangle T1 T2 T3 joined to the fixed bottom
 * triangle Bottom (P1, P2, P3: nine doubles) by six rods of lengths RodLens
 * (six doubles), rods 2j and 2j + 1 ending at Tj, with the top edges
 * |T1 T2|, |T2 T3|, |T3 T1| of lengths TopEdgeLens (three doubles). RodEnds
 * (six ints, 0 to 2) names the bottom point of each rod; null is the usual
 * arrangement P1 T1 P2 T2 P3 T3 around the platform: (0, 1, 1, 2, 2, 0).
 * Each Tj then lies on a circle about the line of its two bottom points, and
 * the three edge lengths are three constraints in the three angles: the
 * first angle is sampled at steps of about SubdivTol radians and each root
 * refined to NumericTol. Returns points of nine coordinates (T1, T2, T3) in
 * the order of the first angle, or null: no position, or bad input
 * (reported). */
VORN_API MvarPtStruct *MvarStewartPlatform2Solve(const double *Bottom, const double *RodLens,
                                                 const double *TopEdgeLens, const int *RodEnds,
                                                 double SubdivTol, double NumericTol);

/* The positions of MvarStewartPlatform2Solve (usual rod arrangement) whose
 * three top points all lie in the box BoxMin to BoxMax (three doubles each),
 * in the same order, or null: none there, or bad input (reported). */
VORN_API MvarPtStruct *MvarStewartPlatformSolveInBox(const double *Bottom, const double *RodLens,
                                                     const double *TopEdgeLens, const double *BoxMin,
                                                     const double *BoxMax, double SubdivTol,
                                                     double NumericTol);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_STEWART_H */
