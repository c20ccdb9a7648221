/* The parts of a planar curve seen from a point or from a direction (User
 * family). */
#ifndef VORN_USER_CRV_VISIBLE_H
#define VORN_USER_CRV_VISIBLE_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The pieces of the curve's XY projection that the curve itself does not
 * hide: seen from the point View (ViewIsDir FALSE; a piece is seen where
 * the segment from View to it meets the curve nowhere else) or from far
 * away in the direction View (ViewIsDir TRUE; the ray from the piece
 * towards View is free). Visibility changes only where a sight line touches
 * the curve, at the curve's breaks, and where sight lines through those
 * points meet the curve again (all zeros of the curve's signed distance
 * from a line, isolated to Tolerance of the domain); the curve is cut there
 * and each span tested at its middle. The visible spans, neighbours merged,
 * as a chain of curves in parameter order; null when none is seen. Curves
 * that cross themselves are taken as they are (a crossing hides nothing
 * until a sight line passes it). */
VORN_API CagdCrvStruct *UserCrvVisibleRegions(const CagdCrvStruct *Crv, const double View[3],
                                              VornBType ViewIsDir, double Tolerance);

VORN_EXTERN_C_END

#endif
