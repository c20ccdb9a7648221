/* Solid rocket-fuel grains: where the burning front of a trivariate grain
 * stands over time for a wished thrust (the User family; joins user.h when
 * the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_ROCKET_FUEL_H
#define VORN_USER_ROCKET_FUEL_H

#include "triv.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The wished thrust at time t in [0, 1] (any positive scale). */
typedef double (*UserRocketFuelThrustFuncType)(void *Data, double t);
/* Deforms the grain *TV (replacing the record, freeing the old one) for a
 * time amount *t, reducing *t by the amount used; non-zero stops. */
typedef int (*UserRocketFuelMorphFuncType)(void *Data, TrivTVStruct **TV, double *t);

/* The data a caller may hand its callbacks through (not read by the
 * kernel): the thrust curve, a morph trivariate and the unit box. */
typedef struct UserRocketFuelCBDataStruct {
    CagdCrvStruct *ThrustCrv;
    TrivTVStruct *MorphTV;
    TrivTVStruct *UnitBoxTV;
} UserRocketFuelCBDataStruct;

/* Designs the burn of the grain Grain (not changed). The propellant burns
 * from the minimum face of direction BurnDir (0 u, 1 v, 2 w) towards its
 * maximum, the front at burn parameter s being the iso-surface at s. The
 * mass burned is taken proportional to the thrust, so the front at time t
 * stands where the grain's volume below it is the share
 * F(t) = integral_0^t thrust / integral_0^1 thrust of the whole volume
 * (thrust values below 0 count as 0; no thrust callback: a constant
 * thrust). The times are t_i = i / NumSteps, i = 0..NumSteps (NumSteps at
 * least 1).
 * - Samples[0] (2..4096) burn parameters tabulate the volume below the
 *   front (TrivTVVolume of the region) to bracket each front, then found by
 *   bisection; Samples[1] (2..4096, made even) Simpson intervals integrate
 *   the thrust over each step.
 * - *Tol: in, the largest error allowed in the volume share (<= 0: 1e-9);
 *   out, the largest error reached.
 * - Morph (when not null) first deforms a copy of the grain: called with a
 *   time amount of 1, again while some is left and it returns 0 (at most 64
 *   calls).
 * - Output 0: a list object of the NumSteps + 1 fronts in time order,
 *   surface objects with the real attribute "time" (on the object and on
 *   its surface). Otherwise: a list object of the slabs burned in the steps
 *   in time order (a step without thrust burns none), trivariate objects
 *   with the real attribute "time" of the step's end.
 * Reserved1, Reserved2 and Reserved3 must be null; CBData is handed to the
 * callbacks. Null (reported) for a bad request, a grain of zero volume, a
 * thrust integral that is not positive, or a failed morph. */
VORN_API VPObjectStruct *UserRocketFuelDesign3D(const TrivTVStruct *Grain, int BurnDir,
                                                const int Samples[2], int NumSteps, int Output,
                                                double *Tol, UserRocketFuelThrustFuncType Thrust,
                                                void *Reserved1, void *Reserved2,
                                                UserRocketFuelMorphFuncType Morph,
                                                void *Reserved3, void *CBData);

VORN_EXTERN_C_END

#endif /* VORN_USER_ROCKET_FUEL_H */
