/* Silhouettes of a surface seen along a direction: where the normal is
 * orthogonal to the view direction (Mvar and Symb families; these join
 * mvar.h and symb.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_SRF_SILHOUETTE_H
#define VORN_SRF_SILHOUETTE_H

#include "cagd.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The curves n . VDir = 0 of Srf (n = Su x Sv; for a rational surface the
 * numerator of n), traced on the zero solver with Step, SubdivTol and
 * NumericTol: a polyline object on the surface when Euclidean, else in
 * (u, v). Pieces that collapse to a point on the surface (along a degenerate
 * edge, where n vanishes) are left out. Null when there is none. */
VORN_API VPObjectStruct *MvarSrfSilhouette(const CagdSrfStruct *Srf, const double VDir[3],
                                           double Step, double SubdivTol, double NumericTol,
                                           VornBType Euclidean);
/* The same curves found on a grid of the domain: sign changes of n . VDir on
 * its triangles, each crossing refined on its edge, linked into polylines.
 * The grid has about 4 * Tolerance cells per side (8 to 512): the larger
 * Tolerance, the finer. A new polygon list (polylines), null when none. */
VORN_API VPPolygonStruct *SymbSrfSilhouette(const CagdSrfStruct *Srf, const double VDir[3],
                                            double Tolerance, VornBType Euclidean);

VORN_EXTERN_C_END

#endif
