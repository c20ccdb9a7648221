/* Packing equal circles inside a closed planar curve and equal spheres on a
 * surface or a polygonal mesh (the User family). */
#ifndef VORN_USER_PACKING_H
#define VORN_USER_PACKING_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Circles of radius Radius inside the closed curve Crv (its XY projection),
 * their centres at least 2 Radius + Gap apart and every circle at least Tol
 * inside the curve (the curve is read as a polyline within Tol of it, and
 * the circles keep Radius + Tol from that polyline). Hexagonal lattices of
 * pitch 2 Radius + Gap (rows along x or along y) and a square one are laid
 * in NumTrials x NumTrials shifts over their cells (at most 64 x 64, fewer
 * when the lattice is large), and * the one holding the most circles kept; circles
 * are then added wherever a gap left by the lattice has room. Returns the
 * circles as a chain of curves in z = 0, or null: none fits, or bad input
 * or more than some four million lattice sites (reported). */
VORN_API CagdCrvStruct *UserPkPackCircles(const CagdCrvStruct *Crv, double Radius, int NumTrials,
                                          double Gap, double Tol);

/* Spheres of equal radius resting with their centres on a surface or on a
 * polygonal mesh, no two overlapping (centres at least two radii apart).
 * Build the region once (the Border), then solve for any radius. */
typedef struct UserSpkBorderStruct UserSpkBorderStruct;

/* The region of a surface object: its domain cut into a grid of triangles
 * whose edges, in space, are about Tol long or shorter (at most 256 x 256),
 * triangles of area below NumericTol (a pole of a sphere) dropped. The
 * centres found lie on the surface itself. Null (reported) when SrfObj is
 * no surface. */
VORN_API UserSpkBorderStruct *UserSpkSurfObjBorderNew(const VPObjectStruct *SrfObj, double Tol,
                                                      double NumericTol);
/* The region of a polygon object whose polygons are convex (closed polygons,
 * not polylines or point lists): the polygons as triangle fans; the mesh's
 * open border is its edges used by one polygon only, and a sphere's centre
 * keeps Radius from it, so that the sphere's section in a planar region
 * stays inside the region. CellSize, at least 2 Radius, is the bucket size
 * of the search structures. Null (reported) for anything else. */
VORN_API UserSpkBorderStruct *UserSpkPolyObjBorderNew(const VPObjectStruct *PolyObj, double CellSize,
                                                      double Radius);
/* Centres thrown at random over the region, area-weighted, in NumRounds
 * rounds of about four times as many as spheres of radius Radius would
 * cover it (the pseudo-random sequence seeded by Seed, rounded), each kept
 * when no kept sphere is closer than 2 Radius and, on a mesh, the border is
 * Radius away or more. Returns a list object of sphere surfaces, or null for
 * bad input (reported); an empty list when none fits. */
VORN_API VPObjectStruct *UserSpkSolveForBorder(const UserSpkBorderStruct *Border, double Radius,
                                               double Seed, int NumRounds);
VORN_API void UserSpkSurfObjBorderDelete(UserSpkBorderStruct *Border);
VORN_API void UserSpkPolyObjBorderDelete(UserSpkBorderStruct *Border);

VORN_EXTERN_C_END

#endif /* VORN_USER_PACKING_H */
