/* A blend surface between two surfaces (the Cagd family; the declaration
 * joins cagd.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_CAGD_BLEND_H
#define VORN_CAGD_BLEND_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The surface from the v-maximum edge of Srf1 (v = 0 of the result) to the
 * v-minimum edge of Srf2 (v = 1), u running with both edges (made compatible).
 * BlendOrder 2 gives the ruled surface between the edges (C0); 3 or more the
 * cubic Hermite surface whose cross tangents are Factor times the surfaces'
 * own dS/dv along those edges (tangent continuous: order 3 is raised to the
 * cubic this needs), degree raised to BlendOrder in v when that is higher.
 * Polynomial surfaces only. Null (reported) for a missing or rational
 * surface or an order below 2. */
VORN_API CagdSrfStruct *CagdBlendTwoSurfaces(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                             int BlendOrder, double Factor);

VORN_EXTERN_C_END

#endif
