/* Freeforms whose domain is extended at chosen ends by continuing the end
 * polynomial pieces (Bsp and Mvar families; these join cagd.h and mvar.h
 * when the kernel is next rebuilt as a whole). */
#ifndef VORN_FF_EXTENSION_H
#define VORN_FF_EXTENSION_H

#include "cagd.h"
#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* MV (Bezier, power or B-spline with open ends) extended in every direction
 * i whose ExtMins[i] (the lower end) or ExtMaxs[i] (the upper end) is set,
 * by Epsilons[i] in parameter: the end piece's polynomial is continued
 * exactly (its blossom), the old end becomes a knot of multiplicity
 * order - 1 (continuity is not lost: the pieces on both sides are one
 * polynomial), and everything else is unchanged. A B-spline; null
 * (reported) for a periodic or floating end asked to extend, or a negative
 * epsilon. */
VORN_API MvarMVStruct *MvarMVExtension(const MvarMVStruct *MV, const VornBType *ExtMins,
                                       const VornBType *ExtMaxs, const double *Epsilons);

/* The same for a curve (its two ends) and a surface (u-min, u-max, v-min,
 * v-max; EpsU along u, EpsV along v). Reserved is not used. */
VORN_API CagdCrvStruct *BspCrvExtension(const CagdCrvStruct *Crv, VornBType ExtMin,
                                        VornBType ExtMax, double Epsilon, int Reserved);
VORN_API CagdSrfStruct *BspSrfExtension(const CagdSrfStruct *Srf, VornBType ExtUMin,
                                        VornBType ExtUMax, VornBType ExtVMin, VornBType ExtVMax,
                                        double EpsU, double EpsV, int Reserved);

VORN_EXTERN_C_END

#endif
