/* Angle and view maps of planar curves: how the chord from a point of one
 * curve to a point of another (or of the same) curve leaves the first
 * curve, over the product of their parameters (User family, built on the
 * multivariate zero solver). */
#ifndef VORN_USER_VIEW_MAPS_H
#define VORN_USER_VIEW_MAPS_H

#include "cagd.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The view map of Crv2 seen from Crv1 (their XY projections): with D(t, r) =
 * Crv2(r) - Crv1(t) and T(t) = Crv1'(t),
 *   S_a(t, r) = cos a (T x D) - sin a (T . D) = |T| |D| sin(phi - a),
 * phi the angle from the tangent T to the sight line D. The map is
 * S_A S_B, negative where the sight line lies strictly inside the wedge
 * between the angles A and B (lines, so modulo pi), zero on its sides; when
 * B = A (modulo pi) it is S_A alone, zero where the sight line leaves at
 * angle A. Exact (rational when a curve is).
 * N = 0: the map as the surface (t, r, map(t, r)) over the two domains.
 * N != 0: the map's zero set, the (t, r) where the sight line leaves at A or
 * at B, as polylines (z = 0) in one polyline object, traced to 1e-10; null
 * when the set is empty. Null (reported) on bad input. */
VORN_API VPObjectStruct *UserCrvViewMap(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                        double A, double B, int N);

/* The angle map of one curve: its view map seen from itself, as the surface
 * (t, r, map(t, r)) (N = 0 above). It vanishes on the diagonal t = r. */
VORN_API CagdSrfStruct *UserCrvAngleMap(const CagdCrvStruct *Crv, double A, double B);

/* The points of a map's zero set off the diagonal t = r where the span
 * r - t is extreme along the set (the set's tangent parallel to the
 * diagonal: m = 0 and m_t + m_r = 0), Map the surface (t, r, m(t, r)) over
 * Crv's domain squared (UserCrvAngleMap). Points where the set crosses
 * itself (the gradient of m vanishes) and points within 1e-3 of the domain
 * of the diagonal are left out. At most |N| (N != 0) points (t, r, 0),
 * widest spans first, in a list object; an empty list when there is none;
 * null (reported) on bad input. */
VORN_API VPObjectStruct *UserCrvOMDiagExtreme(const CagdCrvStruct *Crv, const CagdSrfStruct *Map,
                                              int N);

VORN_EXTERN_C_END

#endif
