/* Surfaces built from frames and curves: developable strips between two
 * frames and surfaces whose iso-curves form an orthogonal net (the Symb
 * family; to join symb.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_SYMB_FRAME_SRFS_H
#define VORN_SYMB_FRAME_SRFS_H

#include "symb.h"

VORN_EXTERN_C_BEGIN

/* A developable strip D(t, s), t and s in [0, 1], whose middle line s = 1/2
 * runs from Pos1 (direction Tan1, surface normal Nrml1) to Pos2 (Tan2,
 * Nrml2): the line c is the cubic Hermite segment with end derivatives
 * Tension |Pos2 - Pos1| times the unit tangents (Tension <= 0: 1); the normal
 * field along it is n = g x c', g linear in t, which makes n the given
 * normals' parts orthogonal to the tangents at the ends; the strip is the
 * envelope of the planes through c(t) normal to n(t), whose rulings run along
 * r = n x n'. So D(t, s) = c(t) + (2 s - 1) r(t) Width / (2 max |r|) is
 * polynomial (order 6 in t, 2 in s) and exactly developable, its widest
 * ruling Width across. Where the planes do not turn (the frames in one
 * plane) the strip is that plane's band along c, its rulings N x c' (N the
 * plane's normal) scaled so that the widest is Width across. Null (reported)
 * for a missing argument, a tangent along its normal, Width <= 0. */
VORN_API CagdSrfStruct *SymbSrfDevelopableSrfBetweenFrames(const double Pos1[3], const double Tan1[3],
                                                          const double Nrml1[3], const double Pos2[3],
                                                          const double Tan2[3], const double Nrml2[3],
                                                          double Width, double Tension);

/* As SymbSrfDevelopableSrfBetweenFrames, but the rulings are scaled by a
 * polynomial of degree Degree (1 to 8) fitted to Width / (2 |r|) in least
 * squares, so that every ruling is about Width across (scaling rulings by a
 * function of t keeps the strip exactly developable). Falls back to the
 * constant scale where the fit does not stay positive. */
VORN_API CagdSrfStruct *SymbSrfDevelopableSrfBetweenFrames2(const double Pos1[3], const double Tan1[3],
                                                           const double Nrml1[3], const double Pos2[3],
                                                           const double Tan2[3], const double Nrml2[3],
                                                           double Width, double Tension, int Degree);

/* A surface S(u, v) through the curves Crv1 (the u-curve v = v0) and Crv2
 * (the v-curve u = u0, u0 Crv1's start) whose iso-curves cross at right
 * angles everywhere: Crv2, placed in Crv1's normal plane at its start, is
 * carried along Crv1 by the rotation-minimising frame (so Su . Sv = 0 holds
 * exactly at the sampled u and to the fit's accuracy between them). Crv2
 * must pass through Crv1's start (within 1e-6 of Crv1's size); with
 * Project 0 it must lie in Crv1's normal plane there (within the same
 * tolerance), with Project 1 it is projected into that plane first. The u
 * direction is a C1 cubic fitted to the frame's exact values and
 * derivatives at Samples (4 to 4096; 0: 256) parameters; the v direction is
 * Crv2's. Null (reported) for bad input. */
VORN_API CagdSrfStruct *SymbOrthoNetSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int Samples,
                                        int Project);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_FRAME_SRFS_H */
