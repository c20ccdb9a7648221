/* Arc chains as curves and rational curves cut at their poles: to join
 * symb.h when the kernel is next rebuilt as a whole. */
#ifndef VORN_SYMB_ARCS_H
#define VORN_SYMB_ARCS_H

#include "symb.h"

VORN_EXTERN_C_BEGIN

/* ---- Arcs as curves, poles split away. */
/* The chain of Arcs as curves in order: an arc as BzrCrvCreateArc, a segment
 * as a linear E3 Bezier. Null when a piece cannot be made (none is kept). */
VORN_API CagdCrvStruct *SymbArcs2Crvs(const SymbArcStruct *Arcs);
/* The rational Crv cut where its weight vanishes (within Eps) or changes
 * sign: a chain of pieces between the poles, each pulled back from its poles
 * until no coordinate exceeds MaxVal in size. Null when the curve has no
 * pole (or is polynomial). */
VORN_API CagdCrvStruct *SymbCrvSplitPoleParams(const CagdCrvStruct *Crv, double Eps,
                                               double MaxVal);

/* The poles of the rational Crv: the parameters (Pt[0], increasing) where
 * its weight vanishes, isolated to Eps of the domain and refined to full
 * precision (SymbCrvZeroSet on the weight). Null for a polynomial curve or
 * one without poles. */
VORN_API CagdPtStruct *SymbSplitRationalCrvsPoles(const CagdCrvStruct *Crv, double Eps);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_ARCS_H */
