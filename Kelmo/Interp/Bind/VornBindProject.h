// Domains extended, curves projected onto surfaces, ruled surfaces fitted
// and meshes subdivided: FFEXTEND, CSRFPROJ, RULEDFIT, PSUBDIV.
#ifndef KELMO_INTERP_VORN_BIND_PROJECT_H
#define KELMO_INTERP_VORN_BIND_PROJECT_H

#include "vp.h"

// Declares operations that take freeform or polygon objects along with numeric settings and return
// an object pointer, which is null when the input is refused. Settings arrive as addresses of
// doubles, and those that act as integers or flags are rounded by the definitions.
VPObjectStruct *FreeformDomainExtend(VPObjectStruct *FF, VPObjectStruct *Dirs,
                                     VPObjectStruct *Epsilons, const double *N);
VPObjectStruct *CrvOrthoProjOnSrf(VPObjectStruct *Crv, VPObjectStruct *Srf, const double *Tol,
                                  const double *Method);
VPObjectStruct *RuledSrfFit(VPObjectStruct *Srf, const double *Dir, const double *Extend,
                            const double *Samples);
VPObjectStruct *VornSubdivSurface(VPObjectStruct *Poly, const double *Scheme,
                                  const double *Iterations, const double *Normals,
                                  const double *Triangles, const double *W);

#endif
