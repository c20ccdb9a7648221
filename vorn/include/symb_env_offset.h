/* The envelope of the offsets of a planar curve lifted by their distance
 * (Symb family). */
#ifndef VORN_SYMB_ENV_OFFSET_H
#define VORN_SYMB_ENV_OFFSET_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The envelope of the right circular cones of half-angle 45 degrees whose
 * apexes run along the planar curve (its XY projection): the points
 * (C(t) + d N(t), |d|) for the offset distances d from D1 to D2 (either
 * order), N the unit normal (the tangent turned +90 degrees about Z). Every
 * horizontal section at height z is an offset of the curve by z or -z. Each
 * sheet is the straight blend, ruling by ruling, between two offsets at
 * the same parameter (SymbCrvMatchingOffset within a millionth of the
 * curve's size; the curve itself at d = 0), so its v iso-curves are the
 * cones' rulings. One surface when D1 and D2 do not straddle 0; otherwise
 * two chained, d from D1 to 0 and from 0 to D2, which meet along the curve.
 * Null (reported) for a missing curve or D1 = D2. */
VORN_API CagdSrfStruct *SymbEnvOffsetFromCrv(const CagdCrvStruct *Crv, double D1, double D2);

VORN_EXTERN_C_END

#endif
