// Evaluation of a call's arguments and their conversion for the handler, and
// the guarded calls of handlers through their typed trampolines.
#include <array>
#include <cmath>
#include <exception>
#include <new>

#include "VornInptEvalInternal.h"
#include "VornInptEvalCall.h"
#include "VornInterpErrors.h"
#include "VornKernelCallback.h"
#include "VornParamTypes.h"
#include "misc.h"

namespace
{

// What a handler receives for a parameter of this mask: the number or the
// coordinates, the characters, or the object itself.
void *ConvertedValue(VPObjectStruct *Obj, VornParamTypeMask Mask)
{
    if (Mask == TYPE_MASK_NUMERIC)
        return &Obj->U.R;
    if (Mask == TYPE_MASK_POINT || Mask == TYPE_MASK_VECTOR ||
        Mask == (TYPE_MASK_POINT | TYPE_MASK_VECTOR) || Mask == TYPE_MASK_PLANE)
        return Obj->U.Pt;
    if (Mask == TYPE_MASK_STRING)
        return Obj->U.Str;
    return Obj;
}

const char *TypeName(VornParamTypeMask Mask)
{
    return VPGetObjectTypeAsString2(static_cast<VPObjStructType>(VornParamTypeMaskToObjType(Mask)));
}

} // namespace

int InptEvalFuncArgs(VornInptPrsrTreeStruct *Call, const VornInptPrsrFuncTableStruct *Row,
                     VornEvalCtx Ctx, int Count, VornInptPrsrTreeStruct **OutNodes,
                     void **OutValues)
{
    int total = InptPrsrCountArgs(Call);
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    for (int k = 0; k < Count; ++k) {
        if (k >= total)
            return k;
        VornInptPrsrTreeStruct *node = InptEvalEvalTree(InptPrsrGetArg(Call, k, total), operand);
        if (node == nullptr)
            return k;
        VPObjectStruct *obj = node->ValueObj;
        if (Row != nullptr) {
            VornParamTypeMask expected = Row->ParamTypes[k];
            VornParamTypeMask found =
                obj != nullptr ? VornObjectToParamTypeMask(obj, node) : 0;
            if ((found & expected) == 0 || obj == nullptr) {
                VornNonFatalError("Eval Error: Parameter type mismatch - Func %s, parameter %d\n\t "
                                  "expected \"%s\", found \"%s\".",
                                  Row->Name, k + 1, TypeName(expected), TypeName(found));
                return k;
            }
            OutValues[k] = ConvertedValue(obj, expected);
        } else {
            OutValues[k] = obj;
        }
        OutNodes[k] = node;
    }
    return Count;
}

namespace
{

// No C++ exception may leave a built-in (and the kernel function it calls)
// into the statement loop: a failed allocation or any other throw becomes
// the kernel's fatal-error report and the call's failure result. A stopped
// run passes on, as the loop ends it; so does a stop that a kernel callback
// kept while the kernel call returned.
template <class Result, class Call> Result Guarded(Call &&Body, Result Failure)
{
    Result result = Failure;
    try {
        result = Body();
    } catch (const VornInterpAbort &) {
        VornInterpDropHeldAbort();
        throw;
    } catch (const std::bad_alloc &) {
        VornFatalError("Out of memory: the function was abandoned.\n");
    } catch (const std::exception &error) {
        VornFatalErrorPrintf("Unexpected failure (%s): the function was abandoned.\n",
                             error.what());
    } catch (...) {
        VornFatalError("Unexpected failure: the function was abandoned.\n");
    }
    VornInterpRaiseHeldAbort();
    return result;
}

} // namespace

// Every row's handler is its typed trampoline: it reads as many arguments as
// the handler takes.
double InptEvalCallNumHandler(VornFuncHandlerType Handler, void **A)
{
    return Guarded(
        [&] {
            VornFuncResult result;
            Handler(A, &result);
            return result.Number;
        },
        0.0);
}

VPObjectStruct *InptEvalCallObjHandler(VornFuncHandlerType Handler, void **A)
{
    return Guarded(
        [&] {
            VornFuncResult result;
            Handler(A, &result);
            return result.Object;
        },
        static_cast<VPObjectStruct *>(nullptr));
}

void InptEvalCallGenHandler(VornFuncHandlerType Handler, void **A)
{
    Guarded(
        [&] {
            VornFuncResult result;
            Handler(A, &result);
            return 0;
        },
        0);
}
