// Shared by the files of the evaluator.
#ifndef KELMO_INTERP_VORN_INPT_EVAL_INTERNAL_H
#define KELMO_INTERP_VORN_INPT_EVAL_INTERNAL_H

#include <string>

#include "VornFuncTables.h"
#include "VornInptEval.h"
#include "VornInptPrsrTree.h"

// The numeric value of a node's result, when it is a number.
inline bool InptEvalNumberOf(const VornInptPrsrTreeStruct *Node, double *Value)
{
    if (Node == nullptr || Node->ValueObj == nullptr || Node->ValueObj->ObjType != VP_OBJ_NUMERIC)
        return false;
    *Value = Node->ValueObj->U.R;
    return true;
}

// The node's result: releases the previous one and takes Obj. A fresh object
// (nobody else holds it) is taken as it is; Shared raises its count.
void InptEvalSetValue(VornInptPrsrTreeStruct *Node, VPObjectStruct *Obj, bool Shared);
// The node's result becomes a number (a new object).
VornInptPrsrTreeStruct *InptEvalSetNumber(VornInptPrsrTreeStruct *Node, double Value);
// The node's result becomes an undefined object (after procedures).
VornInptPrsrTreeStruct *InptEvalSetUndefined(VornInptPrsrTreeStruct *Node);
// A context one expression level deeper / for the next statement level.
inline VornEvalCtx InptEvalOperandCtx(VornEvalCtx Ctx)
{
    ++Ctx.Depth;
    return Ctx;
}
VornEvalCtx InptEvalStatementCtx(VornEvalCtx Ctx);
// Sets an evaluation error unless one is pending.
void InptEvalRaise(int Code, const std::string &TokenText);

// Calls of the three tables (node kinds 100-899).
VornInptPrsrTreeStruct *InptEvalNumFunc(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
VornInptPrsrTreeStruct *InptEvalObjFunc(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
VornInptPrsrTreeStruct *InptEvalGenFunc(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
// A user call (kind 92); the second form may return the function's number
// without an object.
VornInptPrsrTreeStruct *InptEvalUserCall(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
VornEvalValue InptEvalUserCallValue(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);

// Evaluates a node for a reader that takes a plain number without an object
// (an operator, an assignment, a call's argument): operators on numbers and
// user calls returning numbers give the number; everything else is
// evaluated by InptEvalEvalTree and given as its node. The same order of
// evaluation, the same side effects and errors as InptEvalEvalTree.
VornEvalValue InptEvalValueOfTree(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
inline VornEvalValue InptEvalValue(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    // A leaf is its own value, as the general walk returns it, unless the
    // walk would print it here.
    if (Node != nullptr && (Ctx.Depth & kVornEvalExprDepthMask) != 0 &&
        Node->Kind >= VORN_TKN_NUMBER && Node->Kind <= VORN_TKN_STRING)
        return VornEvalValue::Held(Node);
    return InptEvalValueOfTree(Node, Ctx);
}
// An arithmetic operator or unary minus, as InptEvalValue evaluates it.
VornEvalValue InptEvalOperatorValue(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
// Whether Obj holds only a number, as a fresh number object does (its name
// aside): no attributes, tags, box or other coordinates.
bool InptEvalIsPlainNumber(const VPObjectStruct *Obj);
// Record (on the caller's stack) made what a fresh number object holds, to
// copy from without making one (its name is null: a copy keeps the
// target's); returns &Record.
const VPObjectStruct *InptEvalPlainNumberObject(VPObjectStruct &Record, double Number);
// VPCopyObjectValue(Dest, Src), and VPCopyObject(Dest, Src, TRUE), that copy
// the commonest case here, as the kernel would, field by field: both plain
// values (numbers, points, vectors, planes or undefined) without attributes,
// and for the second also of the same name. Assignments, parameters and
// call frames copy such values at every step of a loop.
VPObjectStruct *InptEvalCopyValue(VPObjectStruct *Dest, const VPObjectStruct *Src);
// NamesEqual: the caller knows both names to be set and equal.
VPObjectStruct *InptEvalCopyObject(VPObjectStruct *Dest, const VPObjectStruct *Src,
                                   bool NamesEqual = false);
// InptEvalCopyValue from a fresh number object of that value.
void InptEvalCopyNumber(VPObjectStruct *Dest, double Number);
// The number a value stands for, when it is one (a leaf's number included).
inline bool InptEvalValueNumber(const VornEvalValue &Value, double *Number)
{
    if (Value.IsNumber()) {
        *Number = Value.Number();
        return true;
    }
    return InptEvalNumberOf(Value.Node(), Number);
}
// "=".
VornInptPrsrTreeStruct *InptEvalAssignment(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
// "==" ... ">", "&&", "||", "!".
VornInptPrsrTreeStruct *InptEvalComparison(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
VornInptPrsrTreeStruct *InptEvalLogical(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);

// Dependency bookkeeping after an assignment (Dependency not 0).
void InptEvalUpdateDependencies(VPObjectStruct *Obj, VornInptPrsrTreeStruct *Assignment);
void InptEvalCollectDependencies(VPObjectStruct *Obj, VornInptPrsrTreeStruct *Tree);


#endif
