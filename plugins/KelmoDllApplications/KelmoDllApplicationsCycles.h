// The cobweb drawings of a curve's cycles, apart from the handler so that
// they can be checked alone.
#ifndef KELMO_DLL_APPLICATIONS_CYCLES_H
#define KELMO_DLL_APPLICATIONS_CYCLES_H

#include <cstdio>

#include "mvar.h"
#include "vp.h"

// The closed linear curve of one path (n curve parameters): control point
// 2i at the curve's point (x, y), 2i + 1 at (y, y) on the diagonal.
VPObjectStruct *CyclicPathCobwebCurve(const CagdCrvStruct *Crv, const MvarPtStruct *Path);
// The list Name of path K (from 1; member "Sol"), or of every path for K
// below 1 (members "Sol1", ... in seeded random colours). A K beyond the
// paths gives the last and sets *Clamped.
VPObjectStruct *CyclicPathResultList(const char *Name, const CagdCrvStruct *Crv, const MvarPtStruct *Paths,
                                     int K, bool *Clamped);

#endif
