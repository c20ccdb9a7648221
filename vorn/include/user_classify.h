/* Geometry classified against the solid a model bounds (the User family;
 * joins user.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_CLASSIFY_H
#define VORN_USER_CLASSIFY_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Sorts the elements of Geom by where they lie against the solid the
 * models of the chain Model (linked through Pnext) enclose together (a
 * point is inside when a ray from it crosses their faces, polygonised, an
 * odd number of times). The elements are: the members of a list object,
 * the polygons of a polygon object, the points of a point list, else Geom
 * itself; an element lies inside when all its points do (vertices, control
 * points, the point), outside when none does, across otherwise. Each
 * element is copied into one of three new list objects, Inside, Across and
 * Outside (null when empty), carrying the integer attribute AttrID: 1
 * inside, 0 across, -1 outside (none when AttrID is ATTRIB_ID_NONE).
 * Elements without points (kinds other than points, control points,
 * polygons, curves, surfaces and trivariates) are skipped. FALSE (reported)
 * for a model chain without faces; nothing is returned then. */
VORN_API VornBType UserMJClassifyFieldElmnts(const MdlModelStruct *Model, const VPObjectStruct *Geom,
                                             VornAttrIDType AttrID, VPObjectStruct **Inside,
                                             VPObjectStruct **Across, VPObjectStruct **Outside);

VORN_EXTERN_C_END

#endif /* VORN_USER_CLASSIFY_H */
