/*
 * Guards the numbers, lists and names that scripts hand to built-ins. Counts and RESOLUTION values
 * are compared with a ceiling while they are still doubles, and a refusal there both reports and
 * leaves an evaluation error pending. List arguments are checked member by member before an array
 * of pointers to them is returned. RESOLUTION is read again on each VornSetPrimResolution call,
 * which passes the adjusted value on to the kernel.
 */
#include "VornBuiltinsSupport.h"

#include <cmath>
#include <cstdlib>

#include "VornFFToPolysParams.h"
#include "VornInterpErrors.h"
#include "VornListCycle.h"
#include "prim.h"

bool VornCountWithinCeiling(double Value, const char *FuncName, const char *What, int &Count)
{
    Count = 0;
    // The test comes before rounding, so 1048576.4 is refused although it would round to the
    // ceiling.
    if (!std::isfinite(Value) || Value > kVornCountCeiling) {
        VornNonFatalError("%s: %g %s is more than the ceiling of %d; nothing is made.\n", FuncName,
                          Value, What, kVornCountCeiling);
        // With the program's non-fatal hook the report returns; the pending
        // error still ends the statement, so a numeric built-in assigns nothing.
        if (InptEvalGetEvalError() == 0)
            InptEvalSetError(IE_ERR_OUT_OF_RANGE, FuncName);
        return false;
    }
    // Everything below -1 becomes -1 before rounding, so a value such as -1e300 cannot overflow
    // the conversion. -7 gives -1, and 2.5 gives 3 because lround takes halves away from zero.
    Count = static_cast<int>(std::lround(std::fmax(Value, -1.0)));
    return true;
}

bool VornResolutionWithinCeiling(double Value, double Current)
{
    if (std::isfinite(Value) && Value <= kVornResolutionCeiling)
        return true;
    VornNonFatalError("RESOLUTION: %g is more than the ceiling of %d; RESOLUTION stays %g.\n",
                      Value, kVornResolutionCeiling, Current);
    if (InptEvalGetEvalError() == 0)
        InptEvalSetError(IE_ERR_OUT_OF_RANGE, "RESOLUTION");
    return false;
}

int VornPrimResolutionOf(double Resolution)
{
    double whole = std::trunc(Resolution);
    // The negated comparison is also true for NaN, which therefore becomes 3 and ends as 2.
    if (!(whole >= 3.0))
        whole = 3.0;
    // Assignments above the ceiling are refused; a value that reached the
    // variable another way is held to it here.
    if (whole > kVornResolutionCeiling)
        whole = kVornResolutionCeiling;
    return static_cast<int>(whole) & ~1;
}

void VornSetPrimResolution() { PrimSetResolution(VornPrimResolutionOf(GetResolution())); }

VPObjectStruct **FetchTypedListParams(const VPObjectStruct *ListObj, const int *ExpectedTypes,
                                      int Count, const char *FuncName)
{
    const int needed = std::abs(Count);
    if (ListObj == nullptr || ListObj->ObjType != VP_OBJ_LIST_OBJ) {
        VornNonFatalError("%s: Expected a list object of parameters of size %d.\n", FuncName,
                          needed);
        return nullptr;
    }
    const int length = VPListObjectLength(ListObj);
    // With a Count of 0 neither test applies, and the result is an array holding just the closing
    // null.
    if ((Count > 0 && length != needed) || (Count < 0 && length < needed)) {
        VornNonFatalError("%s: Expected a list of parameters of size %d.\n", FuncName, needed);
        return nullptr;
    }
    VPObjectStruct **members = new VPObjectStruct *[needed + 1];
    for (int i = 0; i < needed; ++i) {
        VPObjectStruct *member = VPListObjectGet(ListObj, i);
        if (ExpectedTypes[i] != kFetchAnyType && member->ObjType != ExpectedTypes[i]) {
            VornNonFatalError("%s: list parameter %d (first parameter index 0) is of type %s "
                              "(should be a %s).\n",
                              FuncName, i, VPGetObjectTypeAsString(member),
                              VPGetObjectTypeAsString2(
                                  static_cast<VPObjStructType>(ExpectedTypes[i])));
            delete[] members;
            return nullptr;
        }
        members[i] = member;
    }
    members[needed] = nullptr;
    return members;
}

VPObjectStruct *UpperCaseObjectNames(VPObjectStruct *Obj)
{
    // A list that contains itself is returned untouched, because the recursion below would never
    // end on it.
    if (Obj == nullptr || VornListHoldsItself(Obj))
        return Obj;
    if (Obj->ObjName != nullptr)
        VornStrUpper(Obj->ObjName);
    if (Obj->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
            UpperCaseObjectNames(member);
    return Obj;
}
