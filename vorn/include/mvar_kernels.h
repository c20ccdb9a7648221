/* Kernels of closed planar curves and closed surfaces: the points from which
 * the whole boundary is seen, each point of it from the inner side (Mvar
 * family; this joins mvar.h when the kernel is next rebuilt as a whole).
 *
 * A point P sees the curve point C(t) from the inner side when it lies on
 * the left of the tangent line there (the curves run counter-clockwise
 * around the region; a list whose signed area is negative is taken in the
 * other sense). The gamma kernel asks more: P lies on the left of the
 * tangent turned by Gamma DEGREES counter-clockwise about C(t), so every
 * point is seen at least that far off its tangent on one side; Gamma 0 is
 * the plain kernel. Curves are taken in the XY plane (E2, P2 or more; z is
 * ignored). A list (Pnext chain) of curves bounds one region: its kernel
 * is the intersection of theirs. */
#ifndef VORN_MVAR_KERNELS_H
#define VORN_MVAR_KERNELS_H

#include "cagd.h"
#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* For every curve of Crvs, the trivariate F(x, y, t) whose zero set for a
 * fixed t is the turned tangent line at C(t): F is exactly
 * (C(t) - (x, y)) x T(t) times a positive factor (the curve's weight cubed
 * when rational), T the turned derivative, so F >= 0 for every t exactly on
 * the gamma kernel. x and y run over the box of all the curves (which holds
 * the kernel), t over the curve's domain; directions x, y, t in that order,
 * scalar (E1). A chain, one per curve; null for a curve with fewer than two
 * coordinates or a degenerate box (reported). */
VORN_API MvarMVStruct *MvarCrvGammaKernel(const CagdCrvStruct *Crvs, double Gamma);

/* For every curve, the ruled surface (t, s) -> (C(t) + s T(t), t) for s in
 * [-Extent, Extent]: the turned tangent lines stacked along z = t (T the
 * turned derivative, not of unit length). Exact (rational with the weight
 * squared when the curve is rational). Directions t, s; E3 or P3. A chain,
 * one per curve. */
VORN_API MvarMVStruct *MvarCrvGammaKernelSrf(const CagdCrvStruct *Crvs, double Extent,
                                             double Gamma);

/* The curves of (x, y, t) where F = 0 and dF/dt = 0 (F as in
 * MvarCrvGammaKernel): the envelope of the turned tangent lines, traced by
 * the zero solver (step 0.1 SubdivTol, SubdivTol, NumericTol). Projected on
 * the XY plane they bound the gamma kernel: the curve itself where it is
 * convex and, for Gamma 0, the tangent lines at its inflections. Polylines
 * of 3-D points (x, y, t); null when there are none. A curve with straight
 * pieces has whole surfaces there and is better given without them. */
VORN_API MvarPolylineStruct *MvarCrvKernelSilhouette(const CagdCrvStruct *Crvs, double Gamma,
                                                     double SubdivTol, double NumericTol);

/* The deepest point of the gamma kernel: the centre of the largest disc
 * on the inner side of every turned tangent line. Samples tangent lines
 * per curve (at least 8, plus both sides of every knot) give a linear
 * program; its point is checked against all of the curve (about 1 /
 * SubdivTol samples per curve, the least distance refined by golden
 * section) and the worst line added, for at most MaxRounds rounds or until
 * the check agrees with the program within NumericTol. A point of 3
 * coordinates: x, y and its depth (the distance to the nearest turned
 * tangent line, negative when the kernel is empty). With Validate non-zero
 * a point of depth 0 or less is not returned (null). */
VORN_API MvarPtStruct *MvarCrvKernelPoint(const CagdCrvStruct *Crvs, double SubdivTol,
                                          int Samples, double NumericTol, double Gamma,
                                          int MaxRounds, int Validate);

/* The deepest point of the kernel of closed surfaces Srfs (their normals
 * Su x Sv pointing out of the region they bound, or all of them in; the
 * signed volume decides): the centre of the largest ball on the inner side
 * of every tangent plane, found as MvarCrvKernelPoint finds it (Samples x
 * Samples tangent planes per surface, the check about 1 / SubdivTol
 * samples a side, at most MaxRounds rounds, NumericTol). A point of 4
 * coordinates: x, y, z and the depth; null when the depth falls below
 * MinDepth. Margin (>= 0) widens the search box beyond the surfaces' box,
 * relative to its size. */
VORN_API MvarPtStruct *MvarSrfKernelPointIneql(const CagdSrfStruct *Srfs, double SubdivTol,
                                               double NumericTol, double MinDepth,
                                               double Margin, int Samples, int MaxRounds);

VORN_EXTERN_C_END

#endif
