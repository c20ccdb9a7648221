/* Deposition order of curves for three-axis additive manufacturing, fibres
 * among the matrix's curves (User family; this joins user.h when the kernel
 * is next rebuilt as a whole). */
#ifndef VORN_USER_AM_FIBER_H
#define VORN_USER_AM_FIBER_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

typedef struct UserAMFiberCrvStruct {
    CagdCrvStruct *Crv; /* referenced, not owned */
    double Weight;      /* among curves free to go, the lower weight goes first */
} UserAMFiberCrvStruct;

/* Crvs cut into pieces of arc length at most MaxLength (> 0; each curve
 * into the fewest equal pieces of its length, measured within Tol > 0).
 * With DropNearFibres, pieces that come within Tol of a curve of Fibres
 * (at their samples, against the fibres' polylines) are left out. A new
 * chain in order; null (reported) for bad input, null unreported when
 * every piece was dropped. */
VORN_API CagdCrvStruct *UserAMFiber3AxisSubCrvs(const CagdCrvStruct *Fibres,
                                                const CagdCrvStruct *Crvs, double MaxLength,
                                                double Tol, unsigned char DropNearFibres);

/* One tool path through all NumCrvs curves for a nozzle coming from above
 * (+z). A curve may be laid only after every curve that has a point below
 * one of its points by more than MinZGap (>= 0) and within NozzleRadius
 * (> 0) of it across (in x and y; the polylines checked at points at most
 * half the radius apart): the nozzle would run into material laid
 * on top. Among the curves free to go the lowest weight goes first, then
 * the one with an end nearest the path's end (run backwards when its far
 * end is the nearer; the first, the one with the lowest point); where the relation has a cycle, the curve with the
 * lowest point goes. Curves are followed as polylines within SampleTol
 * (> 0). Between curves whose ends are farther apart than JoinTol (>= 0)
 * the path lifts: up to Lift (>= 0) above the higher end, across, down. A
 * linear (order 2) E3 curve; null (reported) for bad input. */
VORN_API CagdCrvStruct *UserAMFiber3AxisOrderCrvs(const UserAMFiberCrvStruct *Crvs, int NumCrvs,
                                                  double NozzleRadius, double Lift,
                                                  double SampleTol, double MinZGap,
                                                  double JoinTol);

VORN_EXTERN_C_END

#endif
