/* The cone that holds every normal of a surface. */
#ifndef VORN_SYMB_NORMAL_CONE_H
#define VORN_SYMB_NORMAL_CONE_H

#include "symb.h"

VORN_EXTERN_C_BEGIN

typedef struct SymbNormalConeStruct {
    VornVecType ConeAxis; /* unit axis */
    double ConeAngle;     /* half-angle, radians */
} SymbNormalConeStruct;

/* A cone about the origin holding the direction of every normal Su x Sv of
 * Srf: the normals are non-negative combinations of the control vectors of
 * the normal field (positive weights), so the cone holding those vectors
 * holds them all. The narrowest such cone when SymbNormalConeForSrfDoOptimal
 * is set, else the cone about their mean direction. Zero control vectors
 * (degenerate edges) hold no direction and are skipped. FALSE (and Cone
 * untouched) when no cone narrower than a half-space holds them or Srf has
 * no normal field. */
VORN_API VornBType SymbNormalConeForSrfToData(const CagdSrfStruct *Srf,
                                              SymbNormalConeStruct *Cone);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_NORMAL_CONE_H */
