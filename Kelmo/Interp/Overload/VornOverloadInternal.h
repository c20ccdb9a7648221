// Shared pieces of the operator evaluation, split by operand kinds.
#ifndef KELMO_INTERP_VORN_OVERLOAD_INTERNAL_H
#define KELMO_INTERP_VORN_OVERLOAD_INTERNAL_H

#include <string>

#include "vp.h"

namespace vorn_overload {

// The outcome of one rule: Fits false when the rule does not apply to the
// operands, so the next rule is tried.
struct Outcome {
    bool Fits = false;
    VPObjectStruct *Value = nullptr;
    int ErrorCode = 0;
};

inline Outcome NoFit() { return Outcome{}; }
inline Outcome Result(VPObjectStruct *Value) { return Outcome{true, Value, 0}; }
inline Outcome Failure(int Code) { return Outcome{true, nullptr, Code}; }

inline bool IsPointLike(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_POINT || Obj->ObjType == VP_OBJ_VECTOR;
}

// Numbers, strings, points and vectors.
Outcome EvalArithmetic(int Operator, const VPObjectStruct *L, const VPObjectStruct *R);
// Matrices: sums, products, scaling, powers, transformations of geometry.
Outcome EvalMatrix(int Operator, const VPObjectStruct *L, const VPObjectStruct *R);
// Polygons with points, curve merges, vector products of freeforms, Booleans.
Outcome EvalGeometry(int Operator, const VPObjectStruct *L, const VPObjectStruct *R);

// The polygonal Booleans: POLY, SURFACE, TRIMSRF and INSTANCE operands.
bool IsPolygonalOperand(const VPObjectStruct *Obj);
Outcome EvalPolygonalBoolean(int Operator, const VPObjectStruct *L, const VPObjectStruct *R);

// The Booleans of models: SURFACE, TRIMSRF or MODEL with MODEL (either order).
bool IsModelOperand(const VPObjectStruct *Obj);
Outcome EvalModelBoolean(int Operator, const VPObjectStruct *L, const VPObjectStruct *R);
// The Booleans of volumetric models: VMODEL with TRIVAR or VMODEL; only "+",
// "-" and "*" fit.
Outcome EvalVModelBoolean(int Operator, const VPObjectStruct *L, const VPObjectStruct *R);

// The operator's text ("+", "-", "*", "/", "^") for messages.
const char *OperatorText(int Operator);

// The token text of the last failure that needs one beyond the printed
// expression (the Booleans that are not available yet).
void SetFailureDetail(const std::string &Detail);
std::string TakeFailureDetail();

} // namespace vorn_overload

#endif
