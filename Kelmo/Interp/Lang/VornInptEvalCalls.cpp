// Calls of built-in functions and procedures through their table rows.
#include <cmath>

#include "VornInptEvalCall.h"
#include "VornInptEvalInternal.h"
#include "VornInterpErrors.h"
#include "VrnDspFormat.h"

namespace
{

using Args = void *[VORN_MAX_FUNC_PARAMS];

// Looks up the row by the node's kind and records it as the running one, even when it is null;
// callers test for null themselves. Evaluating arguments can replace the running row, which is why
// callers record it again just before they call the handler.
const VornInptPrsrFuncTableStruct *RowOf(const VornInptPrsrTreeStruct *Node)
{
    const VornInptPrsrFuncTableStruct *row = VornFuncTableRow(Node->Kind);
    VornSetRunningFuncRow(row);
    return row;
}

// Evaluates the first Count arguments in order without the run-time check.
bool EvalPlain(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx, int Count,
               VornInptPrsrTreeStruct **Nodes)
{
    // The converted values go to a scratch array that is dropped on return, so callers read the
    // results from Nodes. Passing no row is what leaves out the run-time check.
    void *values[VORN_MAX_FUNC_PARAMS] = {};
    return InptEvalFuncArgs(Node, nullptr, Ctx, Count, Nodes, values) == Count;
}

// A result that is not a finite number is a floating-point fault.
VornInptPrsrTreeStruct *NumberResult(VornInptPrsrTreeStruct *Node, double Value)
{
    // A built-in that refused its arguments left its error pending: its
    // stand-in value is no result.
    if (InptEvalGetEvalError() != 0)
        return nullptr;
    if (!std::isfinite(Value)) {
        InptEvalRaise(IE_ERR_FP_ERROR, InptPrsrPrintTree(Node));
        return nullptr;
    }
    return InptEvalSetNumber(Node, Value);
}

// Stores a handler's object as the node's value. An object whose count is above zero already has a
// holder, so it is stored as shared; a count of zero marks a new object that the node takes over.
// Null means failure and passes through without an error being raised here.
VornInptPrsrTreeStruct *ObjectResult(VornInptPrsrTreeStruct *Node, VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return nullptr;
    InptEvalSetValue(Node, Obj, Obj->Count > 0);
    return Node;
}

// Serves functions with optional trailing arguments. The count is checked before any argument is
// evaluated, so a call with a wrong number of arguments has no side effects. With limits 3 and 5,
// a call with two arguments is refused and one with four leaves the fifth entry null.
VornInptPrsrTreeStruct *CallWithCounts(VornInptPrsrTreeStruct *Node,
                                       const VornInptPrsrFuncTableStruct *Row, VornEvalCtx Ctx,
                                       int Low, int High)
{
    int count = InptPrsrCountArgs(Node);
    if (count < Low || count > High) {
        // Said aloud: a call without its required arguments (a contour
        // without its level) must not pass for one that found nothing.
        InptEvalRaise(IE_ERR_NUM_PRM_MISMATCH,
                      VrnDspFormatText("%s (%d to %d expected, found %d)", Row->Name, Low, High,
                                       count));
        return nullptr;
    }
    VornInptPrsrTreeStruct *nodes[VORN_MAX_FUNC_PARAMS] = {};
    Args values = {};
    if (InptEvalFuncArgs(Node, Row, Ctx, count, nodes, values) != count)
        return nullptr;
    VornSetRunningFuncRow(Row);
    // Missing trailing arguments go as null.
    return ObjectResult(Node, InptEvalCallObjHandler(Row->Handler, values));
}

// Loads through the handler and turns a null result into a data error that carries the kernel's
// message. Without that step the failure would reach ObjectResult, which raises nothing.
VornInptPrsrTreeStruct *EvalLoad(VornInptPrsrTreeStruct *Node,
                                 const VornInptPrsrFuncTableStruct *Row, VornEvalCtx Ctx)
{
    VornInptPrsrTreeStruct *nodes[1] = {};
    Args values = {};
    if (InptEvalFuncArgs(Node, Row, Ctx, 1, nodes, values) != 1)
        return nullptr;
    // The script supplies one argument but the handler is given two, so the second is filled in
    // here. The cast is needed because the array holds plain void pointers; the handler must not
    // write through this one.
    values[1] = const_cast<char *>("");
    VPObjectStruct *obj = InptEvalCallObjHandler(Row->Handler, values);
    if (obj == nullptr) {
        const char *kernelError = VPHasError();
        InptEvalRaise(IE_ERR_DATA_PRSR_ERROR, kernelError != nullptr ? kernelError : "");
        return nullptr;
    }
    return ObjectResult(Node, obj);
}

// Member (NREF) is a list member itself, which the node then shares with
// the list whatever the member's count.
VornInptPrsrTreeStruct *EvalIndexed(VornInptPrsrTreeStruct *Node,
                                    const VornInptPrsrFuncTableStruct *Row, VornEvalCtx Ctx,
                                    bool Member)
{
    VornInptPrsrTreeStruct *nodes[2] = {};
    // The index node must have a value object, because the address of the number inside it is
    // taken below.
    if (!EvalPlain(Node, Ctx, 2, nodes) || nodes[1]->ValueObj == nullptr)
        return nullptr;
    // The handler gets a pointer straight into the index object, not a copy, so that object has to
    // stay alive until the call returns.
    Args values = {nodes[0]->ValueObj, &nodes[1]->ValueObj->U.R};
    VornSetRunningFuncRow(Row);
    VPObjectStruct *result = InptEvalCallObjHandler(Row->Handler, values);
    if (!Member || result == nullptr)
        return ObjectResult(Node, result);
    InptEvalSetValue(Node, result, true);
    return Node;
}

} // namespace

