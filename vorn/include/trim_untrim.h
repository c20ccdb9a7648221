/* Untrimming: the trimmed region of a trimmed surface as four-sided
 * tensor-product patches, each with two sides on the trimming curves (or on
 * the domain's boundary) and two on iso-lines, so that the patches tile the
 * region exactly. The weights below judge a patch's parametrisation (0 the
 * best); given one, the decomposition of lower total weight (strips across
 * u or across v) is kept. */
#ifndef VORN_TRIM_UNTRIM_H
#define VORN_TRIM_UNTRIM_H

#include "trim.h"

VORN_EXTERN_C_BEGIN

/* The weight of a four-sided patch Srf sampled at Samples x Samples points
 * (at least 2). */
typedef double (*CagdQuadSrfWeightFuncType)(const CagdSrfStruct *Srf, int Samples);

/* How uneven the Jacobian is: (max - min) / mean of |Su x Sv|, and 1e6 when
 * it changes sign (a fold). */
VORN_API double CagdQuadSrfJacobianWeight(const CagdSrfStruct *Srf, int Samples);
/* How far from conformal: the mean of ((|Su|^2 - |Sv|^2)^2 + 4 (Su . Sv)^2)
 * / (|Su|^2 + |Sv|^2)^2, 0 where the parametrisation keeps angles. */
VORN_API double CagdQuadSrfConformWeight(const CagdSrfStruct *Srf, int Samples);
/* How far the corners are from a square: the squared relative deviations of
 * the four sides from their mean and of the two diagonals from each other. */
VORN_API double CagdQuadSrfRegularPolyWeight(const CagdSrfStruct *Srf, int Samples);
/* The three above weighted by the process-wide factors (1, 1, 1 at start). */
VORN_API double CagdQuadSrfCombinedWeight(const CagdSrfStruct *Srf, int Samples);
VORN_API void CagdQuadGetQuadSrfCombinedWeightFactors(double *Jacobian, double *Conform,
                                                      double *RegularPoly);
VORN_API void CagdQuadSetQuadSrfCombinedWeightFactors(double Jacobian, double Conform,
                                                      double RegularPoly);

/* One patch of an untrimming: in the parameter space (E2 or P2) and on the
 * surface. */
typedef struct TrimUntrimResultStruct {
    struct TrimUntrimResultStruct *Pnext;
    VornAttribStruct *Attr;
    CagdSrfStruct *UVSrf;
    CagdSrfStruct *Srf;
} TrimUntrimResultStruct;

/* The patches of TrimSrf's trimmed region (its surface first cut at its
 * interior knots, every piece decomposed on its own). Weight may be null
 * (strips across u); Samples (at least 2) for the weights. UVOnly non-zero
 * leaves Srf null. Null (reported) when a patch cannot be made. */
VORN_API TrimUntrimResultStruct *TrimUntrimTrimSrf(const TrimSrfStruct *TrimSrf,
                                                   CagdQuadSrfWeightFuncType Weight, int Samples,
                                                   int UVOnly);
/* A list object of the patches' surfaces (their uv patches when they have no
 * surface); an empty list for no result. */
VORN_API struct VPObjectStruct *TrimUntrimmingResultToObj(const TrimUntrimResultStruct *Result);
VORN_API void TrimUntrimmingResultFreeList(TrimUntrimResultStruct *Result);

VORN_EXTERN_C_END

#endif /* VORN_TRIM_UNTRIM_H */
