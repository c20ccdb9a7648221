/* Piecewise ruled approximation of surfaces (Mvar functions that hand back
 * kernel objects, so the header sits with the User family above vp.h). */
#ifndef VORN_USER_RULED_APPROX_H
#define VORN_USER_RULED_APPROX_H

#include "cagd.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Cuts Srf's domain into strips by lines of one parameter, so that between
 * consecutive lines the ruled surface joining the two iso-curves point for
 * point (rulings at equal values of the other parameter) lies within
 * Tolerance (> 0) of Srf, measured at equal parameters at Samples values of
 * the other parameter (rounded, at least 2) and, across the strip, at its
 * middle and Samples evenly spread inner values. Dir 1: lines of
 * constant u (the rulings run along u), 2: constant v, 0: whichever needs
 * fewer strips (u on a tie). A strip is halved until it holds or is
 * narrower than MinWidth (a fraction of the domain, in [0, 1)).
 * Returns the lines in parameter space in order, as order-2 curves of two
 * points (E2) spanning the domain, each with the real attribute "error" of
 * the strip after it (the last 0); *Rulings (when not null) gets, for each
 * strip, its Samples rulings in parameter space, each from the strip's
 * first line to its second. Null (reported) for bad input. */
VORN_API CagdCrvStruct *MvarPiecewiseRuledAlgApproxLineAnalyze(const CagdSrfStruct *Srf,
                                                               double Tolerance,
                                                               CagdCrvStruct **Rulings, int Dir,
                                                               double Samples, double MinWidth);

/* The ruled surfaces of an analysis: Lines is a list object whose first
 * member lists the analysis' lines (curve objects in Srf's parameter space,
 * in order); each consecutive pair gives the ruled surface between their
 * iso-curves on Srf, rulings at equal parameters. A list object of surface
 * objects; null (reported) for fewer than two lines or lines that are not
 * iso-lines of Srf. */
VORN_API VPObjectStruct *MvarPiecewiseRuledAlgApproxBuildRuledSrfs(const CagdSrfStruct *Srf,
                                                                   const VPObjectStruct *Lines);

VORN_EXTERN_C_END

#endif
