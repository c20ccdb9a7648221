// VORNSTATE and VERIFYSTATE: setting and reading state variables by name,
// the snapshot taken at start-up and its comparison.
#include "VornInterpState.h"

#include <cmath>

#include "VornInterpErrors.h"
#include "VornInterpStateInternal.h"
#include "VornObjDB.h"

namespace
{

// Sets, reads, lists and compares the interpreter's state variables through the table that
// VornStateVars returns. A request by name finds its entry, has its value type checked and then
// goes to the entry's worker. VornGetAllVornStates calls the same workers without a value to build
// a named list, which serves as the stored snapshot and as the current side of a comparison.
// VornHierarchyVisible is separate: it turns named members of a list object into variables.
constexpr double kStateTolerance = 1e-5;

// Owned here and replaced only by VornTakeStateSnapshot; null until the first one is taken.
VPObjectStruct *Snapshot = nullptr;

const VornStateVar *FindStateVar(const char *Name)
{
    int count = 0;
    const VornStateVar *vars = VornStateVars(&count);
    for (int i = 0; i < count; ++i)
        if (VornStrICmp(vars[i].Name, Name) == 0)
            return &vars[i];
    return nullptr;
}

// The workers read the number, vector or string member of the value without looking at its type,
// so a wrong type has to be stopped here. The mismatch is printed before false is returned.
bool ValueFits(const VornStateVar &Var, const VPObjectStruct *Value)
{
    switch (Var.Type) {
    case VornStateType::Numeric:
        if (Value->ObjType == VP_OBJ_NUMERIC)
            return true;
        VornInterpPutStr("Numeric state value expected");
        return false;
    case VornStateType::Vector:
        if (Value->ObjType == VP_OBJ_VECTOR)
            return true;
        VornInterpPutStr("Vector state value expected");
        return false;
    case VornStateType::String:
        if (Value->ObjType == VP_OBJ_STRING)
            return true;
        VornInterpPutStr("String state value expected");
        return false;
    }
    return false;
}

// The tolerance is absolute, not relative to the size of the values: 1.000004 matches 1.0, while
// 1.00002 does not.
bool Close(double A, double B) { return std::fabs(A - B) < kStateTolerance; }

// Compares a fresh snapshot with the stored one and prints every mismatch. True when nothing differs.
bool CompareWithSnapshot()
{
    VPObjectStruct *current = VornGetAllVornStates();
    bool same = true;
    int length = VPListObjectLength(current);
    for (int i = 0; i < length; ++i) {
        const VPObjectStruct *now = VPListObjectGet(current, i);
        const char *name = VPGetObjectName(now);
        const VPObjectStruct *then = nullptr;
        // Entries are paired by name and not by position, because a worker that returns null
        // leaves no entry and the two lists can then differ in length.
        for (int j = 0; then == nullptr && Snapshot != nullptr && j < VPListObjectLength(Snapshot); ++j) {
            const VPObjectStruct *entry = VPListObjectGet(Snapshot, j);
            if (VornStrICmp(VPGetObjectName(entry), name) == 0)
                then = entry;
        }
        // A variable without a stored counterpart, or with one of another type, is passed over
        // silently. With no snapshot at all the result is therefore true.
        if (then == nullptr || then->ObjType != now->ObjType)
            continue;
        if (now->ObjType == VP_OBJ_NUMERIC && !Close(now->U.R, then->U.R)) {
            same = false;
            VornInterpPrintf("Mismatch vorn state \"%s\":  %f (default %f)\n", name, now->U.R,
                             then->U.R);
        } else if ((now->ObjType == VP_OBJ_VECTOR || now->ObjType == VP_OBJ_POINT) &&
                   !(Close(now->U.Vec[0], then->U.Vec[0]) && Close(now->U.Vec[1], then->U.Vec[1]) &&
                     Close(now->U.Vec[2], then->U.Vec[2]))) {
            same = false;
            VornInterpPrintf("Mismatch vorn state \"%s\":  %f %f %f (default %f %f %f)\n", name,
                             now->U.Vec[0], now->U.Vec[1], now->U.Vec[2], then->U.Vec[0],
                             then->U.Vec[1], then->U.Vec[2]);
        } else if (now->ObjType == VP_OBJ_STRING && VornStrICmp(now->U.Str, then->U.Str) != 0) {
            same = false;
            VornInterpPrintf("Mismatch vorn state \"%s\":  \"%s\" (default \"%s\")\n", name,
                             now->U.Str, then->U.Str);
        }
    }
    // The names and strings printed above belong to this list, so it is freed only after the loop.
    VPFreeObject(current);
    return same;
}

void PrintStates()
{
    VornInterpPrintf("Vorn state:\n");
    VPObjectStruct *current = VornGetAllVornStates();
    int length = VPListObjectLength(current);
    for (int i = 0; i < length; ++i) {
        const VPObjectStruct *value = VPListObjectGet(current, i);
        const char *name = VPGetObjectName(value);
        if (value->ObjType == VP_OBJ_NUMERIC)
            VornInterpPrintf("\t\"%s\":  %f.\n", name, value->U.R);
        else if (value->ObjType == VP_OBJ_VECTOR || value->ObjType == VP_OBJ_POINT)
            VornInterpPrintf("\t\"%s\":  %f %f %f.\n", name, value->U.Vec[0], value->U.Vec[1],
                             value->U.Vec[2]);
        else if (value->ObjType == VP_OBJ_STRING)
            VornInterpPrintf("\t\"%s\":  \"%s\".\n", name, value->U.Str);
    }
    VPFreeObject(current);
}

void MakeVisible(const VPObjectStruct *List, int Depth)
{
    // Lists may hold themselves; a bounded depth ends such a walk.
    if (Depth > 1000)
        return;
    int length = VPListObjectLength(List);
    for (int i = 0; i < length; ++i) {
        VPObjectStruct *member = VPListObjectGet(List, i);
        const char *name = VPGetObjectName(member);
        // An existing variable is never replaced. If two members share a name, the one met first
        // becomes the variable, with a list's own name handled before its contents.
        if (name[0] != '\0' && VornDBFindObject(name) == nullptr) {
            VPObjectStruct *copy = VPCopyObject(nullptr, member, TRUE);
            if (copy != nullptr) {
                VornDBLinkObject(copy);
                --copy->Count; // a fresh copy: the scope is its one holder
            }
        }
        // Unnamed lists are entered too, so a named object inside them is still found.
        if (member->ObjType == VP_OBJ_LIST_OBJ)
            MakeVisible(member, Depth + 1);
    }
}

} // namespace

