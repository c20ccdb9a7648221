// The evaluation of an operator on two values: unary minus reverses, the
// binary operators try the rules of each operand family in turn.
#include "VornOverload.h"
#include "VornOverloadInternal.h"

namespace vorn_overload {

namespace {
// A single slot: a later SetFailureDetail replaces a text that nobody has taken yet.
std::string FailureDetail;
}

const char *OperatorText(int Operator)
{
    switch (Operator) {
    case kOverloadPlus:
        return "+";
    case kOverloadMinus:
    case kOverloadUnaryMinus:
        return "-";
    case kOverloadMult:
        return "*";
    case kOverloadDiv:
        return "/";
    case kOverloadPower:
        return "^";
    }
    return "?";
}

void SetFailureDetail(const std::string &Detail) { FailureDetail = Detail; }

std::string TakeFailureDetail()
{
    std::string detail;
    // Swapping with an empty string clears the slot, so each detail is handed out once.
    detail.swap(FailureDetail);
    return detail;
}

} // namespace vorn_overload

VPObjectStruct *OverLoadEvalValues(int Operator, const VPObjectStruct *Left,
                                   const VPObjectStruct *Right, int *ErrorCode)
{
    using namespace vorn_overload;
    *ErrorCode = 0;
    // Has to precede the null test below, because Left is null for unary minus.
    if (Operator == kOverloadUnaryMinus)
        return Right != nullptr ? VPReverseObject(Right) : nullptr;
    // Relies on the binary tokens being consecutive, 1000 to 1004; 1005 has already been handled.
    if (Operator < kOverloadPlus || Operator > kOverloadPower) {
        VornFatalError("OverLoadEvalOper: Undefined operator");
        return nullptr;
    }
    if (Left == nullptr || Right == nullptr)
        return nullptr;
    // The order decides, as the first family that fits ends the search, even with a null Value.
    // Two points with "/" are declined by EvalArithmetic and become a polyline in EvalGeometry.
    for (auto family : {EvalArithmetic, EvalMatrix, EvalGeometry}) {
        Outcome outcome = family(Operator, Left, Right);
        if (outcome.Fits) {
            *ErrorCode = outcome.ErrorCode;
            return outcome.Value;
        }
    }
    *ErrorCode = IE_ERR_TYPE_MISMATCH;
    return nullptr;
}
