// Composition S(C(t)) with a B-spline surface of several patches: C is cut
// where it crosses the surface's interior knot lines, each piece composed
// with the one-span surface under it, and the pieces merged in order.
#ifndef VORN_SYMB_COMPOSE_SPANS_H
#define VORN_SYMB_COMPOSE_SPANS_H

#include "cagd.h"

namespace vorn::symb
{

// Null when a piece cannot be composed (reported by the composition).
CagdCrvStruct *ComposeSrfCrvBySpans(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv);

} // namespace vorn::symb

#endif
