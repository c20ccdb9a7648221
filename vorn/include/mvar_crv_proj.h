/* Curves projected onto surfaces and the conversions between multivariate
 * polylines and linear curves that carry them (the Mvar family; the
 * declarations join mvar.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MVAR_CRV_PROJ_H
#define VORN_MVAR_CRV_PROJ_H

#include "mdl_cnvrt.h"
#include "mvar.h"
#include "trim.h"

VORN_EXTERN_C_BEGIN

/* The orthogonal projection of Crv onto Srf: the closest point S(u, v) of
 * every curve point C(t), where (C(t) - S) . Su = (C(t) - S) . Sv = 0, traced
 * at steps of about Tol along the curve. Polylines of points (u, v, t); a new
 * polyline starts where the closest point jumps (across a seam or to another
 * branch). Null (reported) for null input or a non-positive Tol. */
VORN_API MvarPolylineStruct *MvarMVOrthoCrvProjOnSrf(const CagdCrvStruct *Crv,
                                                     const CagdSrfStruct *Srf, double Tol);
/* The same onto a trimmed surface: the projection onto its surface, cut where
 * it leaves the trimmed domain. Null when nothing of it lies inside. */
VORN_API MvarPolylineStruct *MvarMVOrthoCrvProjOnTrimSrf(const CagdCrvStruct *Crv,
                                                         const TrimSrfStruct *TrimSrf, double Tol);
/* The orthogonal projection of Crv onto Model: the nearest foot of the
 * perpendicular from every curve point, face by face. Each face's projection
 * (as onto a trimmed surface) keeps only the feet, not the nearest points
 * clamped to the surface's boundary, and of those only where no other face
 * has a nearer foot; a curve point over no face (beyond the model, over a
 * hole) projects nowhere; polylines of (u, v, t) in face order, each carrying
 * reference-pointer attribute 623 (VORN_ATTR_ID_MODEL_FACE_REF) to the
 * trimmed surface of BaseTrimSrfs (the model's faces in face order) whose
 * surface the (u, v) lie on. *BaseTrimSrfs is set to that list, which the
 * caller frees with TrimSrfFreeList after the polylines, or to null when
 * nothing is returned. Null (reported) for null input or a non-positive
 * Tol; null when no face is met. */
VORN_API MvarPolylineStruct *MvarMVOrthoCrvProjOnModel(const CagdCrvStruct *Crv,
                                                       const MdlModelStruct *Model, double Tol,
                                                       TrimSrfStruct **BaseTrimSrfs);
/* Polylines clipped to the trimmed domain of TrimSrf: their points' first two
 * coordinates read as (u, v); a polyline is cut where it leaves the domain
 * (pieces of one point are dropped). A new list; null when nothing is left. */
VORN_API MvarPolylineStruct *MvarClipPolysToTrimSrf(const MvarPolylineStruct *Polys,
                                                    const TrimSrfStruct *TrimSrf);

/* One linear B-spline curve (order 2, open end conditions) per polyline of
 * two or more points, through the first Dim coordinates of its points (point
 * type E<Dim>, Dim from 1 to 9), with the polyline's attributes copied; in
 * polyline order. Null when none is made. Reference-pointer attributes
 * (such as the face references of the model projections) are carried too:
 * they point at records the curves do not own. */
VORN_API CagdCrvStruct *MvarCnvrtMVPolysToVornCrvs(const MvarPolylineStruct *Polys, int Dim);
/* The inverse: one polyline per linear curve (order 2), through its control
 * points as Euclidean points of as many coordinates as the curve has (the
 * weights divided out), with the curve's attributes copied (reference
 * pointers included, as above). Null for null
 * input or a curve of another order (reported). */
VORN_API MvarPolylineStruct *MvarCnvrtVornLinCrvsToMVPolys(const CagdCrvStruct *Crvs);

/* Crv projected onto Srf along a coordinate axis, on the zero solver:
 * Axes names the two coordinates that S(u, v) and C(t) share (12, 13 or
 * 23: the projection along z, y or x), traced as polylines of (u, v, t)
 * (every branch: both sides of a cylinder, say) with Step, SubdivTol and
 * NumericTol. Axes 123: the points where the curve meets the surface, as
 * one polyline of (u, v, t) in t order (a point on a seam or pole once). Null when there is none or for
 * another code (reported). */
VORN_API MvarPolylineStruct *MvarProjCrvOnSrf1(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                               int Axes, double Step, double SubdivTol,
                                               double NumericTol);
/* Every foot of the perpendicular from Crv to Srf, (S - C) . Su =
 * (S - C) . Sv = 0 in (u, v, t), traced by the zero solver (Step,
 * SubdivTol, NumericTol): the nearest points and the other feet as well.
 * Polylines of (u, v, t); null when there is none. */
VORN_API MvarPolylineStruct *MvarProjCrvOnSrf2(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                               double Step, double SubdivTol, double NumericTol);

/* The inverse of the surface at the points of a curve: samples of Crv about
 * Tol apart (by its control polygon's length) each mapped to the nearest
 * point of Srf, with the preparation of MvarInverseCrvOnSrfProjPrep (for
 * that surface; it keeps a copy of it). Polylines of (u, v, t), or of the
 * surface points when Euclidean is non-zero; a new polyline starts where
 * the nearest point jumps by more than a quarter of the domain. The
 * Reserved arguments are not read. */
typedef struct MvarInverseCrvOnSrfProjPrepStruct MvarInverseCrvOnSrfProjPrepStruct;
VORN_API MvarInverseCrvOnSrfProjPrepStruct *MvarInverseCrvOnSrfProjPrep(const CagdSrfStruct *Srf);
VORN_API MvarPolylineStruct *MvarInverseCrvOnSrfProj(const CagdCrvStruct *Crv,
                                                     const CagdSrfStruct *Srf,
                                                     const MvarInverseCrvOnSrfProjPrepStruct *Prep,
                                                     double Tol, int Reserved1, int Reserved2,
                                                     int Euclidean);
VORN_API void MvarInverseCrvOnSrfProjFree(MvarInverseCrvOnSrfProjPrepStruct *Prep);

VORN_EXTERN_C_END

#endif
