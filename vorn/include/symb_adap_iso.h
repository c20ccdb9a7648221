/* Adaptive iso-curve coverage of a surface: iso-curves of one direction, no
 * two adjacent ones farther apart than a tolerance. To join symb.h when the
 * kernel is next rebuilt as a whole. */
#ifndef VORN_SYMB_ADAP_ISO_H
#define VORN_SYMB_ADAP_ISO_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* The settings of one extraction (made, set, used and freed by the caller). */
typedef struct SymbAdapIsoExtractStruct SymbAdapIsoExtractStruct;

/* The squared distance between two adjacent iso-curves at one parameter
 * along them: their points P1, P2 and tangents T1, T2 there, and the data
 * the caller handed to SymbAdapIsoExtract. */
typedef double (*SymbAdapIsoDistSqrFuncType)(const double P1[3], const double P2[3], const double T1[3],
                                             const double T2[3], void *Data);

/* A fresh extraction: minimum subdivision level 0. Null when out of memory. */
VORN_API SymbAdapIsoExtractStruct *SymbAdapIsoExtractInit(void);
/* The levels of halving forced before the tolerance is looked at (0 to 16,
 * clamped); returns the previous level. */
VORN_API int SymbAdapIsoSetExtractMinLevel(SymbAdapIsoExtractStruct *Ctx, int MinLevel);
/* The iso-curves of Srf in direction Dir (CAGD_CONST_U_DIR: curves u = const
 * running along v) from one end of the domain to the other, halving the
 * parameter gap between two adjacent curves while their distance (DistSqr,
 * or the squared Euclidean distance between points of equal parameter when
 * null; DistData is handed to it) exceeds Tolerance at a sampled parameter.
 * FullIsos: every curve spans the whole domain; otherwise a curve spans only
 * the part along it where its neighbours are too far apart. SinglePath: the
 * curves, every other one reversed, are joined into one curve (by the
 * domain's boundary between full curves, by straight segments otherwise).
 * Returns the chain of curves in parameter order, or null (reported). */
VORN_API CagdCrvStruct *SymbAdapIsoExtract(SymbAdapIsoExtractStruct *Ctx, const CagdSrfStruct *Srf,
                                           void *DistData, SymbAdapIsoDistSqrFuncType DistSqr,
                                           CagdSrfDirType Dir, double Tolerance, int FullIsos,
                                           int SinglePath);
/* Adjacent curves are spaced more densely near Pt: every distance measured
 * is multiplied by 1 + Scale exp(-(r / Width)^2), r the distance of its
 * midpoint from Pt (Scale > -1, Width > 0; FALSE, reported, otherwise). */
VORN_API VornBType SymbAdapIsoSetWeightPt(SymbAdapIsoExtractStruct *Ctx, const double Pt[3],
                                          double Scale, double Width);
struct VPObjectStruct; /* vp.h */
/* The rectangles of Srf's domain between the curves SymbAdapIsoExtract
 * (Euclidean distance) would give: they tile the domain, and across each
 * one its two sides of Dir are within Tolerance. A list object in the order
 * of the curves, then along them: the pieces of Srf over the rectangles
 * (AsSurfaces), else the rectangles as closed polygons of (u, v, 0). Null
 * (reported) for bad input. */
VORN_API struct VPObjectStruct *SymbAdapIsoExtractRectRgns(SymbAdapIsoExtractStruct *Ctx,
                                                           const CagdSrfStruct *Srf,
                                                           CagdSrfDirType Dir, double Tolerance,
                                                           int AsSurfaces, int FullIsos);
VORN_API void SymbAdapIsoExtractFree(SymbAdapIsoExtractStruct *Ctx);
/* The distance of P2 from P1 across the iso-curves, not along them: the
 * squared length of P2 - P1 without its part along the mean direction of the
 * tangents T1, T2, so that a skewed parametrisation does not make the curves
 * look farther apart than they are. Data is not used. */
VORN_API double SymbAdapIsoSkewDistSqr(const double P1[3], const double P2[3], const double T1[3],
                                       const double T2[3], void *Data);

VORN_EXTERN_C_END

#endif /* VORN_SYMB_ADAP_ISO_H */
