/* Tool paths for numerically controlled milling of planar regions: the
 * contour that runs a cutter of a given radius along a region's boundary,
 * and the rings that clear a pocket. Regions come from closed polylines,
 * polygons or closed curves, read in the XY plane; nesting decides which
 * loops are holes (even depth: boundary, odd depth: hole). Offsets are
 * mitered (straight skeleton), so corners of the path stay sharp. */
#ifndef VORN_USER_NC_PATH_H
#define VORN_USER_NC_PATH_H

#include "user.h"

VORN_EXTERN_C_BEGIN

/* The path of a cutter of radius ToolRadius (> 0) that runs along the
 * boundary of the region of Geom: with Side 0 inside the region (a pocket's
 * wall: the inner offset), with Side 1 outside it (cutting the part out: the
 * outer offset). Curves are followed within Tolerance (<= 0: 1e-3). A
 * polyline object of closed rings at height ZLevel; null (reported) for
 * geometry without a closed loop, a radius <= 0, or an inner offset that
 * leaves nothing. */
VORN_API VPObjectStruct *UserNCContourToolPath(const VPObjectStruct *Geom, double ToolRadius,
                                               double ZLevel, double Tolerance, int Side);

/* The rings that clear the pocket of Geom with a cutter of radius ToolRadius
 * (> 0): the inner offsets at ToolRadius, ToolRadius + StepOver, ... as long
 * as any area is left, so that every point the cutter's centre may reach
 * lies within StepOver (> 0) of a ring. Order 0 lists them from the wall
 * inward, 1 from the centre outward; MaxRings > 0 keeps only that many
 * (the outermost). A polyline object of closed rings at height ZLevel,
 * attribute "ring" the ring's index from the wall (0 the wall ring); null
 * (reported) for bad input or a pocket narrower than the cutter. */
VORN_API VPObjectStruct *UserNCPocketToolPath(const VPObjectStruct *Geom, double ToolRadius,
                                              double StepOver, double ZLevel, double Tolerance,
                                              int Order, int MaxRings);

VORN_EXTERN_C_END

#endif
