/* Boolean operations on polygonal and freeform solids. */
#ifndef VORN_BOOL_H
#define VORN_BOOL_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Non-zero: polygons of the two operands that lie in one plane are
 * intersected as well (their overlap goes to the result as the operation
 * decides); zero leaves coplanar pairs out. Process-wide; stores any int (the
 * query value VORN_QUERY_INT_VALUE included) and returns the previous value.
 * Default 1. */
VORN_API int BoolSetHandleCoplanarPoly(int HandleCoplanarPoly);

VORN_EXTERN_C_END

#endif /* VORN_BOOL_H */
