/* Where a polygon object crosses itself (Bool family). */
#ifndef VORN_BOOL_SELF_H
#define VORN_BOOL_SELF_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The self-intersections of a polygon or polyline object. Where polygons
 * that share no vertex cross, a polyline object of the crossing segments
 * (one two-point polyline per triangle pair, polygons fanned from their
 * first vertex; an overlap in one plane gives its outline). Otherwise the
 * points where an outline crosses itself (two edges of one polygon or
 * polyline that are not neighbours, measured in the outline's plane) as a
 * point-list object, in the order of the first edge along the outline.
 * Null when the object does not cross itself (and, reported, for another
 * kind of object). */
VORN_API VPObjectStruct *BooleanSELF(const VPObjectStruct *PObj);

VORN_EXTERN_C_END

#endif
