// The evaluator of parse trees: by node kind, built-in calls through the
// function tables, user-defined functions and procedures, control flow,
// comparisons and assignments. Results live in the tree: each call or
// operator node keeps the object it computed last in its ValueObj.
#ifndef KELMO_INTERP_VORN_INPT_EVAL_H
#define KELMO_INTERP_VORN_INPT_EVAL_H

#include <cstdint>
#include <string>

#include "vp.h"

struct VornInptPrsrTreeStruct;
struct VornInptPrsrFuncTableStruct;

// The evaluation context, passed by value down the tree.
struct VornEvalCtx {
    uint32_t Depth = 0;     // low 10 bits: expression depth; above: statement nesting
    int32_t InLoopOrFunc = 0; // inside a FOR body or a user function body
};
inline constexpr uint32_t kVornEvalExprDepthMask = 0x3ff;
inline constexpr uint32_t kVornEvalStatementStep = 1024;
// Conditions of IF and WHILE and the bounds of FOR; their statements.
inline constexpr uint32_t kVornEvalCondDepth = 1025;
inline constexpr uint32_t kVornEvalBodyDepth = 1024;

// ---- User-defined functions and procedures (newest first).
inline constexpr int kVornUserFuncMaxParams = 20;
inline constexpr int kVornUserFuncNameLen = 30;
struct VornUserCallFrame;
struct VornUserFuncStruct {
    VornUserFuncStruct *Pnext = nullptr;
    char Name[32] = {};          // upper case, at most 30 characters kept
    int IsFunction = 0;          // 1 FUNCTION, 0 PROCEDURE
    int NumParams = 0;
    VPObjectStruct *Params = nullptr; // undefined objects named after the parameters, in order
    VPObjectStruct *Locals = nullptr; // the locals, last declared first, then "RETURN"
    VornInptPrsrTreeStruct *Body = nullptr;
    // The copies of the parameters, locals and body a finished call left for
    // the next one (VornInptEvalUserCall.cpp), and a count of the
    // definitions this record has held, so that a call that outlives its
    // definition keeps nothing.
    VornUserCallFrame *SpareFrame = nullptr;
    unsigned Generation = 0;
    // A function offered by the host (VrnInterpHostFunctions): no body, any
    // number of arguments, called by its full name.
    bool IsHostFunction = false;
    std::string HostName;
};
// Frees the record's spare call frame (its definition changes or goes).
void InptEvalDropSpareFrame(VornUserFuncStruct *Rec);
// The head of the list of defined functions (the lexer walks it).
VornUserFuncStruct *VornUserFuncList();
// The user-call depth (0 between statements).
int VornUserCallDepth();

// ---- Evaluation.
// Evaluates a node; returns the node that holds the result, or null. Null
// with an evaluation error pending is a failure; null without one is a quiet
// failure or a statement without value.
VornInptPrsrTreeStruct *InptEvalEvalTree(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx);
// Evaluates the first Count arguments of a call in order; with a row, each
// value is type-checked and converted for the handler. Returns how many were
// evaluated (stops at the first failure).
int InptEvalFuncArgs(VornInptPrsrTreeStruct *Call, const VornInptPrsrFuncTableStruct *Row,
                     VornEvalCtx Ctx, int Count, VornInptPrsrTreeStruct **OutNodes,
                     void **OutValues);
// 0 when equal; else non-zero, negative when Left is smaller for ordered
// types. *EqualityOnly tells whether the type has no order.
int InptEvalCompareObjects(const VPObjectStruct *Left, const VPObjectStruct *Right,
                           int *EqualityOnly, double Tolerance);
// Sets the tolerance of the comparisons and returns the previous one;
// -VORN_INFINITY only queries.
double InptEvalSetCmpEps(double Tolerance);
// Argument k (from 0) of a call node, following its comma chain.
VornInptPrsrTreeStruct *InptEvalGetArg(VornInptPrsrTreeStruct *Call, int Index);
int InptEvalCountArgs(const VornInptPrsrTreeStruct *Call);

// ---- The on-assignment hook: called after every assignment with the target
// and the user-call depth; none installed means no call.
using VornOnAssignmentFuncType = void (*)(VPObjectStruct *Obj, int UserCallDepth);
VornOnAssignmentFuncType InptEvalSetOnAssignmentHook(VornOnAssignmentFuncType Hook);
VornOnAssignmentFuncType InptEvalGetOnAssignmentHook();

// ---- Control flow and user functions.
VornInptPrsrTreeStruct *InptEvalIfCondition(VornInptPrsrTreeStruct *Cond,
                                            VornInptPrsrTreeStruct *Then,
                                            VornInptPrsrTreeStruct *Else, VornEvalCtx Ctx);
VornInptPrsrTreeStruct *InptEvalForLoop(VornInptPrsrTreeStruct *Start,
                                        VornInptPrsrTreeStruct *Step,
                                        VornInptPrsrTreeStruct *End,
                                        VornInptPrsrTreeStruct *Body, VornEvalCtx Ctx);
VornInptPrsrTreeStruct *InptEvalWhileLoop(VornInptPrsrTreeStruct *Cond,
                                          VornInptPrsrTreeStruct *Body, VornEvalCtx Ctx);
// Defines the function of a sequence whose first statement assigns FUNCTION
// or PROCEDURE. False with an evaluation error pending on failure.
bool InptEvalDefineFunc(VornInptPrsrTreeStruct *Sequence);
// Calls a user function with its evaluated argument nodes; returns the call
// node holding the result, or null.
VornInptPrsrTreeStruct *InptEvalCallUserFunc(VornInptPrsrTreeStruct *Call,
                                             VornInptPrsrTreeStruct **Args, VornEvalCtx Ctx);
// FNFREE: the handler of the procedure row. An empty name frees every listed
// function.
void InptEvalFreeFunc(const char *Name);
// Frees every defined function (RESET).
void InptEvalFreeAllFuncs();
// Hard limit of nested user calls; a deeper call is an evaluation error.
inline constexpr int kVornMaxUserCallDepth = 400;

// ---- Built-ins of the evaluator (variable argument lists receive the
// unevaluated argument list).
VPObjectStruct *InptEvalGenObjectList(VornInptPrsrTreeStruct *ArgList);
VPObjectStruct *InptEvalCtlPtFromParams(VornInptPrsrTreeStruct *ArgList);
VPObjectStruct *CoerceVornObjectTo(VPObjectStruct *Obj, const double *Code);

#endif
