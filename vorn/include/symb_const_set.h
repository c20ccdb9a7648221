/* Parameters where one coordinate of a curve takes a value (the Symb family;
 * the declaration joins symb.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_SYMB_CONST_SET_H
#define VORN_SYMB_CONST_SET_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Parameters (Pt[0] of each list member, increasing) where coordinate Axis
 * (1 = x, 2 = y, ...) of Crv equals Value, found as SymbCrvZeroSet finds
 * zeros with Epsilon, ends included. Null when there is none (an invalid
 * axis or curve is reported). The caller frees the list (CagdPtFreeList). */
VORN_API CagdPtStruct *SymbCrvConstSet(const CagdCrvStruct *Crv, int Axis, double Epsilon,
                                       double Value);

VORN_EXTERN_C_END

#endif
