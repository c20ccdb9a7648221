/* Silhouettes of a surface seen along a direction: where the normal is
 * orthogonal to the view direction (Mvar and Symb families; these join
 * mvar.h and symb.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_SRF_SILHOUETTE_H
#define VORN_SRF_SILHOUETTE_H

#include "cagd.h"
#include "mvar.h"
#include "trim.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The curves n . VDir = 0 of Srf (n = Su x Sv; for a rational surface the
 * numerator of n), traced on the zero solver with Step, SubdivTol and
 * NumericTol: a polyline object on the surface when Euclidean, else in
 * (u, v). Pieces that collapse to a point on the surface (along a degenerate
 * edge, where n vanishes) are left out. Null when there is none. */
VORN_API VPObjectStruct *MvarSrfSilhouette(const CagdSrfStruct *Srf, const double VDir[3],
                                           double Step, double SubdivTol, double NumericTol,
                                           VornBType Euclidean);
/* The same curves found on a grid of the domain: sign changes of n . VDir on
 * its triangles, each crossing refined on its edge, linked into polylines.
 * The grid has about 4 * Tolerance cells per side (8 to 512): the larger
 * Tolerance, the finer. A new polygon list (polylines), null when none. */
VORN_API VPPolygonStruct *SymbSrfSilhouette(const CagdSrfStruct *Srf, const double VDir[3],
                                            double Tolerance, VornBType Euclidean);

/* The isocline of Srf for the direction VDir and the draft angle Angle
 * (degrees): the curves where the unit normal n makes n . VDir / |VDir| =
 * sin(Angle), so 0 gives the silhouette and the sign of Angle picks the
 * side the normal leans to. Found as SymbSrfSilhouette finds the
 * silhouette (grid fineness Tolerance), on the exact field
 * n . VDir / |n| |VDir| - sin(Angle); the same output. */
VORN_API VPPolygonStruct *SymbSrfIsocline(const CagdSrfStruct *Srf, const double VDir[3],
                                          double Angle, double Tolerance, VornBType Euclidean);

/* The polar silhouette of Srf about the axis through the origin along
 * VDir: the curves where the normal n lies in the plane of the axis and the
 * surface point S, det(S, VDir, n) = 0, which outline the solid that Srf
 * sweeps turning about that axis. Found as SymbSrfSilhouette finds the
 * silhouette (grid fineness Tolerance), with the same output. */
VORN_API VPPolygonStruct *SymbSrfPolarSilhouette(const CagdSrfStruct *Srf, const double VDir[3],
                                                 double Tolerance, VornBType Euclidean);

/* The points of Srf's silhouette along VDir (n . VDir = 0) that are also
 * parabolic (the second fundamental form's determinant
 * (Suu . n)(Svv . n) - (Suv . n)^2 vanishes): where the outline seen along
 * VDir has its inflections. Both fields exact, solved by the zero solver
 * (SubdivTol, NumericTol); points of 2 coordinates (u, v). Null when none. */
VORN_API MvarPtStruct *MvarSrfSilhInflections(const CagdSrfStruct *Srf, const double VDir[3],
                                              double SubdivTol, double NumericTol);

/* The topological aspect graph of Srf: the view directions at which its
 * silhouette (n . V = 0 on the surface) or the outline it projects to
 * changes topology, as polylines of unit vectors on the sphere of
 * directions. Every curve comes with its antipode (V and -V see one
 * silhouette). Kinds (UserSrfAspectEvents' bits): 1 parabolic, V the
 * asymptotic direction where the Gaussian curvature vanishes (lips and
 * beak-to-beak); 2 flecnodal, V an asymptotic direction whose line meets
 * the surface to fourth order (swallowtails); 4 boundary, for edges that
 * are no seam and not collapsed: V along n x dn/dt where the silhouette
 * touches an edge, and the great circle orthogonal to the normal at a
 * corner between two such edges; 8 tangent crossings, V along q - p for
 * two distinct points p, q with one tangent plane (the outline's branches
 * through their images touch; the pairs are UserSrfTangentCrossingPairs');
 * 16 triple points, V along a line that touches the surface at three
 * distinct points (three branches of the outline meet; the triples are
 * UserSrfTriplePointLines', a curve cut by a seam joined again).
 * Sampled as SymbSrfSilhouette samples (grid fineness Tolerance), the
 * points of each curve on the surface to double precision. A closed convex
 * surface has none. Null when none. */
VORN_API VPPolygonStruct *UserSrfTopoAspectGraph(const CagdSrfStruct *Srf, double Tolerance);
VORN_API VPPolygonStruct *UserSrfAspectEvents(const CagdSrfStruct *Srf, double Tolerance,
                                              int Kinds);
/* The pairs of distinct points p = Srf(u1, v1), q = Srf(u2, v2) with one
 * tangent plane: the normals at p and q parallel and q - p in that plane.
 * Polylines of 4-coordinate points (u1, v1, u2, v2), p running along the
 * curve of such points on a grid of the domain (fineness Tolerance, as
 * SymbSrfSilhouette), each p on it and its q to double precision; every
 * pair comes twice, as (p, q) and as (q, p). q is found on a grid of at
 * most 64 cells a side, and pairs closer than a thousandth of the surface's
 * size are left out (they end where both points merge at the parabolic
 * curve). Null when none. */
VORN_API MvarPolylineStruct *UserSrfTangentCrossingPairs(const CagdSrfStruct *Srf,
                                                         double Tolerance);
/* The lines that touch Srf at three distinct points p1, p2, p3 (each
 * tangent to the surface there): polylines of 6-coordinate points (u1, v1,
 * u2, v2, u3, v3), one per curve of such lines (cut where it crosses the
 * domain's edge, a seam included), each point a solution to double
 * precision, consecutive points at most 1 / (4 Tolerance) apart in the six
 * parameters scaled to [0, 1] (the grid size of SymbSrfSilhouette). Start
 * points come from the outlines seen along a grid of about (4 Tolerance)^2
 * view directions (256 to 4096), the surface on a grid of at most 64 cells
 * a side, so a curve of lines all seen only between those directions can
 * be missed. Points closer than a thousandth of the surface's size count as
 * one: a curve ends where two of its points merge, and where it leaves the
 * domain. Null when none. */
VORN_API MvarPolylineStruct *UserSrfTriplePointLines(const CagdSrfStruct *Srf, double Tolerance);

/* The poles of a rational surface: the curves where its weight vanishes,
 * traced by the zero solver (SubdivTol, NumericTol), as polylines of
 * (u, v). Null for a polynomial surface or one without poles. */
VORN_API MvarPolylineStruct *MvarRationalSrfsPoles(const CagdSrfStruct *Srf, double SubdivTol,
                                                   double NumericTol);

/* A rational surface trimmed into the parts between its poles: where the
 * weight keeps one sign and no coordinate exceeds MaxCoord in size (the
 * weight's sign alone when MaxCoord is not positive), found on a grid of
 * about 1 / SubdivTol cells a side (8 to 512), crossings to double
 * precision (NumericTol is not needed). Trimmed surfaces of copies of
 * Srf, the parts where the weight is positive first; a polynomial surface
 * comes back whole. Null when no part is left. */
VORN_API TrimSrfStruct *MvarSrfSplitPoleParams(const CagdSrfStruct *Srf, double SubdivTol,
                                               double NumericTol, double MaxCoord);

VORN_EXTERN_C_END

#endif
