// The control-flow procedures IF, FOR and WHILE.
#include <cmath>
#include <vector>

#include "VornInptEvalInternal.h"
#include "VornInptTypeCheck.h"
#include "VornInterpErrors.h"
#include "VornInterpStop.h"
#include "VornObjDB.h"

namespace
{

constexpr double kLoopEps = 1e-5;

VornEvalCtx WithDepth(VornEvalCtx Ctx, uint32_t Depth)
{
    Ctx.Depth = Depth;
    return Ctx;
}

// The statements of a loop body: the elements of a colon chain, or the body.
std::vector<VornInptPrsrTreeStruct *> BodyStatements(VornInptPrsrTreeStruct *Body)
{
    std::vector<VornInptPrsrTreeStruct *> statements;
    while (Body != nullptr && Body->Kind == VORN_TKN_COLON) {
        statements.push_back(Body->LeftArg);
        Body = Body->RightArg;
    }
    if (Body != nullptr)
        statements.push_back(Body);
    return statements;
}

// A loop runs copies of its statements, so that the statements themselves
// keep no results. A copy that ends a round as it began (no results once
// cleared, its leaves holding the statement's objects) serves the next round
// too, instead of a new copy each time.
class StatementCopies
{
  public:
    explicit StatementCopies(const std::vector<VornInptPrsrTreeStruct *> &Statements)
        : Originals(Statements), Copies(Statements.size(), nullptr), Nodes(Statements.size())
    {
    }
    StatementCopies(const StatementCopies &) = delete;
    StatementCopies &operator=(const StatementCopies &) = delete;
    ~StatementCopies()
    {
        for (VornInptPrsrTreeStruct *copy : Copies)
            InptPrsrFreeTree(copy);
    }

    // Evaluates a copy of statement K; false on an evaluation error.
    bool Eval(size_t K, VornEvalCtx Ctx)
    {
        VornInptPrsrTreeStruct *&copy = Copies[K];
        if (copy == nullptr) {
            // The copy's leaves hold the statement's objects.
            copy = InptPrsrCopyTree(Originals[K]);
            Nodes[K].List(copy);
        }
        InptEvalEvalTree(copy, Ctx);
        if (!Nodes[K].ClearResultsKeepsLeaves(copy)) {
            InptPrsrFreeTree(copy);
            copy = nullptr;
        }
        return InptEvalGetEvalError() == 0;
    }

  private:
    const std::vector<VornInptPrsrTreeStruct *> &Originals;
    std::vector<VornInptPrsrTreeStruct *> Copies;
    std::vector<VornInptPrsrTreeNodes> Nodes;
};

bool EvalNumber(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx, double *Value,
                VornInptPrsrTreeStruct **Result)
{
    *Result = InptEvalEvalTree(Node, Ctx);
    return *Result != nullptr && InptEvalGetEvalError() == 0 && InptEvalNumberOf(*Result, Value);
}

} // namespace

VornInptPrsrTreeStruct *InptEvalIfCondition(VornInptPrsrTreeStruct *Cond,
                                            VornInptPrsrTreeStruct *Then,
                                            VornInptPrsrTreeStruct *Else, VornEvalCtx Ctx)
{
    VornInptPrsrTreeStruct *result = InptEvalEvalTree(Cond, WithDepth(Ctx, kVornEvalCondDepth));
    double value = 0;
    if (result == nullptr || !InptEvalNumberOf(result, &value)) {
        if (InptEvalGetEvalError() == 0)
            InptEvalRaise(IE_ERR_IF_HAS_NO_COND, "");
        return nullptr;
    }
    VornInptPrsrTreeStruct *chosen = std::fabs(value) >= kLoopEps ? Then : Else;
    if (chosen != nullptr)
        InptEvalEvalTree(chosen, WithDepth(Ctx, kVornEvalBodyDepth));
    return nullptr;
}

