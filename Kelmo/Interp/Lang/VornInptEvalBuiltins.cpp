// The evaluator's own built-ins: LIST, CTLPT and COERCE.
#include <cmath>
#include <vector>

#include "VornInptEvalInternal.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VrnDspFormat.h"

namespace
{

// The first number given to CTLPT must lie from 1100 to 1117 once rounded down, ends included;
// InptEvalCtlPtFromParams raises a type mismatch for anything outside.
constexpr int kFirstPointType = 1100; // E1
constexpr int kLastPointType = 1117;  // P9
// The codes on this line are what a script passes to COERCE, and those on the next line are what
// VPCoerceObjectTo receives in their place. The two sets pair up by name in CoerceVornObjectTo, so
// a new code needs an entry in both and a branch there.
constexpr int kKvPeriodic = -10002, kKvFloat = -10001, kKvOpen = -10000;
constexpr int kKernelKvPeriodic = 5011, kKernelKvFloat = 5012, kKernelKvOpen = 5013;

// The arguments of a variable list, in order.
std::vector<VornInptPrsrTreeStruct *> ListArguments(VornInptPrsrTreeStruct *ArgList)
{
    std::vector<VornInptPrsrTreeStruct *> args;
    // Commas nest to the right: a, b, c is stored as (a, (b, c)). The loop takes the left arm of
    // each comma, and what remains at the end is the last argument. A null list gives an empty
    // vector.
    while (ArgList != nullptr && ArgList->Kind == VORN_TKN_COMMA) {
        args.push_back(ArgList->LeftArg);
        ArgList = ArgList->RightArg;
    }
    if (ArgList != nullptr)
        args.push_back(ArgList);
    return args;
}

// The list and control point builders get just an argument tree, not the caller's context, so
// their arguments are evaluated in a default context with the depth set to that of a condition.
VornEvalCtx FreshCtx()
{
    VornEvalCtx ctx;
    ctx.Depth = kVornEvalCondDepth;
    return ctx;
}

} // namespace

// Returns a new list, or null after freeing the partly built one. A failed argument adds no error
// here, while an undefined one is reported by name.
VPObjectStruct *InptEvalGenObjectList(VornInptPrsrTreeStruct *ArgList)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (VornInptPrsrTreeStruct *arg : ListArguments(ArgList)) {
        VornInptPrsrTreeStruct *node = InptEvalEvalTree(arg, FreshCtx());
        if (node == nullptr || node->ValueObj == nullptr) {
            VPFreeObject(list);
            return nullptr;
        }
        VPObjectStruct *obj = node->ValueObj;
        if (obj->ObjType == VP_OBJ_UNDEF) {
            InptEvalRaise(IE_ERR_NO_OBJ_DEFINED, VPGetObjectName(obj));
            VPFreeObject(list);
            return nullptr;
        }
        ++obj->Count; // the list holds the object itself, not a copy
        VPListObjectAppend(list, obj);
    }
    return list;
}

// The first argument is the point type and the rest are its coordinates, all gathered as doubles
// before anything is checked against the type.
VPObjectStruct *InptEvalCtlPtFromParams(VornInptPrsrTreeStruct *ArgList)
{
    std::vector<double> numbers;
    for (VornInptPrsrTreeStruct *arg : ListArguments(ArgList)) {
        VornInptPrsrTreeStruct *node = InptEvalEvalTree(arg, FreshCtx());
        double value = 0;
        if (node == nullptr)
            return nullptr;
        if (!InptEvalNumberOf(node, &value)) {
            InptEvalRaise(IE_ERR_TYPE_MISMATCH, "Numeric data expected");
            return nullptr;
        }
        numbers.push_back(value);
    }
    if (numbers.empty())
        return VPAllocObject(nullptr, VP_OBJ_CTLPT, nullptr);
    // Rounding down makes 1100.7 count as 1100. The range is tested on the double, so a number too
    // large for an int is refused before the cast.
    double typeValue = std::floor(numbers[0]);
    if (typeValue < kFirstPointType || typeValue > kLastPointType) {
        InptEvalRaise(IE_ERR_TYPE_MISMATCH, "E{1-9} or P{1-9} point type expected");
        return nullptr;
    }
    CagdPointType type = static_cast<CagdPointType>(static_cast<int>(typeValue));
    // The type fixes how many coordinates must follow. For a size of 3 the call needs four
    // numbers, because the type itself is the first and is subtracted below.
    int needed = CAGD_PT_SIZE(type);
    if (static_cast<int>(numbers.size()) - 1 != needed) {
        InptEvalRaise(IE_ERR_NUM_PRM_MISMATCH,
                      VrnDspFormatText("%d expected in function \"ctlpt\"", needed));
        return nullptr;
    }
    return VPGenCTLPTObject(type, numbers.data() + 1);
}

VPObjectStruct *CoerceVornObjectTo(VPObjectStruct *Obj, const double *Code)
{
    // Script numbers are doubles, so the code is rounded before it is matched. For example -10001
    // becomes 5012, while a code outside the three knot vector values goes to the kernel
    // unchanged.
    int code = VornRoundToInt(*Code);
    if (code == kKvPeriodic)
        code = kKernelKvPeriodic;
    else if (code == kKvFloat)
        code = kKernelKvFloat;
    else if (code == kKvOpen)
        code = kKernelKvOpen;
    return VPCoerceObjectTo(Obj, code);
}
