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
    BOOL_ERR_NOT_AVAILABLE,
    BOOL_ERR_NOT_MANIFOLD,    /* an operand is not a manifold surface */
    BOOL_ERR_SELF_INTERSECT,  /* an operand intersects itself */
    BOOL_ERR_OPEN_OPERANDS,   /* neither operand is a closed solid */
    BOOL_ERR_NOT_A_SOLID      /* the result would not be a manifold */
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

/* ---- Boolean operations on polygon objects (polygons, not polylines).
 * Operands are closed solids whose polygons face out, or open sheets; shared
 * vertices are those at exactly the same position. Intersections are found
 * with exact predicates; the result is a new polygon object of triangles,
 * closed when the operands are, with the first operand's attributes. A
 * failure (an operand that is not a manifold or intersects itself, a result
 * that would not be a manifold) is reported through BoolFatalError and gives
 * null. With BoolSetOutputInterCurve set, BooleanOR, AND, SUB and CUT return
 * the intersection curves (BoolInterPolyPoly) instead.
 * OR: the union; AND: the intersection; SUB: the first less the second; CUT:
 * the first's surface outside the second, with nothing added (open). With one
 * solid and one open sheet, OR, AND and SUB keep the solid's part on the side
 * the sheet's normals point to, closed by the sheet's part inside the solid
 * (CUT: that part of the solid's surface alone); an open first operand keeps
 * its part outside a closed second one (inside for AND; OR adds the second
 * whole). Disjoint operands can give an empty polygon object. */
VORN_API VPObjectStruct *BooleanOR(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2);
VORN_API VPObjectStruct *BooleanAND(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2);
VORN_API VPObjectStruct *BooleanSUB(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2);
VORN_API VPObjectStruct *BooleanCUT(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2);
/* Copies of both polygon lists in one object of the first one's kind,
 * without intersecting them; both operands of one kind (polygons, polylines
 * or points). */
VORN_API VPObjectStruct *BooleanMERGE(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2);
/* The curves where the two polygon surfaces meet, as a polyline object (one
 * polyline per curve, closed curves repeat their first point). */
VORN_API VPObjectStruct *BoolInterPolyPoly(const VPObjectStruct *PObj1,
                                           const VPObjectStruct *PObj2);
/* Sets each vertex's PAdj to the polygon across the edge from it to the next
 * vertex (the one holding the same edge the other way), null when there is
 * none. TRUE when every edge has a neighbour. */
VORN_API VornBType BoolGenAdjacencies(VPObjectStruct *PObj);

VORN_EXTERN_C_END

#endif /* VORN_BOOL_H */
