/* Draft analysis for moulds: a surface split along its isocline and the
 * relief surfaces hanging from it (User family; these join user.h when the
 * kernel is next rebuilt as a whole). The draft of a point is the angle
 * between the surface there and the pull direction VDir: asin(n . VDir)
 * for unit n and VDir. */
#ifndef VORN_USER_MOLD_RELIEF_H
#define VORN_USER_MOLD_RELIEF_H

#include "cagd.h"
#include "trim.h"

VORN_EXTERN_C_BEGIN

/* The parts of Srf whose draft is at least Angle (degrees; Above non-zero)
 * or at most Angle (Above zero), cut along the isocline as SymbSrfIsocline
 * finds it (grid fineness Tolerance): trimmed surfaces of Srf whose uv
 * loops follow the isocline and the domain's boundary. A chain; null when
 * no part has that draft. */
VORN_API TrimSrfStruct *UserMoldReliefAngle2Srf(const CagdSrfStruct *Srf, const double VDir[3],
                                                double Angle, int Above, double Tolerance);

/* The relief surfaces of a mould at the isocline of Angle: from every
 * isocline curve (grid fineness Tolerance), the ruled surface along the
 * surface's steepest direction toward VDir (VDir projected on the tangent
 * plane, Angle off VDir there), tangent to Srf along the curve and reaching
 * the plane of Srf's farthest control point along VDir. Linear along the
 * curve (through its points) and along the rulings; a chain, null when
 * there is no isocline. */
VORN_API CagdSrfStruct *UserMoldRuledRelief2Srf(const CagdSrfStruct *Srf, const double VDir[3],
                                                double Angle, double Tolerance);

VORN_EXTERN_C_END

#endif
