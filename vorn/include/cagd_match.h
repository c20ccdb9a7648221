/* Matching two curves: a monotone reparametrisation of the second that pairs
 * its points with those of the first under a chosen norm (the Cagd family;
 * the declarations join cagd.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_CAGD_MATCH_H
#define VORN_CAGD_MATCH_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The cost of pairing the point P1 (derivative T1) of the first curve with P2
 * (derivative T2) of the second; 0 is a perfect pair, never negative. */
typedef double (*CagdMatchNormFuncType)(const double P1[3], const double T1[3],
                                        const double P2[3], const double T2[3]);

/* |P2 - P1|^2: pairs of nearest points. */
VORN_API double CagdMatchDistNorm(const double P1[3], const double T1[3], const double P2[3],
                                  const double T2[3]);
/* (d . (t1 x t2))^2, d = P2 - P1 and t the unit tangents: the ruling d and
 * both tangents in one plane, so the ruled surface of the pairs is
 * developable. */
VORN_API double CagdMatchRuledNorm(const double P1[3], const double T1[3], const double P2[3],
                                   const double T2[3]);
/* 1 - t1 . t2: pairs of parallel tangents, for morphing. */
VORN_API double CagdMatchMorphNorm(const double P1[3], const double T1[3], const double P2[3],
                                   const double T2[3]);
/* (d . (t1 + t2))^2: the chord makes opposite angles with the two tangents,
 * so the two normal lines meet at a point as far from both (a bisector
 * point). */
VORN_API double CagdMatchBisectorNorm(const double P1[3], const double T1[3], const double P2[3],
                                      const double T2[3]);
/* (u . t1)^2 + (u . t2)^2, u the unit chord: rulings square to both curves. */
VORN_API double CagdMatchRuled2Norm(const double P1[3], const double T1[3], const double P2[3],
                                    const double T2[3]);

/* Matches Crv2 to Crv1. Both are sampled at SampleSet (>= 3) parameters,
 * evenly over their domains; a dynamic program pairs every sample of Crv1
 * with one of Crv2, the pairing monotone, starting and ending at the curves'
 * ends, advancing at most MaxSlope samples of Crv2 per sample of Crv1
 * (MaxSlope < 1: unbounded), the sum of Norm (null: CagdMatchDistNorm) least.
 * Each pair is then settled by a local minimisation of Norm between its
 * neighbours. The pairs are fitted in the least-squares sense by a monotone
 * scalar B-spline s(t) over Crv1's domain, of order ReparamOrder (>= 2) and
 * max(ReparamOrder, SampleSet / ReduceFactor) control points (ReduceFactor
 * below 1 counts as 1), its ends pinned to Crv2's ends.
 * Reverse: Crv2 is matched from its end back to its start (s decreasing).
 * Rotate: when Crv2 is closed, its starting point may move: 16 evenly
 * spaced starts are tried and the cheapest kept (s then runs over one period
 * from there). ReturnReparam: the result is s itself; else Crv2(s(t)),
 * exactly composed, over Crv1's domain. Null (reported) for a missing curve
 * or bad counts. */
VORN_API CagdCrvStruct *CagdMatchingTwoCurves(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                              int ReduceFactor, int SampleSet, int ReparamOrder,
                                              VornBType Rotate, VornBType Reverse,
                                              VornBType ReturnReparam, int MaxSlope,
                                              CagdMatchNormFuncType Norm);

VORN_EXTERN_C_END

#endif
