// Plane contours of polygons, curves and surfaces (CONTOUR; reflection
// lines contour their scalar surfaces through it as well) and curve
// diameters (CRVDIAMTR).
#ifndef KELMO_INTERP_VORN_BIND_CONTOURS_H
#define KELMO_INTERP_VORN_BIND_CONTOURS_H

#include "vp.h"

// Sets the kernel's multiplication method for a scope and restores the
// previous one on every way out.
class VornBindMultMethodScope
{
  public:
    explicit VornBindMultMethodScope(int Method);
    ~VornBindMultMethodScope();
    VornBindMultMethodScope(const VornBindMultMethodScope &) = delete;
    VornBindMultMethodScope &operator=(const VornBindMultMethodScope &) = delete;

  private:
    int Previous;
};

// Level, Srf and View may be null (CONTOUR's optional arguments).
VPObjectStruct *ContourFreeform(VPObjectStruct *Obj, const double *Plane, const double *Level,
                                VPObjectStruct *Srf, VPObjectStruct *View);

// The kernel of closed planar curves (one curve or a list): by Mode its
// tangent-line trivariate's zero set (0; Fineness -1: the trivariate), the
// envelope of its tangent lines (1), the ruled surface of those lines (2)
// or its deepest point (3).
VPObjectStruct *CrvKernel(VPObjectStruct *Crvs, const double *Gamma, const double *A3,
                          VPObjectStruct *Fineness, const double *Mode);
// The kernel of closed surfaces: its polyhedron, or its deepest point
// (Mode 1).
VPObjectStruct *SrfKernel(VPObjectStruct *Srfs, VPObjectStruct *Params, const double *Mode);

// The double normals of a curve: its diameter (mode 1), its closest
// self-approach (mode 0) as the point (t1, t2, 0), or every pair (mode 2)
// as a list of such points.
VPObjectStruct *CrvDiameter(VPObjectStruct *Crv, const double *SubdivTol, const double *NumericTol,
                            const double *Mode);

#endif
