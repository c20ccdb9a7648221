// Expressions in the variables a .. z: the mapping evaluator in its letters
// mode, behind a context that holds the variables its trees read.
#include <cmath>
#include <string>

#include "expr2tree.h"
#include "mapping_expr.h"
#include "common/exception_guard.h"

// Parses text into expression trees and evaluates them against a table of values held in a
// context. A tree points at its context and copies no values, so a value set after parsing shows
// in the next evaluation, and trees of one context share it. The context must therefore outlive
// the evaluation of its trees. Parsing leaves its outcome in the context's error code, and a
// success clears an earlier failure.
struct VornE2TContextStruct {
    double Params[VORN_E2T_NUM_PARAMS] = {};
    int Error = VORN_E2T_NO_ERROR;
};

struct VornE2TExprNodeStruct {
    const VornE2TContextStruct *Ctx;
    vorn::user::MappingExpr Expr;
};

extern "C" {

VornE2TContextStruct *VornE2TExpr2TreeInit(void)
try {
    return new VornE2TContextStruct();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornE2TExprNodeStruct *VornE2TExpr2Tree(VornE2TContextStruct *Ctx, const char *Text)
try {
    if (Ctx == nullptr)
        return nullptr;
    if (Text == nullptr) {
        Ctx->Error = VORN_E2T_NULL_INPUT;
        return nullptr;
    }
    auto *tree = new VornE2TExprNodeStruct{Ctx, {}};
    std::string why;
    if (!tree->Expr.Parse(Text, why, true)) {
        // A failed parse hands out no tree, so the node is released here; the caller learns the
        // kind of failure from the context, and the text in why is dropped.
        delete tree;
        Ctx->Error = VORN_E2T_SYNTAX_ERROR;
        return nullptr;
    }
    Ctx->Error = VORN_E2T_NO_ERROR;
    return tree;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int VornE2TParseError(const VornE2TContextStruct *Ctx)
try {
    return Ctx != nullptr ? Ctx->Error : VORN_E2T_NULL_INPUT;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VornE2TSetParamValue(VornE2TContextStruct *Ctx, double Value, int Index)
try {
    if (Ctx == nullptr || Index < 0 || Index >= VORN_E2T_NUM_PARAMS)
        return FALSE;
    Ctx->Params[Index] = Value;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double VornE2TEvalTree(const VornE2TExprNodeStruct *Tree)
try {
    // NaN stands for a missing tree, since an ordinary number could be taken for a result.
    return Tree != nullptr ? Tree->Expr.Eval(Tree->Ctx->Params) : std::nan("");
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return std::nan("");
}

void VornE2TFreeTree(VornE2TExprNodeStruct *Tree)
try {
    delete Tree;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VornE2TExpr2TreeFree(VornE2TContextStruct *Ctx)
try {
    delete Ctx;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
