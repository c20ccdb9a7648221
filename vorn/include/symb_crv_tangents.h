/* Tangent lines of planar curves through a given point (Symb family). */
#ifndef VORN_SYMB_CRV_TANGENTS_H
#define VORN_SYMB_CRV_TANGENTS_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The parameters t (Pt[0] of each member, increasing) where the tangent
 * line of the curve's XY projection passes through Pt's XY: the zeros of
 * (C(t) - Pt) x C'(t), formed exactly (rational curves too) and isolated to
 * Tolerance of the domain (<= 0: 1e-3), then refined to full precision.
 * Points of the curve where its speed vanishes count too, and so does Pt
 * itself when it lies on the curve. Null when there is none, or (reported)
 * for a curve of fewer than two coordinates. The caller frees the list. */
VORN_API CagdPtStruct *SymbCrvPtTangents(const CagdCrvStruct *Crv, const double Pt[3],
                                         double Tolerance);

VORN_EXTERN_C_END

#endif
