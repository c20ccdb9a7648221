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

VORN_EXTERN_C_END

#endif
