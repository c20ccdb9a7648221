/* Trivariates that fill the gap between two surfaces (the Triv family; the
 * declarations join triv.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_TRIV_FILLET_H
#define VORN_TRIV_FILLET_H

#include "triv.h"

VORN_EXTERN_C_BEGIN

/* The trivariate bridging surface S1 of the chain Srfs1 and S2 of the chain
 * Srfs2: T(u, v, 0) = S1(u, v) and T(u, v, 1) = S2(u, v) exactly (both
 * taken as open B-splines over [0, 1] x [0, 1], made compatible), w running
 * across the gap. Of two chains, the pair of surfaces whose domain centres
 * lie nearest (and apart) is bridged; Index1 and Index2 (either may be
 * null) receive its places in the chains, from 0.
 *
 * Method 0: the bridge leaves S1 along S1's unit normal (the side facing
 * S2's centre) and reaches S2 along S2's normal (arriving from S1's side):
 * a cubic Hermite in w with dT/dw = Tension1 G N1 at w = 0 and -Tension2 G
 * N2 at w = 1, G the distance between the two centres. The normal fields
 * are taken at the Greville points of each surface, refined first to at
 * least NormalLength control points per direction, so they are exact for
 * planar surfaces and follow curved ones as closely as that mesh.
 * Method 1: the ruled trivariate between the two (order 2 in w; tensions
 * and NormalLength not read).
 * AutoAlign TRUE: S2 is turned to the one of the eight orientations of its
 * square domain whose corners lie nearest S1's corners, so the bridge does
 * not twist; FALSE takes it as given.
 * WOrder above the method's order raises w to it; WLength above the
 * resulting length inserts knots evenly across w. Reserved1 and Reserved2
 * are not read. The result has point type E3 (P3 when a surface is
 * rational). Null (reported) for a missing chain, a method other than 0 or
 * 1, no pair apart or surfaces that cannot be made compatible. */
VORN_API TrivTVStruct *TrivTVFillet(const CagdSrfStruct *Srfs1, const CagdSrfStruct *Srfs2,
                                    double Tension1, int WOrder, int WLength, double Tension2,
                                    int NormalLength, double Reserved1, double Reserved2,
                                    int Method, VornBType AutoAlign, int *Index1, int *Index2);

VORN_EXTERN_C_END

#endif
