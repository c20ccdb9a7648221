// Fillets of trivariates, models and volumetric models (TVS2FILLET,
// TVTTFILLET, MDLFILLET, VMDLFILLET); blends and matching of curves and
// surfaces: BLHERMITE, BLSHERMITE, BLND2SRFS, FFMATCH.
#ifndef KELMO_INTERP_VORN_BIND_FILLETS_H
#define KELMO_INTERP_VORN_BIND_FILLETS_H

#include "vp.h"

// Declares functions that take interpreter objects, pass the geometry inside them to a kernel
// routine and wrap the outcome in a new object, with null standing for failure. Numbers arrive as
// pointers to double and are read without a null test, so each must point to a value; counts,
// orders, face numbers and switches are rounded to integers inside. The type of an object is
// mostly taken for granted, so the caller has to supply the kind that the parameter expects.
VPObjectStruct *GenTrivSrfSrfFilletObject(VPObjectStruct *Srf1, VPObjectStruct *Srf2,
                                          const double *Tension1, const double *WOrder,
                                          const double *WLength, const double *Tension2,
                                          const double *NormalLength, const double *A8,
                                          const double *A9, const double *Method);
// Both objects may hold chains of trivariates, and each pairing of one from TV1 with one from TV2
// is filleted. Face1 and Face2 apply to all members of their chain.
VPObjectStruct *GenTrivTVTVFilletObject(VPObjectStruct *TV1, VPObjectStruct *TV2,
                                        const double *Face1, const double *Face2,
                                        const double *Tension1, const double *WOrder,
                                        const double *WLength, const double *Tension2,
                                        const double *NormalLength, const double *A10,
                                        const double *A11, const double *Method);
// Pairs faces like GenTrivTVTVFilletObject, but takes two tolerances where that one has A10 and
// A11.
VPObjectStruct *GenModelFilletObject(VPObjectStruct *TV1, VPObjectStruct *TV2,
                                     const double *Face1, const double *Face2,
                                     const double *Tension1, const double *WOrder,
                                     const double *WLength, const double *Tension2,
                                     const double *NormalLength, const double *Tol,
                                     const double *NumericTol, const double *Method);
// Parameters match GenModelFilletObject one for one; the result is a chain of volumetric models.
VPObjectStruct *GenVMdlFilletObject(VPObjectStruct *TV1, VPObjectStruct *TV2,
                                    const double *Face1, const double *Face2,
                                    const double *Tension1, const double *WOrder,
                                    const double *WLength, const double *Tension2,
                                    const double *NormalLength, const double *Tol,
                                    const double *NumericTol, const double *Method);
// All six arguments must be curve objects, since their curve member is read without a test.
VPObjectStruct *GenBlendHermiteObject(VPObjectStruct *Pos1, VPObjectStruct *Pos2,
                                      VPObjectStruct *Dir1, VPObjectStruct *Dir2,
                                      VPObjectStruct *Shape1, VPObjectStruct *Shape2);
// Scale1 and Scale2 may each be a curve or a number, independently of one another.
VPObjectStruct *GenBlendHermiteOnSrfObject(VPObjectStruct *Srf, VPObjectStruct *Crv1,
                                           VPObjectStruct *Crv2, const double *Width,
                                           VPObjectStruct *Scale1, VPObjectStruct *Scale2);
VPObjectStruct *GenBlendTwoSurface(VPObjectStruct *Srf1, VPObjectStruct *Srf2,
                                   const double *Order, const double *Factor);
// NormKind selects the norm by its absolute value and a further flag by its sign, so -1 and 1
// differ.
VPObjectStruct *MatchTwoCurves(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Reduce,
                               const double *SampleSet, const double *ReparamOrder,
                               const double *Rotate, const double *NormKind,
                               const double *MaxSlope);

#endif
