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

/* ---- Fatal errors of the Boolean library. The handler returns; the failing
 * operation then returns null. */
typedef enum {
    BOOL_ERR_NO_ERROR = 0,
    BOOL_ERR_NO_POLY_OBJ = 4001,
    BOOL_ERR_NO_INTERSECTION,
    BOOL_ERR_NO_OPEN_LOOP,
    BOOL_ERR_SORT_INTER_LIST,
    BOOL_ERR_FIND_VERTEX_FAILED,
    BOOL_ERR_NO_COPLANAR_VRTX,
    BOOL_ERR_LOOP_LESS_3_VRTCS,
    BOOL_ERR_NOT_AVAILABLE
} BoolFatalErrorType;
typedef void (*BoolFatalErrorFuncType)(int ErrCode);
VORN_API BoolFatalErrorFuncType BoolSetFatalErrorFunc(BoolFatalErrorFuncType Func);
VORN_API const char *BoolDescribeError(int ErrCode);
VORN_API void BoolFatalError(int ErrCode);

/* ---- Settings of the polygonal Booleans; each returns the previous value. */
VORN_API double BoolSetPerturbAmount(double Amount);
/* Non-zero: the Booleans output their intersection curves instead of solids. */
VORN_API int BoolSetOutputInterCurve(int OutputInterCurve);
/* Non-zero: intersection curves carry the surfaces' UV values. */
VORN_API int BoolSetParamSurfaceUVVals(int OutputUV);
/* Axis along which polygons are sorted (0 X, 1 Y, 2 Z). */
VORN_API int BoolSetPolySortAxis(int Axis);

VORN_EXTERN_C_END

#endif /* VORN_BOOL_H */
