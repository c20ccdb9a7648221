/* Planar gear design by sweeping (the User family; the declarations join
 * user.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_GEAR_SWEEP_H
#define VORN_USER_GEAR_SWEEP_H

#include "mvar.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The state a design protocol keeps between steps; the caller owns it, zero
 * at start, and fills the fields an operation reads before each call.
 *
 * Operation 1 (Obj1: a list of planar curves, or one curve, the teeth of a
 * rack in the XY plane; X1: the pitch radius R of the gear it cuts). The
 * rack's pitch line is y = R, touching the gear's pitch circle (centre the
 * origin) at (0, R); the rack slides along x by R phi while the gear turns
 * by phi, so the pitch line rolls on the circle. Obj2 receives the envelope
 * of the rack's curves in the gear's frame (the profile the rack cuts), a
 * list object of curves, a cubic B-spline per stretch of a rack curve whose
 * normal is not parallel to the pitch line, within about 1e-6 of the exact
 * envelope. Each curve is sampled at 1024 even steps of its parameter. A
 * straight flank at pressure angle a cuts the involute of the
 * circle of radius R cos a, down to the depth R sin^2 a below the pitch
 * line; a flank reaching deeper undercuts (the envelope turns back at a
 * cusp on that circle).
 *
 * Operation 2 (Obj2: a planar curve, one flank of a tooth of a gear centred
 * at the origin; X2: the angle in radians from the X axis of the tooth's
 * axis of symmetry, a line through the origin; I1: the number of teeth N,
 * at least 1). Obj3 receives the whole gear's flanks: the flank and its
 * mirror image across the tooth's axis, both turned by 2 pi k / N for
 * k = 0..N-1 (a list object of 2N curves, the pairs in that order).
 *
 * Operation 7 advances the current multivariates to the next ones; the
 * caller moves and clears them (this kernel keeps no equations there: the
 * envelopes are solved in closed form, so both triples stay null).
 *
 * Operations 3 to 6 are not built in this kernel (reported, FALSE); any
 * other operation is reported and gives FALSE. */
typedef struct UserGr2DSwpStruct {
    int Operation;
    VPObjectStruct *Obj1, *Obj2, *Obj3;
    MvarMVStruct *CrntMVs[3];
    MvarMVStruct *NextMVs[3];
    double X1, X2, X3;
    int I1, I2, I3, I4;
} UserGr2DSwpStruct;

/* Runs State->Operation; TRUE when it succeeded (results as above, owned by
 * the caller), FALSE (reported) otherwise. */
VORN_API VornBType UserGr2DSwpMain(UserGr2DSwpStruct *State);

VORN_EXTERN_C_END

#endif /* VORN_USER_GEAR_SWEEP_H */
