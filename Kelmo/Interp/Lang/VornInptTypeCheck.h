// The static type check: a statement's tree is typed bottom-up before it
// runs; calls of built-ins are checked for their argument count and types,
// assignments for a name on the left, procedures refused inside expressions.
#ifndef KELMO_INTERP_VORN_INPT_TYPE_CHECK_H
#define KELMO_INTERP_VORN_INPT_TYPE_CHECK_H

#include "VornInptPrsrTree.h"
#include "VornParamTypes.h"

// Mode 0: the node stands where a statement may stand; otherwise it is an
// operand inside an expression.
constexpr int VORN_CHECK_STATEMENT = 0;
constexpr int VORN_CHECK_OPERAND = 1;

// The node's mask, or TYPE_MASK_ERROR with (in most cases) an evaluation
// error pending.
VornParamTypeMask InptPrsrTypeCheck(VornInptPrsrTreeStruct *Node, int Mode);
// 0 when a built-in call is well formed, 1 when not (evaluation error set).
int InptPrsrCheckFuncCall(VornInptPrsrTreeStruct *Call);

#endif
