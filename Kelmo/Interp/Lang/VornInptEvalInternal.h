// Shared by the files of the evaluator.
#ifndef KELMO_INTERP_VORN_INPT_EVAL_INTERNAL_H
#define KELMO_INTERP_VORN_INPT_EVAL_INTERNAL_H

#include <string>

#include "VornFuncTables.h"
#include "VornInptEval.h"
#include "VornInptPrsrTree.h"

// The node's result: releases the previous one and takes Obj. A fresh object
// (nobody else holds it) is taken as it is; Shared raises its count.
void InptEvalSetValue(VornInptPrsrTreeStruct *Node, VPObjectStruct *Obj, bool Shared);
// The node's result becomes a number (a new object).
VornInptPrsrTreeStruct *InptEvalSetNumber(VornInptPrsrTreeStruct *Node, double Value);
// The node's result becomes an undefined object (after procedures).
VornInptPrsrTreeStruct *InptEvalSetUndefined(VornInptPrsrTreeStruct *Node);
// A context one expression level deeper / for the next statement level.
VornEvalCtx InptEvalOperandCtx(VornEvalCtx Ctx);
VornEvalCtx InptEvalStatementCtx(VornEvalCtx Ctx);
// Sets an evaluation error unless one is pending.
void InptEvalRaise(int Code, const std::string &TokenText);

// Calls of the three tables (node kinds 100-899).
VornInptPrsrTreeStruct *InptEvalNumFunc(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
VornInptPrsrTreeStruct *InptEvalObjFunc(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
VornInptPrsrTreeStruct *InptEvalGenFunc(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
// A user call (kind 92).
VornInptPrsrTreeStruct *InptEvalUserCall(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
// "=".
VornInptPrsrTreeStruct *InptEvalAssignment(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
// "==" ... ">", "&&", "||", "!".
VornInptPrsrTreeStruct *InptEvalComparison(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
VornInptPrsrTreeStruct *InptEvalLogical(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);

// Dependency bookkeeping after an assignment (Dependency not 0).
void InptEvalUpdateDependencies(VPObjectStruct *Obj, VornInptPrsrTreeStruct *Assignment);
void InptEvalCollectDependencies(VPObjectStruct *Obj, VornInptPrsrTreeStruct *Tree);

// The numeric value of a node's result, when it is a number.
bool InptEvalNumberOf(const VornInptPrsrTreeStruct *Node, double *Value);

#endif
