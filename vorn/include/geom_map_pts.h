/* Point maps applied to every point of an object, and the plane and
 * bilinear-patch helpers of the planar deformation. */
#ifndef VORN_GEOM_MAP_PTS_H
#define VORN_GEOM_MAP_PTS_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* Func(Pt, Data) replaces the Euclidean point Pt in place. */
typedef void (*GMMapPtFuncType)(double Pt[3], void *Data);

/* Applies Func in place to every point of Obj: lists at any depth, polygon
 * vertices (planes of polygon objects recomputed), points, vectors, control
 * points, the control points of curves, surfaces, trimmed surfaces (their
 * surface; the trimming curves live in the parameter space and stay) and
 * trivariates. Rational points go by their Euclidean position and keep their
 * weight; curves, surfaces and control points of fewer than three
 * coordinates are raised to three first (trivariates of fewer are left).
 * Other kinds are left unchanged. Cached bounding boxes are dropped. */
VORN_API void GMMapObjectPoints(VPObjectStruct *Obj, GMMapPtFuncType Func, void *Data);

/* The point of the plane Plane (A x + B y + C z + D = 0) closest to Pt, into
 * Result (may be Pt). A zero normal copies Pt. */
VORN_API void GMPointFromPointPlane(const double Pt[3], const double Plane[4], double Result[3]);

/* The parameters (u, v) with S(u, v) = Pt, S the bilinear patch with S(0, 0) =
 * P00, S(1, 0) = P10, S(0, 1) = P01 and S(1, 1) = P11, solved in the plane of
 * the patch (Pt is read as projected on it). Returns the number of solutions,
 * 0, 1 or 2, written to UV[0] and UV[1]; with two, the one nearer to the unit
 * square comes first (one inside it is always first). A degenerate patch
 * (corners on a line) gives 0. */
VORN_API int GMInverseBilinearMap(const double P00[3], const double P10[3], const double P01[3],
                                  const double P11[3], const double Pt[3], double UV[2][2]);

VORN_EXTERN_C_END

#endif