// Works in two ways. Functions of one or two plain values read their operands into local doubles,
// while the others go through the general argument conversion driven by the row. Both end in
// NumberResult, which refuses a pending error and a result that is not finite.
VornInptPrsrTreeStruct *InptEvalNumFunc(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    const VornInptPrsrFuncTableStruct *row = RowOf(Node);
    if (row == nullptr)
        return nullptr;
    // The old result is cleared before the arguments are evaluated, so a call that fails part way
    // does not leave an earlier value on the node.
    InptEvalSetValue(Node, nullptr, false);
    VornInptPrsrTreeStruct *nodes[VORN_MAX_FUNC_PARAMS] = {};
    double a = 0, b = 0;
    if (VornNumFuncTakesOneValue(Node->Kind) || VornNumFuncTakesTwoValues(Node->Kind)) {
        int count = VornNumFuncTakesOneValue(Node->Kind) ? 1 : 2;
        // The second operand is converted just when the count is 2; for a function of one value b
        // stays 0.
        if (!EvalPlain(Node, Ctx, count, nodes) || !InptEvalNumberOf(nodes[0], &a) ||
            (count == 2 && !InptEvalNumberOf(nodes[1], &b)))
            return nullptr;
        // Availability is tested after the operands, so their side effects and errors come first
        // even when the function cannot run.
        if (!VornFuncRowIsAvailable(row))
            return NumberResult(Node, VornNumFuncNotAvailable());
        // Handlers take numbers by address. Both addresses are passed even for a function of one
        // value, whose second entry then points at 0.
        Args values = {&a, &b};
        return NumberResult(Node, InptEvalCallNumHandler(row->Handler, values));
    }
    Args values = {};
    if (InptEvalFuncArgs(Node, row, Ctx, row->NumParams, nodes, values) != row->NumParams)
        return nullptr;
    VornSetRunningFuncRow(row);
    return NumberResult(Node, InptEvalCallNumHandler(row->Handler, values));
}

// Picks how the arguments reach the handler: as an unevaluated tree, through one of the special
// cases, or converted by the row. The kinds in the switch are settled before the row's parameter
// count is looked at, so that count has no effect on them.
VornInptPrsrTreeStruct *InptEvalObjFunc(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    const VornInptPrsrFuncTableStruct *row = RowOf(Node);
    if (row == nullptr)
        return nullptr;
    InptEvalSetValue(Node, nullptr, false);
    switch (Node->Kind) {
    case VORN_TKN_CTLPT:
    case VORN_TKN_GBOX:
    case VORN_TKN_LIST: {
        // The handler receives the argument tree itself and nothing is evaluated here, so
        // evaluating the arguments is left to the handler.
        Args values = {Node->RightArg};
        return ObjectResult(Node, InptEvalCallObjHandler(row->Handler, values));
    }
    case VORN_TKN_LOAD:
        return EvalLoad(Node, row, Ctx);
    case VORN_TKN_NTH:
    case VORN_TKN_COORD:
        return EvalIndexed(Node, row, Ctx, false);
    case VORN_TKN_NREF:
        return EvalIndexed(Node, row, Ctx, true);
    case VORN_TKN_COMPOSE:
        return CallWithCounts(Node, row, Ctx, 2, 3);
    case VORN_TKN_CONTOUR:
        return CallWithCounts(Node, row, Ctx, 3, 5);
    default:
        break;
    }
    // Rows with a variable number of parameters also get the raw tree. This test must come before
    // the general path, which would otherwise use the marker value as an argument count.
    if (row->NumParams == VORN_VAR_FUNC_PARAMS) {
        Args values = {Node->RightArg};
        return ObjectResult(Node, InptEvalCallObjHandler(row->Handler, values));
    }
    VornInptPrsrTreeStruct *nodes[VORN_MAX_FUNC_PARAMS] = {};
    Args values = {};
    if (InptEvalFuncArgs(Node, row, Ctx, row->NumParams, nodes, values) != row->NumParams)
        return nullptr;
    // The arguments may have run other built-ins: this row is the one called.
    VornSetRunningFuncRow(row);
    return ObjectResult(Node, InptEvalCallObjHandler(row->Handler, values));
}

