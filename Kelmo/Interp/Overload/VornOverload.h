// Operator overloading of the script language: the static result-type rules
// that the type check asks before a statement runs, and the evaluation of an
// operator on two values.
#ifndef KELMO_INTERP_VORN_OVERLOAD_H
#define KELMO_INTERP_VORN_OVERLOAD_H

#include <cstdint>
#include <string>

#include "VornInterpErrors.h"
#include "vp.h"

struct VornInptPrsrTreeStruct;

// Operator tokens: "+", binary "-", "*", "/", "^", unary "-".
constexpr int kOverloadPlus = 1000;
constexpr int kOverloadMinus = 1001;
constexpr int kOverloadMult = 1002;
constexpr int kOverloadDiv = 1003;
constexpr int kOverloadPower = 1004;
constexpr int kOverloadUnaryMinus = 1005;

// Masks are VornParamTypeMask values (32-bit bit sets, one bit per kernel type).
// True when the operator is defined on the two single-bit masks; the result
// kind goes to *ResultMask. Unary minus ignores RightMask.
bool OverLoadTypeCheck(int Operator, std::uint32_t LeftMask, std::uint32_t RightMask,
                       std::uint32_t *ResultMask);
// The same for masks of several bits: the union of the results of every
// defined pair. An empty RightMask accepts unary minus only.
bool OverLoadTypeCheckMasks(int Operator, std::uint32_t LeftMask, std::uint32_t RightMask,
                            std::uint32_t *ResultMask);

// The operator on two values (Right alone for unary minus, Left then null).
// Returns a new object (reference count 0) or null; on an error *ErrorCode is
// IE_ERR_DIV_BY_ZERO, IE_ERR_TYPE_MISMATCH, IE_ERR_MAT_POWER (a power out of
// range) or IE_ERR_BOOLEAN_ERR (0 when the operation gave nothing without an
// error).
VPObjectStruct *OverLoadEvalValues(int Operator, const VPObjectStruct *Left,
                                   const VPObjectStruct *Right, int *ErrorCode);

// The evaluator's entry: evaluates Node's operator on the values of the two
// operand nodes (unary minus: the operand in RightNode, LeftNode null) and
// stores the result on Node (the previous value released, the new one held
// with one reference). Returns Node, or null on failure. On an error it sets
// *EvalError and *TokenText unless an evaluation error is already pending
// (*EvalError != 0).
VornInptPrsrTreeStruct *OverLoadEvalOper(VornInptPrsrTreeStruct *Node,
                                         VornInptPrsrTreeStruct *RightNode,
                                         VornInptPrsrTreeStruct *LeftNode, int *EvalError,
                                         std::string *TokenText);

// The curve merge of "+": CURVE/CTLPT/POINT with CURVE/CTLPT (not two points
// nor two control points of the non-curve kinds beyond the table); a new
// CURVE object or null.
VPObjectStruct *OverLoadMergeCurves(const VPObjectStruct *Left, const VPObjectStruct *Right);

// The model form of a SURFACE or TRIMSRF operand: made once and kept on the
// operand as object attribute 77, which owns it; any other operand is
// returned itself. Null when the conversion fails.
const VPObjectStruct *OverLoadGetModel(VPObjectStruct *Operand);
// The volumetric-model form of a TRIVAR operand (an element per trivariate)
// or a VMODEL operand (a copy), the elements' trivariates carrying the
// operand's attributes (and their own of ids 682 and 328). A new model the
// caller frees; null for other operands.
VMdlVModelStruct *OverLoadGetVModel(const VPObjectStruct *Operand);

#endif
