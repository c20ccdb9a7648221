// The evaluator's side of operator overloading: the operands come as tree
// nodes, the result is kept on the operator node, and errors go to the
// pending evaluation error with a token text that shows the expression.
#include "VornInptPrsrTree.h"
#include "VornOverload.h"
#include "VornOverloadInternal.h"

namespace {

// The expression cut at this many characters in error texts.
constexpr std::size_t kExpressionLimit = 100000;

std::string ExpressionText(const VornInptPrsrTreeStruct *Node)
{
    return "Expression \"" + InptPrsrPrintTree(Node, kExpressionLimit) + "\"";
}

std::string OperatorText(int Operator, const VornInptPrsrTreeStruct *Node)
{
    return std::string("Operator \"") + vorn_overload::OperatorText(Operator) +
           "\",\n\tExpression: " + InptPrsrPrintTree(Node, kExpressionLimit);
}

// The node becomes the new value's holder. A fresh kernel object (count 0)
// already stands for one holder, so its count is not raised here.
void StoreValue(VornInptPrsrTreeStruct *Node, VPObjectStruct *Value)
{
    if (Node->ValueObj != nullptr)
        VPFreeObject(Node->ValueObj);
    Node->ValueObj = Value;
}

} // namespace

VornInptPrsrTreeStruct *OverLoadEvalOper(VornInptPrsrTreeStruct *Node,
                                         VornInptPrsrTreeStruct *RightNode,
                                         VornInptPrsrTreeStruct *LeftNode, int *EvalError,
                                         std::string *TokenText)
{
    const int op = static_cast<int>(Node->Kind);
    if (op < kOverloadPlus || op > kOverloadUnaryMinus) {
        VornFatalError("OverLoadEvalOper: Undefined operator");
        return nullptr;
    }
    const bool unary = op == kOverloadUnaryMinus;
    if (RightNode == nullptr || RightNode->ValueObj == nullptr)
        return nullptr;
    if (!unary && (LeftNode == nullptr || LeftNode->ValueObj == nullptr))
        return nullptr;
    int code = 0;
    VPObjectStruct *value =
        OverLoadEvalValues(op, unary ? nullptr : LeftNode->ValueObj, RightNode->ValueObj, &code);
    std::string detail = vorn_overload::TakeFailureDetail();
    if (value == nullptr) {
        // Another error already pending stays the one reported.
        if (code != 0 && *EvalError == 0) {
            *EvalError = code;
            if (!detail.empty())
                *TokenText = detail;
            else if (code == IE_ERR_DIV_BY_ZERO || code == IE_ERR_MAT_POWER)
                *TokenText = ExpressionText(Node);
            else
                *TokenText = OperatorText(op, Node);
        }
        StoreValue(Node, nullptr);
        return nullptr;
    }
    StoreValue(Node, value);
    return Node;
}