VPObjectStruct *VornSetVornStateAux(const char *Name, VPObjectStruct *Value)
{
    const VornStateVar *var = FindStateVar(Name != nullptr ? Name : "");
    if (var == nullptr) {
        VornInterpPrintf("Error: undefined VornState \"%s\" ignored\n", Name != nullptr ? Name : "");
        return nullptr;
    }
    // A null value means a query and skips the type check.
    if (Value != nullptr && !ValueFits(*var, Value))
        return nullptr;
    return var->Access(Value);
}

VPObjectStruct *VornSetVornState(const char *Name, VPObjectStruct *Value)
{
    // A missing value has to be refused here, because VornSetVornStateAux would take null as a
    // request to read.
    if (Value == nullptr || Value->ObjType == VP_OBJ_UNDEF) {
        VornInterpPutStr("State value expected");
        return nullptr;
    }
    return VornSetVornStateAux(Name, Value);
}

// The caller owns the returned list. Entries outside the snapshot are skipped before their worker
// is called, as some of those workers only print that reading is not supported.
VPObjectStruct *VornGetAllVornStates()
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    int count = 0;
    const VornStateVar *vars = VornStateVars(&count);
    for (int i = 0; i < count; ++i) {
        if (!vars[i].InSnapshot)
            continue;
        VPObjectStruct *value = vars[i].Access(nullptr);
        if (value == nullptr)
            continue;
        VPSetObjectName(value, vars[i].Name);
        VPListObjectAppend(list, value);
    }
    return list;
}

void VornTakeStateSnapshot()
{
    VPFreeObject(Snapshot);
    Snapshot = VornGetAllVornStates();
}

void VornVerifyAllVornState2(const double *Action)
{
    // The action arrives as a double and is rounded, so 1.4 selects 1. Action 0 only prints the
    // mismatches, 1 also raises a non-fatal error, 2 prints the current values and 9 makes them
    // the new reference.
    switch (VornRoundToInt(*Action)) {
    case 0:
        CompareWithSnapshot();
        break;
    case 1:
        if (!CompareWithSnapshot())
            VornNonFatalError("Vorn state is inconsistent. Scripting was aborted\n");
        break;
    case 2:
        PrintStates();
        break;
    case 9:
        VornTakeStateSnapshot();
        break;
    default:
        VornNonFatalError("VerifyStae: unsupported action\n");
        break;
    }
}

// Anything but a list object is ignored, null included.
void VornHierarchyVisible(VPObjectStruct *Obj)
{
    if (Obj != nullptr && Obj->ObjType == VP_OBJ_LIST_OBJ)
        MakeVisible(Obj, 0);
}