VornInptPrsrTreeStruct *InptEvalForLoop(VornInptPrsrTreeStruct *Start,
                                        VornInptPrsrTreeStruct *Step,
                                        VornInptPrsrTreeStruct *End,
                                        VornInptPrsrTreeStruct *Body, VornEvalCtx Ctx)
{
    VornEvalCtx bound = WithDepth(Ctx, kVornEvalCondDepth);
    double x = 0, s = 0, e = 0;
    VornInptPrsrTreeStruct *startNode = nullptr, *other = nullptr;
    if (!EvalNumber(Start, bound, &x, &startNode))
        return nullptr;
    std::string loopVar;
    bool hasLoopVar = startNode->Kind == VORN_TKN_NAME;
    if (hasLoopVar)
        loopVar = VPGetObjectName(startNode->ValueObj);
    if (!EvalNumber(Step, bound, &s, &other) || !EvalNumber(End, bound, &e, &other))
        return nullptr;

    std::vector<VornInptPrsrTreeStruct *> statements = BodyStatements(Body);
    StatementCopies copies(statements);
    VornEvalCtx bodyCtx = WithDepth(Ctx, kVornEvalBodyDepth);
    bodyCtx.InLoopOrFunc = 1;
    VPObjectStruct *var = nullptr;
    const char *varName = nullptr;
    VornDBBindingMark varMark;
    for (bool first = true;; first = false, x += s) {
        bool goOn = std::fabs(x - e) < kLoopEps || (s > 0 && x <= e) || (s <= 0 && x >= e);
        if (!goOn || InptEvalGetEvalError() != 0)
            break;
        // A step that no longer moves the loop variable (zero, or below the
        // resolution of its value) would repeat the body forever: refused
        // unless the variable is at the end already, which runs once.
        const bool stuck = x + s == x;
        if (stuck && std::fabs(x - e) >= kLoopEps) {
            VornNonFatalError("FOR loop: the step %g does not move the variable from %g towards %g.",
                              s, x, e);
            return nullptr;
        }
        VornInterpCheckStop();
        if (hasLoopVar) {
            // Found by name at every step, unless nothing that could change
            // what the name finds happened since the last search.
            if (var == nullptr || varName != var->ObjName || !(VornDBCurrentMark() == varMark)) {
                var = VornDBFindObject(loopVar.c_str());
                varMark = VornDBCurrentMark();
                varName = var != nullptr ? var->ObjName : nullptr;
            }
            if (var == nullptr || var->ObjType != VP_OBJ_NUMERIC) {
                InptEvalRaise(IE_ERR_MODIF_ITER_VAR, loopVar);
                break;
            }
            var->U.R = x;
        }
        if (first)
            for (VornInptPrsrTreeStruct *statement : statements)
                if (InptPrsrTypeCheck(statement, 0) == TYPE_MASK_ERROR)
                    return nullptr;
        for (size_t k = 0; k < statements.size(); ++k) {
            VornInptPrsrTreeStruct *statement = statements[k];
            bool ok = x == e ? (InptEvalEvalTree(statement, bodyCtx), InptEvalGetEvalError() == 0)
                             : copies.Eval(k, bodyCtx);
            if (!ok)
                return nullptr;
        }
        if (stuck)
            break;
    }
    return nullptr;
}

VornInptPrsrTreeStruct *InptEvalWhileLoop(VornInptPrsrTreeStruct *Cond,
                                          VornInptPrsrTreeStruct *Body, VornEvalCtx Ctx)
{
    std::vector<VornInptPrsrTreeStruct *> statements = BodyStatements(Body);
    StatementCopies copies(statements);
    VornEvalCtx bodyCtx = WithDepth(Ctx, kVornEvalBodyDepth);
    for (;;) {
        VornInterpCheckStop();
        VornInptPrsrTreeStruct *copy = InptPrsrCopyTree(Cond);
        VornInptPrsrTreeStruct *result = InptEvalEvalTree(copy, WithDepth(Ctx, kVornEvalCondDepth));
        double value = 0;
        bool haveValue = result != nullptr && InptEvalNumberOf(result, &value);
        InptPrsrFreeTree(copy);
        if (!haveValue || InptEvalGetEvalError() != 0 || std::trunc(value + 0.5) == 0)
            break;
        for (size_t k = 0; k < statements.size(); ++k)
            if (!copies.Eval(k, bodyCtx))
                return nullptr;
    }
    return nullptr;
}
