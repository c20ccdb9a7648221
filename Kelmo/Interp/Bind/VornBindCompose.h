// Composition of freeforms, decomposition of curves, flat strip layouts and
// adaptive iso-curves: COMPOSE, DECOMPOSE, PRISA, SADAPISO, TADAPISO.
#ifndef KELMO_INTERP_VORN_BIND_COMPOSE_H
#define KELMO_INTERP_VORN_BIND_COMPOSE_H

#include "vp.h"

// Declares the functions that compose freeforms, split a curve, lay surfaces out as strips and
// extract iso-curves adaptively. Flags, counts and directions arrive as pointers to double and are
// rounded where a whole number is needed. The definitions dereference these pointers directly, so
// they must point at values.
VPObjectStruct *FreeformComposition(VPObjectStruct *F1, VPObjectStruct *F2, VPObjectStruct *Third);
VPObjectStruct *CrvDecomposition(VPObjectStruct *Crv);
VPObjectStruct *SrfsPrisa(VPObjectStruct *Srf, const double *Samples, const double *Epsilon,
                          const double *Dir, const double *Spacing, const double *Sections);
VPObjectStruct *SrfAdapIsoCurves(VPObjectStruct *Srf, const double *Type, const double *A3,
                                 const double *A4, const double *A5, const double *A6,
                                 VPObjectStruct *Weight);
VPObjectStruct *TrivAdapIsoCurves(VPObjectStruct *TV, const double *Dir, const double *A3,
                                  const double *Selector, const double *A5);

#endif
