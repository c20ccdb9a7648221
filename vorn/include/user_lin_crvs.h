/* Linear curves as polylines, for drawing and picking curve marks (the User
 * family; its declaration joins user.h when the kernel is next rebuilt as a
 * whole). */
#ifndef VORN_USER_LIN_CRVS_H
#define VORN_USER_LIN_CRVS_H

#include "user.h"

VORN_EXTERN_C_BEGIN

/* One polyline per curve of the chain Crvs (each a linear Bezier or B-spline
 * curve: order 2), through its control points as Euclidean points (x, y, z;
 * missing coordinates 0), in chain order. With FilterDups, a point equal to
 * the one before it is left out. A new polygon list (VPFreePolygonList);
 * null (reported) for null input or a curve of another order. */
VORN_API struct VPPolygonStruct *UserCnvrtLinBspCrvs2VornPolylines(const CagdCrvStruct *Crvs,
                                                                  VornBType FilterDups);

VORN_EXTERN_C_END

#endif
