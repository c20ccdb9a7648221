/* Curves in a surface's parameter space mapped onto the surface (Symb
 * family; this joins symb.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_SYMB_MAP_UV_H
#define VORN_SYMB_MAP_UV_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Srf(UVCrv(t)) exactly, UVCrv's first two coordinates being (u, v) in
 * Srf's domain: a line of constant u or v whose other parameter runs
 * linearly in t (an order-2 curve of two points, as the analyses give) is
 * the surface's iso-curve over that range, reparametrised onto UVCrv's
 * domain; any other curve is composed when Srf is one patch. Null
 * (reported) for a curve leaving the domain or one that is neither. */
VORN_API CagdCrvStruct *SymbMapUVCrv2E3(const CagdCrvStruct *UVCrv, const CagdSrfStruct *Srf);

VORN_EXTERN_C_END

#endif
