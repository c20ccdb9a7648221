/* Trimmed surfaces approximated by strips (see symb_strips.h): each strip a
 * trimmed surface over the strip's part of the trimmed region. To join
 * trim.h when the kernel is next rebuilt as a whole. */
#ifndef VORN_TRIM_STRIPS_H
#define VORN_TRIM_STRIPS_H

#include "trim.h"

VORN_EXTERN_C_BEGIN

/* SymbAllPrisaSrfs of TrimSrf's surface (over the parameter range its
 * trimming curves reach across the strips), each flat strip trimmed by the
 * part of the trimmed region between its bounding iso-curves: the chain of
 * flat trimmed strips, or null (reported). */
VORN_API TrimSrfStruct *TrimAllPrisaSrfs(const TrimSrfStruct *TrimSrf, int Samples, double Tolerance,
                                         CagdSrfDirType Dir, const double Spacing[3]);

/* SymbPiecewiseRuledSrfApprox of TrimSrf's surface in the same way: the
 * chain of trimmed ruled strips, or null (reported). */
VORN_API TrimSrfStruct *TrimPiecewiseRuledSrfApprox(const TrimSrfStruct *TrimSrf, int MinStrips,
                                                    double Tolerance, CagdSrfDirType Dir);

VORN_EXTERN_C_END

#endif /* VORN_TRIM_STRIPS_H */
