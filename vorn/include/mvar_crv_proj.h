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

VORN_EXTERN_C_END

#endif
