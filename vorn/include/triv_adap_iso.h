/* Adaptive iso-surfaces of a trivariate: iso-surfaces of one direction, no
 * two adjacent ones farther apart than a tolerance, and iso-curves covering
 * them. To join triv.h when the kernel is next rebuilt as a whole. */
#ifndef VORN_TRIV_ADAP_ISO_H
#define VORN_TRIV_ADAP_ISO_H

#include "trim.h"
#include "triv.h"

VORN_EXTERN_C_BEGIN

/* The iso-surfaces of TV across Dir (CAGD_CONST_U_DIR: u = const), from one
 * end of the domain to the other, the parameter gap between two adjacent
 * ones halved at least MinLevel times (0 to 16) and further while their
 * distance exceeds Tolerance: the largest distance between their points of
 * equal parameters on a Samples x Samples grid (fewer than 2: 8). Each
 * surface is a trimmed surface over its whole domain. Returns the chain in
 * parameter order, or null (reported) for bad input. */
VORN_API TrimSrfStruct *TrivAdapIsoExtractSrfs(const TrivTVStruct *TV, CagdSrfDirType Dir,
                                               double Tolerance, int MinLevel, int Samples);

/* Those iso-surfaces (an 8 x 8 sample grid) covered with their adaptive
 * iso-curves (SymbAdapIsoExtract, whole curves) of direction CrvDir in each
 * surface's own parameters (CAGD_CONST_U_DIR or CAGD_CONST_V_DIR;
 * CAGD_CONST_W_DIR: both, those of u first), no two adjacent curves farther
 * apart than CrvTolerance (zero or less: Tolerance). Returns the chain of
 * curves, surface by surface, or null (reported). */
VORN_API CagdCrvStruct *TrivAdapIsoExtractCrvs(const TrivTVStruct *TV, CagdSrfDirType Dir,
                                               double Tolerance, int MinLevel,
                                               CagdSrfDirType CrvDir, double CrvTolerance);

VORN_EXTERN_C_END

#endif /* VORN_TRIV_ADAP_ISO_H */
