// Running one statement: parse, type check, evaluate.
#include "VornInptEval.h"
#include "VornInptPrsr.h"
#include "VornInptQueue.h"
#include "VornInptTypeCheck.h"
#include "VornInterpErrors.h"

bool InptEvalOneStatement()
{
    VornInptPrsrTreeStruct *Tree = InptPrsrParseStatement();
    if (Tree != nullptr) {
        if (InptPrsrTypeCheck(Tree, VORN_CHECK_STATEMENT) == TYPE_MASK_ERROR) {
            InptPrsrFreeTree(Tree);
        } else {
            try {
                InptEvalEvalTree(Tree, VornEvalCtx{});
            } catch (...) {
                InptPrsrFreeTree(Tree);
                throw;
            }
            InptPrsrFreeTree(Tree);
            // A built-in that failed through the common error report without
            // setting an evaluation error still counts as success here.
            if (InptEvalGetEvalError() == IE_ERR_NONE)
                return true;
        }
    }
    InptPrsrFlushInput(1);
    return false;
}
