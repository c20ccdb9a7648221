/* A trivariate composed with a surface that leaves its domain: the part of
 * the composition over the surface's points inside the domain. */
#ifndef VORN_MVAR_TRIM_COMPOSE_H
#define VORN_MVAR_TRIM_COMPOSE_H

#include "mvar.h"
#include "trim.h"

VORN_EXTERN_C_BEGIN

/* One piece of a trimmed composition: a whole surface (IsTrimmed FALSE, Srf
 * set) or a trimmed one (IsTrimmed TRUE, TrimSrf set). */
typedef struct MvarComposedSrfStruct {
    struct MvarComposedSrfStruct *Pnext;
    VornBType IsTrimmed;
    CagdSrfStruct *Srf;
    TrimSrfStruct *TrimSrf;
} MvarComposedSrfStruct;

/* MV(Srf(u, v)) for a trivariate MV (3 directions, one Bezier piece) and a
 * surface Srf whose first three coordinates feed MV's directions. Where Srf
 * stays inside MV's domain box the result is the one untrimmed composition;
 * otherwise the composition (MV continued as a polynomial) is trimmed to the
 * parts of Srf's domain where Srf lies in the box, one trimmed piece per
 * part, their uv loops linear and found on a 64 x 64 grid of Srf's domain
 * with crossings refined to double precision. A surface wholly outside gives
 * no piece (null). Null (reported) as well for bad input. */
VORN_API MvarComposedSrfStruct *MvarTrimComposeMVSrf(const MvarMVStruct *MV,
                                                     const CagdSrfStruct *Srf);
VORN_API void MvarComposedSrfFreeList(MvarComposedSrfStruct *List);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_TRIM_COMPOSE_H */
