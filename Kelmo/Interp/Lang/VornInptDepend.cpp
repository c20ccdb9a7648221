// Dependency re-evaluation: every assignment records which variables its
// value read and keeps its text; assigning a variable again queues the texts
// of the variables that read it, so they are recomputed after the current
// statement.
#include <string>

#include "VornInptEvalInternal.h"
#include "VornInptQueue.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"

namespace
{

// Keeps a two-way graph between variables: an assigned object lists the names it read, and each of
// those lists the object as a dependent. An assignment first drops the object's old links, then
// stores its own text, records the new links and queues the texts of its dependents. Replaying a
// queued text is itself an assignment, so changes spread step by step through the graph. A shared
// statement number, compared with the one kept on each object, stops that spread from running
// round a cycle.
constexpr std::size_t kEvalExprLimit = 10000;

int StatementNumber = 1;

void DetachFromParameters(VPObjectStruct *Obj)
{
    const char *name = VPGetObjectName(Obj);
    int count = VPODGetNumParameters(Obj);
    // The parameter list is read here, so it can be freed only after this loop. Parameters no
    // longer in the database are passed over.
    for (int i = 0; i < count; ++i)
        if (VPObjectStruct *param = VornDBFindObject(VPODGetParameter(Obj, i)); param != nullptr)
            VPODDelDependencyFromObj(param, name);
    VPODFreeParametersOfObj(Obj);
    VPODSetEvalExpr(Obj, "");
}

bool HasChildren(VornInptToken Kind)
{
    return (Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_COLON) ||
           (Kind >= VORN_TKN_CMP_EQUAL && Kind <= VORN_TKN_BOOL_NOT);
}

void Collect(VPObjectStruct *Obj, const std::string &ObjName, VornInptPrsrTreeStruct *Tree)
{
    if (Tree == nullptr)
        return;
    // The remainder strips the operand mark, so marked and unmarked nodes compare alike.
    VornInptToken kind = Tree->Kind % VORN_TKN_OPERAND_MARK;
    if (kind == VORN_TKN_NAME) {
        if (Tree->ValueObj == nullptr)
            return;
        std::string name = VPGetObjectName(Tree->ValueObj);
        VPObjectStruct *var = VornDBFindObject(name.c_str());
        // Skipping the object's own name keeps A = A + 1 from making A its own dependent and
        // queueing itself again.
        if (var != nullptr && name != ObjName) {
            VPODAddDependencyToObj(var, ObjName.c_str());
            VPODAddParameterToObj(Obj, name.c_str());
        }
        return;
    }
    // These kinds keep their operands in the right branch only.
    if (VornIsFuncWordToken(kind) || kind == VORN_TKN_UNARY_MINUS || kind == VORN_TKN_BOOL_NOT) {
        Collect(Obj, ObjName, Tree->RightArg);
        return;
    }
    if (HasChildren(kind)) {
        Collect(Obj, ObjName, Tree->LeftArg);
        Collect(Obj, ObjName, Tree->RightArg);
    }
}

void QueueDependents(VPObjectStruct *Obj)
{
    int count = VPODGetNumDependents(Obj);
    for (int i = 0; i < count; ++i) {
        VPObjectStruct *dependent = VornDBFindObject(VPODGetDependent(Obj, i));
        const char *text = dependent != nullptr ? VPODGetEvalExpr(dependent) : nullptr;
        if (text == nullptr)
            continue;
        std::string line = text; // the queue may run the report before we use text again
        InptPrsrQueueReevalLine(line.c_str());
        if (VornStateDependency() == 2)
            VornInformationMsgPrintf("Reeval: %s\n", line.c_str());
    }
}

} // namespace

void InptEvalCollectDependencies(VPObjectStruct *Obj, VornInptPrsrTreeStruct *Tree)
{
    Collect(Obj, VPGetObjectName(Obj), Tree);
}

void InptEvalUpdateDependencies(VPObjectStruct *Obj, VornInptPrsrTreeStruct *Assignment)
{
    // Old links must go before new ones are collected, or a variable the new expression no longer
    // reads would still trigger a re-evaluation.
    if (VPODGetDependencies(Obj) != nullptr)
        DetachFromParameters(Obj);
    else
        VPODAttachDependencies(Obj, VPODNewDependencies());

    std::string text;
    LocalPrintTree(Assignment, 0, text, kEvalExprLimit);
    text += ";";
    // The whole assignment is kept, not just its value side, so replaying the text assigns the
    // variable again. It has to follow the detaching, which blanks the text.
    VPODSetEvalExpr(Obj, text.c_str());

    InptEvalCollectDependencies(Obj, Assignment);

    int last = 0, visits = 0;
    VPODGetStatement(Obj, &last, &visits);
    // A repeat visit under the same number only counts and queues nothing, which ends the spread.
    // With two parameters, the second visit passes quietly and the third, 3 > 2, reports a cycle.
    if (last == StatementNumber) {
        VPODSetStatement(Obj, last, ++visits);
        if (visits > VPODGetNumParameters(Obj))
            VornNonFatalError("Cycles detected in dependencies; aborted");
    } else {
        VPODSetStatement(Obj, StatementNumber, 1);
        QueueDependents(Obj);
    }
    // Replayed lines leave the number alone, so a chain of them shares one number and repeat
    // visits can be noticed.
    if (InptPrsrCurrentLineSource() != kVornLineFromQueue)
        ++StatementNumber;
}
