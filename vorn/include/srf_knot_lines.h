/* The knot lines of a surface: its iso-curves at the interior knots, where
 * the surface's polynomial pieces meet. */
#ifndef VORN_SRF_KNOT_LINES_H
#define VORN_SRF_KNOT_LINES_H

#include "cagd.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The iso-curves u = k at every distinct interior knot k of the u direction
 * (UCrvs, in increasing k) and v = k of the v direction (VCrvs); a Bezier or
 * power surface has none. FALSE (reported) for a missing surface, else TRUE,
 * the lists possibly empty. */
VORN_API VornBType CagdSrf2KnotCurves(const CagdSrfStruct *Srf, CagdCrvStruct **UCrvs,
                                      CagdCrvStruct **VCrvs);
/* The same lines as polylines through points of the surface, no chord
 * farther than Tol from the curve: the u lines first. Null when there are
 * none or for bad input (reported). */
VORN_API VPPolygonStruct *CagdSrf2KnotLines(const CagdSrfStruct *Srf, double Tol);

VORN_EXTERN_C_END

#endif /* VORN_SRF_KNOT_LINES_H */
