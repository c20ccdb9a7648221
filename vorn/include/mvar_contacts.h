/* Tangential contacts of planar curves: to join mvar.h when the kernel is
 * next rebuilt as a whole. */
#ifndef VORN_MVAR_CONTACTS_H
#define VORN_MVAR_CONTACTS_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* The points where two curves (their XY projections) meet with parallel
 * tangents (touch, or meet tangentially): points (t1, t2). Eps is the
 * numeric tolerance the contacts are found to; a crossing at an angle below
 * about 100 sqrt(Eps) radians counts as a contact. Null when there is none. */
VORN_API MvarPtStruct *MvarCntctTangentialCrvCrvC1(const CagdCrvStruct *Crv1,
                                                   const CagdCrvStruct *Crv2, double Eps);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_CONTACTS_H */
