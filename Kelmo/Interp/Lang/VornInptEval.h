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

// A value as an expression passes it to the operator, assignment or call
// that reads it: either a number that needs no object of its own (what a
// fresh number object would hold: no attributes, tags or box, and no name
// that the reader keeps), or the node that holds the value object, or a
// failure (as a null node is for InptEvalEvalTree). Two words, so that it
// is returned in registers: a number is told by a mark in place of a node.
class VornEvalValue
{
  public:
    VornEvalValue() = default; // undefined until assigned (a call's array of arguments)
    static VornEvalValue Failure() { return {nullptr, 0.0}; }
    static VornEvalValue Held(VornInptPrsrTreeStruct *Node) { return {Node, 0.0}; }
    static VornEvalValue Plain(double Number) { return {NumberMark(), Number}; }
    bool Ok() const { return Holder != nullptr; }
    bool IsNumber() const { return Holder == NumberMark(); }
    // The node holding the value (null on failure); only when !IsNumber().
    VornInptPrsrTreeStruct *Node() const { return Holder; }
    // The number; only when IsNumber().
    double Number() const { return Value; }

  private:
    VornEvalValue(VornInptPrsrTreeStruct *H, double V) : Holder(H), Value(V) {}
    static VornInptPrsrTreeStruct *NumberMark()
    {
        alignas(16) static char mark[16];
        return reinterpret_cast<VornInptPrsrTreeStruct *>(mark);
    }
    VornInptPrsrTreeStruct *Holder;
    double Value;
};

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
// Calls a user function with its evaluated arguments; returns the call node
// holding the result, or the number returned when WantNumber allows it (a
// function's plain number is then not copied into an object).
VornEvalValue InptEvalCallUserFunc(VornInptPrsrTreeStruct *Call, const VornEvalValue *Args,
                                   VornEvalCtx Ctx, bool WantNumber);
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
