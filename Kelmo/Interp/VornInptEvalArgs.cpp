// Evaluation of a call's arguments and their conversion for the handler, and
// the calls of handlers with up to 12 converted arguments.
#include <array>
#include <cmath>
#include <exception>
#include <new>

#include "VornInptEvalInternal.h"
#include "VornInptEvalCall.h"
#include "VornInterpErrors.h"
#include "VornParamTypes.h"
#include "misc.h"

namespace
{

// What a handler receives for a parameter of this mask: the number or the
// coordinates, the characters, or the object itself.
void *ConvertedValue(VPObjectStruct *Obj, VornParamTypeMask Mask)
{
    // The masks are compared as a whole, not bit by bit: a parameter that accepts a number or a
    // string matches none of these cases and receives the object, whose type the handler can then
    // inspect. The pointers returned lead into Obj, so it must stay alive during the call.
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

// Returns how many arguments were evaluated and converted; only a result equal to Count means
// success. Both output arrays need room for Count entries, and on an early return k only the
// entries below k are to be used.
int InptEvalFuncArgs(VornInptPrsrTreeStruct *Call, const VornInptPrsrFuncTableStruct *Row,
                     VornEvalCtx Ctx, int Count, VornInptPrsrTreeStruct **OutNodes,
                     void **OutValues)
{
    int total = InptPrsrCountArgs(Call);
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    for (int k = 0; k < Count; ++k) {
        // Too few arguments end the loop without a message: with Count 3 and two arguments given,
        // both are evaluated and 2 is returned. Arguments beyond Count are not evaluated.
        if (k >= total)
            return k;
        VornInptPrsrTreeStruct *node = InptEvalEvalTree(InptPrsrGetArg(Call, k, total), operand);
        if (node == nullptr)
            return k;
        VPObjectStruct *obj = node->ValueObj;
        if (Row != nullptr) {
            VornParamTypeMask expected = Row->ParamTypes[k];
            // An argument that evaluates to no object gets the mask 0, which matches no expected
            // type.
            VornParamTypeMask found =
                obj != nullptr ? VornObjectToParamTypeMask(obj, node) : 0;
            // One common bit is enough, so a parameter may accept several types. The message
            // counts parameters from 1.
            if ((found & expected) == 0 || obj == nullptr) {
                VornNonFatalError("Eval Error: Parameter type mismatch - Func %s, parameter %d\n\t "
                                  "expected \"%s\", found \"%s\".",
                                  Row->Name, k + 1, TypeName(expected), TypeName(found));
                return k;
            }
            // The conversion follows the expected mask rather than the found one, so a handler
            // gets the same kind of pointer whichever accepted type was passed.
            OutValues[k] = ConvertedValue(obj, expected);
        } else {
            // Without a table row there are no types to check, and the object is passed on as it
            // is, even when null.
            OutValues[k] = obj;
        }
        OutNodes[k] = node;
    }
    return Count;
}

// Handlers are called through the one generic pointer type of the tables;
// every argument is pointer-sized.
using P = void *;

namespace
{

// No C++ exception may leave a built-in (and the kernel function it calls)
// into the statement loop: a failed allocation or any other throw becomes
// the kernel's fatal-error report and the call's failure result. A stopped
// run passes on, as the loop ends it.
template <class Result, class Call> Result Guarded(Call &&Body, Result Failure)
{
    // The order of the handlers matters: the abort has to come before the general ones, which
    // would otherwise turn a stopped run into an ordinary failure.
    try {
        return Body();
    } catch (const VornInterpAbort &) {
        throw;
    } catch (const std::bad_alloc &) {
        VornFatalError("Out of memory: the function was abandoned.\n");
    } catch (const std::exception &error) {
        VornFatalErrorPrintf("Unexpected failure (%s): the function was abandoned.\n",
                             error.what());
    } catch (...) {
        VornFatalError("Unexpected failure: the function was abandoned.\n");
    }
    // Reached after a report that returns, so the caller still gets a value.
    return Failure;
}

double CallNumHandler(VornFuncHandlerType Handler, int Count, void **A)
{
    // Counts without their own case go through the 12-argument form, which reads A[0] to A[11].
    // The array must therefore hold 12 readable entries even for 5 arguments.
    switch (Count) {
    case 0: return reinterpret_cast<double (*)()>(Handler)();
    case 1: return reinterpret_cast<double (*)(P)>(Handler)(A[0]);
    case 2: return reinterpret_cast<double (*)(P, P)>(Handler)(A[0], A[1]);
    case 3: return reinterpret_cast<double (*)(P, P, P)>(Handler)(A[0], A[1], A[2]);
    case 4: return reinterpret_cast<double (*)(P, P, P, P)>(Handler)(A[0], A[1], A[2], A[3]);
    default:
        return reinterpret_cast<double (*)(P, P, P, P, P, P, P, P, P, P, P, P)>(Handler)(
            A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7], A[8], A[9], A[10], A[11]);
    }
}

VPObjectStruct *CallObjHandler(VornFuncHandlerType Handler, int Count, void **A)
{
    using R = VPObjectStruct *;
    // Counts up to 6 have an exact form here; from 7 on, the 12-argument form and its need for 12
    // entries apply.
    switch (Count) {
    case 0: return reinterpret_cast<R (*)()>(Handler)();
    case 1: return reinterpret_cast<R (*)(P)>(Handler)(A[0]);
    case 2: return reinterpret_cast<R (*)(P, P)>(Handler)(A[0], A[1]);
    case 3: return reinterpret_cast<R (*)(P, P, P)>(Handler)(A[0], A[1], A[2]);
    case 4: return reinterpret_cast<R (*)(P, P, P, P)>(Handler)(A[0], A[1], A[2], A[3]);
    case 5: return reinterpret_cast<R (*)(P, P, P, P, P)>(Handler)(A[0], A[1], A[2], A[3], A[4]);
    case 6:
        return reinterpret_cast<R (*)(P, P, P, P, P, P)>(Handler)(A[0], A[1], A[2], A[3], A[4],
                                                                   A[5]);
    default:
        return reinterpret_cast<R (*)(P, P, P, P, P, P, P, P, P, P, P, P)>(Handler)(
            A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7], A[8], A[9], A[10], A[11]);
    }
}

void CallGenHandler(VornFuncHandlerType Handler, int Count, void **A)
{
    // Exact forms end at 3, so a handler with 4 arguments already takes the 12-argument form.
    switch (Count) {
    case 0: reinterpret_cast<void (*)()>(Handler)(); break;
    case 1: reinterpret_cast<void (*)(P)>(Handler)(A[0]); break;
    case 2: reinterpret_cast<void (*)(P, P)>(Handler)(A[0], A[1]); break;
    case 3: reinterpret_cast<void (*)(P, P, P)>(Handler)(A[0], A[1], A[2]); break;
    default:
        reinterpret_cast<void (*)(P, P, P, P, P, P, P, P, P, P, P, P)>(Handler)(
            A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7], A[8], A[9], A[10], A[11]);
        break;
    }
}

} // namespace

double InptEvalCallNumHandler(VornFuncHandlerType Handler, int Count, void **A)
{
    // The failure value 0.0 looks like a genuine result of zero; only the report tells them apart.
    return Guarded([&] { return CallNumHandler(Handler, Count, A); }, 0.0);
}

VPObjectStruct *InptEvalCallObjHandler(VornFuncHandlerType Handler, int Count, void **A)
{
    // The cast is needed because Guarded deduces its result type from the failure value, and a
    // bare nullptr would give the wrong type.
    return Guarded([&] { return CallObjHandler(Handler, Count, A); },
                   static_cast<VPObjectStruct *>(nullptr));
}

void InptEvalCallGenHandler(VornFuncHandlerType Handler, int Count, void **A)
{
    Guarded(
        [&] {
            CallGenHandler(Handler, Count, A);
            // A dummy value, since Guarded has to return something and the handler yields nothing.
            return 0;
        },
        0);
}
