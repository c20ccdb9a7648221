// Polylines of (u, v) found on a surface by the zero solver: traced, kept
// where a condition holds, and handed out as polyline objects.
#ifndef VORN_USER_UV_POLYLINES_H
#define VORN_USER_UV_POLYLINES_H

#include "common/polyline_split.h"
#include "mvar.h"

namespace vorn::user
{

using vorn::SplitPolylinesWhere;

// The curves where the scalar surface Scalar vanishes, traced by the zero
// solver with step Step (0.01 when <= 0): polylines of (u, v).
MvarPolylineStruct *ZeroCurvesOf(const CagdSrfStruct *Scalar, double Step, double SubdivTol, double NumericTol);

// A polyline object of Curves' (u, v), or of the surface points there when
// Euclidean; takes ownership of Curves. Null when there is none.
VPObjectStruct *UVPolylinesAsObject(const CagdSrfStruct *Srf, MvarPolylineStruct *Curves, bool Euclidean);

// The regions into which Curves (polylines of (u, v) that close on
// themselves or run from the domain's boundary to its boundary) cut Srf's
// domain: a list object of trimmed surfaces, each on a copy of Srf; takes
// ownership of Curves. Curves that do neither are left out.
VPObjectStruct *RegionsOfUVCurves(const CagdSrfStruct *Srf, MvarPolylineStruct *Curves);

} // namespace vorn::user

#endif
