// Representation changes of freeform objects (the codes CAGD_UNTRIMMED_TYPE ..
// CAGD_GREGORY_TYPE of cagd.h): Bezier / B-spline / power bases, the end
// conditions of B-spline knot vectors, trimmed surfaces to their surfaces and
// Gregory triangles to Bezier ones. Shared by obj_coerce.cpp and coerce_repr*.cpp.
#ifndef VORN_VP_COERCE_REPR_H
#define VORN_VP_COERCE_REPR_H

#include "vp.h"

namespace vorn::vp {

// A new object of Kind holding Src's name and attributes, or null.
VPObjectStruct *NewLike(const VPObjectStruct *Src, VPObjStructType Kind);

// Obj with every record of its chain in representation Code, as a new object.
// A B-spline of several intervals coerced to Bezier gives one Bezier record per
// interval, so the object then holds a longer chain. Refusals are reported as
// "<Func>: cannot coerce a <kind> to <code name>"; the result is then null.
VPObjectStruct *CoerceRepresentation(const char *Func, const VPObjectStruct *Obj, int Code);

// One record (not its Pnext) in representation Code, as a new chain. Null
// either when the change is refused (Why then names the reason, nothing has
// been reported yet) or when a spline routine failed (it has reported; Why
// stays null).
CagdCrvStruct *CrvToRepr(const CagdCrvStruct *Crv, int Code, const char *&Why);
CagdSrfStruct *SrfToRepr(const CagdSrfStruct *Srf, int Code, const char *&Why);
TrivTVStruct *TVToRepr(const TrivTVStruct *TV, int Code, const char *&Why);

// Whether a floating direction of Length points of Order over the Length +
// Order knots KV can be read as a periodic one of Length - Order + 1 points:
// the knot spacing repeats with the period of the domain. The points must be
// checked apart (PointsRepeat).
bool KnotsArePeriodic(const double *KV, int Length, int Order);
// Whether the last Order - 1 of Length points (Size stored coordinates, point
// i of coordinate c at Coords[c][i * Stride]) repeat the first ones.
bool PointsRepeat(const double *const *Coords, int Size, int Length, int Order, int Stride);

extern const char *const kNotPeriodicCompatible;

} // namespace vorn::vp

#endif
