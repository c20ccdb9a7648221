// The evaluator's walk: one case per node kind.
#include "VornInptEval.h"

#include "VornInptEvalInternal.h"
#include "VornInterpErrors.h"
#include "VornPrintValue.h"

namespace
{

// Walks a parse tree recursively, choosing the evaluation routine from the node's kind. Numbers,
// names and strings stand for themselves, while calls, operators and assignments go to their own
// routines, which return the node holding the result. Computed objects stay in the tree, so the
// setters here also manage when a node's old object is reused or released. The context passed down
// carries the depth that decides whether a result is printed, and a pending evaluation error stops
// a sequence and suppresses printing.
bool IsOperator(VornInptToken Kind)
{
    return (Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_POWER) || Kind == VORN_TKN_UNARY_MINUS;
}

// An operator's value, a number kept in the node's own object.
VornInptPrsrTreeStruct *EvalOperator(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    const VornEvalValue value = InptEvalOperatorValue(Node, Ctx);
    // IsNumber must be tested first, because a plain number carries a mark in place of a real
    // node. A failure has a null node and so comes back as null.
    return value.IsNumber() ? InptEvalSetNumber(Node, value.Number()) : value.Node();
}

VornInptPrsrTreeStruct *EvalSequence(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    VornInptPrsrTreeStruct *first = Node->LeftArg;
    // A definition takes the whole sequence as its material, so neither branch is evaluated now.
    if (first != nullptr && first->Kind == VORN_TKN_EQUAL && first->RightArg != nullptr &&
        (first->RightArg->Kind == VORN_TKN_FUNCTION || first->RightArg->Kind == VORN_TKN_PROCEDURE)) {
        InptEvalDefineFunc(Node);
        return nullptr;
    }
    VornEvalCtx statement = InptEvalStatementCtx(Ctx);
    InptEvalEvalTree(first, statement);
    // The rest of the sequence hangs on the right branch; an error in the first statement leaves
    // it unrun.
    if (InptEvalGetEvalError() == 0)
        InptEvalEvalTree(Node->RightArg, statement);
    return nullptr;
}

VornInptPrsrTreeStruct *Dispatch(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    VornInptToken kind = Node->Kind;
    if (kind == VORN_TKN_NUMBER || kind == VORN_TKN_NAME || kind == VORN_TKN_STRING)
        return Node;
    if (kind == VORN_TKN_EQUAL)
        return InptEvalAssignment(Node, Ctx);
    if (VornIsNumFuncToken(kind))
        return InptEvalNumFunc(Node, Ctx);
    if (VornIsObjFuncToken(kind))
        return InptEvalObjFunc(Node, Ctx);
    if (VornIsGenFuncToken(kind))
        return InptEvalGenFunc(Node, Ctx);
    if (kind == VORN_TKN_USER_FUNC)
        return InptEvalUserCall(Node, Ctx);
    if (IsOperator(kind))
        return EvalOperator(Node, Ctx);
    switch (kind) {
    case VORN_TKN_COLON:
        return EvalSequence(Node, Ctx);
    case VORN_TKN_CMP_EQUAL:
    case VORN_TKN_CMP_NOT_EQUAL:
    case VORN_TKN_CMP_LESS_EQUAL:
    case VORN_TKN_CMP_GREAT_EQUAL:
    case VORN_TKN_CMP_LESS:
    case VORN_TKN_CMP_GREAT:
        return InptEvalComparison(Node, Ctx);
    case VORN_TKN_BOOL_AND:
    case VORN_TKN_BOOL_OR:
    case VORN_TKN_BOOL_NOT:
        return InptEvalLogical(Node, Ctx);
    // An unknown kind gives null without raising an error, which callers see as a quiet failure.
    default:
        return nullptr;
    }
}

} // namespace

VornInptPrsrTreeStruct *InptEvalEvalTree(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    if (Node == nullptr)
        return nullptr;
    VornInptPrsrTreeStruct *result = Dispatch(Node, Ctx);
    // Only the low 10 bits count: a body depth of 1024 leaves 0 and prints, while a condition
    // depth of 1025 leaves 1 and stays silent. Assignments are never echoed.
    bool printable = (Ctx.Depth & kVornEvalExprDepthMask) == 0 && Node->Kind != VORN_TKN_EQUAL;
    if (printable && result != nullptr && InptEvalGetEvalError() == 0 &&
        result->ValueObj != nullptr && result->ValueObj->ObjType != VP_OBJ_UNDEF)
        InptEvalPrintResult(result->ValueObj);
    return result;
}

void InptEvalSetValue(VornInptPrsrTreeStruct *Node, VPObjectStruct *Obj, bool Shared)
{
    VPObjectStruct *old = Node->ValueObj;
    // The count goes up before the old object is released, so setting a node to the shared object
    // it already holds does not drop it midway. Without Shared, the node takes over the caller's
    // hold.
    if (Obj != nullptr && Shared)
        ++Obj->Count;
    Node->ValueObj = Obj;
    VPFreeObject(old);
}

VornInptPrsrTreeStruct *InptEvalSetNumber(VornInptPrsrTreeStruct *Node, double Value)
{
    // A plain unnamed number only the node holds takes the new value in place.
    VPObjectStruct *held = Node->ValueObj;
    // An object that is named or counted elsewhere may belong to a variable, and writing into it
    // would change that variable too; such a node gets a new object.
    if (held != nullptr && held->Count == 0 && held->ObjName == nullptr &&
        InptEvalIsPlainNumber(held)) {
        held->U.R = Value;
        return Node;
    }
    InptEvalSetValue(Node, VPGenNUMValObject(Value), false);
    return Node;
}

VornInptPrsrTreeStruct *InptEvalSetUndefined(VornInptPrsrTreeStruct *Node)
{
    // A count of zero means no other holder, so the object can be retyped in place; otherwise the
    // node lets go of it and takes a fresh one.
    if (Node->ValueObj != nullptr && Node->ValueObj->Count == 0) {
        VPReallocNewTypeObject(Node->ValueObj, VP_OBJ_UNDEF);
        return Node;
    }
    InptEvalSetValue(Node, VPAllocObject(nullptr, VP_OBJ_UNDEF, nullptr), false);
    return Node;
}

VornEvalCtx InptEvalStatementCtx(VornEvalCtx Ctx)
{
    // Clears the expression depth and goes one statement level deeper: 1025 becomes 1024 + 1024 =
    // 2048, whose low bits are 0, so the statement's result can print.
    Ctx.Depth = (Ctx.Depth & ~kVornEvalExprDepthMask) + kVornEvalStatementStep;
    return Ctx;
}

void InptEvalRaise(int Code, const std::string &TokenText)
{
    // The first error wins; later ones raised while unwinding do not replace it.
    if (InptEvalGetEvalError() == 0)
        InptEvalSetError(Code, TokenText);
}

VornInptPrsrTreeStruct *InptEvalGetArg(VornInptPrsrTreeStruct *Call, int Index)
{
    // The arguments are counted anew on each call, so a loop does better to count once and use
    // InptPrsrGetArg, as InptEvalFuncArgs does.
    return InptPrsrGetArg(Call, Index, InptPrsrCountArgs(Call));
}

int InptEvalCountArgs(const VornInptPrsrTreeStruct *Call) { return InptPrsrCountArgs(Call); }
