/* Points against trimming curves in the parameter plane (the Trim family;
 * the declarations join trim.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_TRIM_UV_EXTRA_H
#define VORN_TRIM_UV_EXTRA_H

#include "trim.h"

VORN_EXTERN_C_BEGIN

/* TRUE when the uv point UV (two reals) lies inside the closed uv curve
 * UVCrv (its first two coordinates; an open curve is read as closed by the
 * segment between its ends), by the parity of the crossings of a ray in +u
 * with a fine polyline of the curve. FALSE for null input. */
VORN_API VornBType TrimIsPointInsideTrimUVCrv(const CagdCrvStruct *UVCrv, const double *UV);
/* TRUE when UV lies inside the trimmed domain of TrimSrf: an odd number of
 * crossings with all its trimming loops together (a trimmed surface without
 * loops: its surface's domain). */
VORN_API VornBType TrimIsPointInsideTrimSrfUV(const TrimSrfStruct *TrimSrf, const double *UV);
/* The parameter t of the point of the trimming curves TrimCrvs (every segment
 * of every loop) closest to the uv point UV; *ClosestSeg (when not null) gets
 * the segment's uv curve. A negative value (and a null segment) when there
 * is no curve. */
VORN_API double TrimFindClosestTrimCurve2UV(const TrimCrvStruct *TrimCrvs, const double *UV,
                                            const CagdCrvStruct **ClosestSeg);

/* The closed uv contours bounded by a chain of uv curves on Srf (x = u,
 * y = v), as a stroke sketched on Srf leaves them in pieces: consecutive
 * curves whose ends meet, directly or across a seam of Srf, join into one
 * contour; a loop crossing a seam is cut there, each stretch between two
 * crossings closed along the seam line it leaves and re-enters by; a run that
 * does not close is closed by the segment back to its start. Curves sampled
 * within Tol (0.001 when Tol <= 0). Polygon records whose last vertex repeats
 * the first, in the chain's order; null when none bounds anything. */
VORN_API struct VPPolygonStruct *TrimUVCrvsToContours(const CagdCrvStruct *UVCrvs,
                                                      const CagdSrfStruct *Srf, double Tol);

VORN_EXTERN_C_END

#endif