// Runs procedures, which yield no value: success is the node set to undefined, and failure is
// null. IF, FOR and WHILE hand over their argument trees unevaluated, since they decide what runs
// and how often.
VornInptPrsrTreeStruct *InptEvalGenFunc(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    const VornInptPrsrFuncTableStruct *row = RowOf(Node);
    if (row == nullptr)
        return nullptr;
    VornInptPrsrTreeStruct *nodes[VORN_MAX_FUNC_PARAMS] = {};
    Args values = {};
    int count = InptPrsrCountArgs(Node);
    switch (Node->Kind) {
    case VORN_TKN_SAVE: {
        if (InptEvalFuncArgs(Node, row, Ctx, 2, nodes, values) != 2)
            return nullptr;
        InptEvalCallGenHandler(row->Handler, values);
        // The handler returns nothing, so a failed save shows up just in the kernel's error state,
        // which is turned into an interpreter error here.
        if (const char *kernelError = VPHasError(); kernelError != nullptr) {
            InptEvalRaise(IE_ERR_DATA_PRSR_ERROR, kernelError);
            return nullptr;
        }
        break;
    }
    case VORN_TKN_FREE: {
        if (Ctx.InLoopOrFunc != 0)
            VornInterpPutStr(
                "Warning: Attempt to free an object inside a loop or a function is not allowed.\n");
        if (InptEvalFuncArgs(Node, row, Ctx, 1, nodes, values) != 1)
            return nullptr;
        // The converted argument is replaced by the object the node holds, so the handler works on
        // that very object.
        values[0] = nodes[0]->ValueObj;
        // If the row is not available the handler does not take the object, and the node must keep
        // it. Otherwise the pointer is cleared below, or the node would still refer to an object
        // it no longer owns.
        bool available = VornFuncRowIsAvailable(row);
        InptEvalCallGenHandler(row->Handler, values);
        if (available)
            nodes[0]->ValueObj = nullptr; // the handler took the object
        break;
    }
    case VORN_TKN_IF:
        if (count != 2 && count != 3) {
            InptEvalRaise(IE_ERR_NUM_PRM_MISMATCH,
                          VrnDspFormatText("IF clause (2 or 3 expected, found %d)", count));
            return nullptr;
        }
        // Just the chosen branch is evaluated, inside the callee. With two arguments the else
        // branch is null, and a false condition then does nothing.
        InptEvalIfCondition(InptPrsrGetArg(Node, 0, count), InptPrsrGetArg(Node, 1, count),
                            count == 3 ? InptPrsrGetArg(Node, 2, count) : nullptr, Ctx);
        break;
    case VORN_TKN_FOR:
        if (count != 4)
            return nullptr;
        // The script's order is start, step, end, body, and the parameters of InptEvalForLoop
        // follow it.
        InptEvalForLoop(InptPrsrGetArg(Node, 0, 4), InptPrsrGetArg(Node, 1, 4),
                        InptPrsrGetArg(Node, 2, 4), InptPrsrGetArg(Node, 3, 4), Ctx);
        break;
    case VORN_TKN_WHILE:
        if (count != 2)
            return nullptr;
        InptEvalWhileLoop(InptPrsrGetArg(Node, 0, 2), InptPrsrGetArg(Node, 1, 2), Ctx);
        break;
    default:
        if (InptEvalFuncArgs(Node, row, Ctx, row->NumParams, nodes, values) != row->NumParams)
            return nullptr;
        VornSetRunningFuncRow(row);
        InptEvalCallGenHandler(row->Handler, values);
        break;
    }
    // The control procedures return null whether they succeed or fail, and handlers called from
    // here return nothing. The pending error is therefore the one sign of failure, and dropping
    // this test would report a broken loop body as success.
    if (InptEvalGetEvalError() != 0)
        return nullptr;
    return InptEvalSetUndefined(Node);
}
