/* Plane contours (sections) of polygon meshes and of surfaces, and the
 * silhouette and boundary edges of meshes (Bool, GM and User families; these
 * join bool.h, geom.h and user.h when the kernel is next rebuilt as a
 * whole). */
#ifndef VORN_CONTOURS_H
#define VORN_CONTOURS_H

#include "cagd.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The section of the polygons of PObj by the plane A x + B y + C z + D = 0:
 * a polyline object whose polylines chain the crossings of the polygons'
 * edges (a closed section repeats its first point at its end). Level and
 * Srf are accepted for the callers' sake and do not change the section.
 * Null when the plane misses the polygons. */
VORN_API VPObjectStruct *BooleanCONTOUR(VPObjectStruct *PObj, const double Plane[4], double Level,
                                       const VPObjectStruct *Srf);

/* The edges of the polygons of PObj that one polygon alone uses (positions
 * within 1e-10 of the mesh's extent are one vertex), chained into
 * polylines: a polyline object, null when the mesh is closed. */
VORN_API VPObjectStruct *GMSilExtractBndry(const VPObjectStruct *PObj);

/* The silhouette edges of the polygons of PObj for the view that Mat takes
 * to the Z axis (row vectors times Mat): edges between two polygons whose
 * normals, taken through Mat, have z of strictly opposite signs (or one of
 * them zero and the other not), chained into polylines. A polyline object,
 * null when there is none. */
VORN_API VPObjectStruct *GMSilExtractSilDirect(const VPObjectStruct *PObj, VornHmgnMatType Mat);

/* The contours of Srf with Plane: polylines on the surface where
 * A x + B y + C z + D vanishes (rational surfaces: the numerator with the
 * weight, the same zeros). A scalar surface (E1 or P1) is taken as the
 * surface (f, u, v), so its contour vertices are (f, u, v). Found by sign
 * changes on a grid of the domain, each point refined to double precision:
 * Fineness is the curve sampling (4 cells per unit, 8 to 512 per side); with
 * FinenessIsTol it is a tolerance instead (1 / Fineness cells, 8 to 512).
 * With UVAttrs every vertex carries its (u, v) as the uv attribute
 * VORN_ATTR_ID_VERTEX_UV. A new polygon list (polylines), null when none. */
VORN_API VPPolygonStruct *UserCntrSrfWithPlane(const CagdSrfStruct *Srf, const double Plane[4],
                                               double Fineness, VornBType FinenessIsTol,
                                               VornBType UVAttrs);

/* Whether the contour point at (u, v) of Srf is kept. */
typedef VornBType (*UserCntrIsValidCntrPtFuncType)(const CagdSrfStruct *Srf, double U, double V);

/* Contours of a scalar surface (vertices (f, u, v), as UserCntrSrfWithPlane
 * gives them) placed on Srf: every vertex becomes the E3 point of Srf at
 * (u, v) (clamped into its domain). Vertices that Valid refuses are dropped
 * and cut their polyline there. Consumes Cntrs; null when nothing is left. */
VORN_API VPPolygonStruct *UserCntrEvalToE3(const CagdSrfStruct *Srf, VPPolygonStruct *Cntrs,
                                           UserCntrIsValidCntrPtFuncType Valid);

VORN_EXTERN_C_END

#endif
