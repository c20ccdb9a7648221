// Assignments: the value is copied into the target object in place, so every
// node and scope that holds the target sees the new value.
#include <string>

#include "VornBuiltinsSupport.h"
#include "VornInptEvalInternal.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"

namespace
{

VornOnAssignmentFuncType OnAssignmentHook = nullptr;

constexpr int kMaxContainmentDepth = 1000;

// True when Target occurs anywhere in Value's list hierarchy. A list that
// holds itself is walked only to a bounded depth.
bool Contains(const VPObjectStruct *Value, const VPObjectStruct *Target, int Depth)
{
    if (Value == nullptr || Value->ObjType != VP_OBJ_LIST_OBJ || Depth > kMaxContainmentDepth)
        return false;
    int length = VPListObjectLength(Value);
    for (int i = 0; i < length; ++i) {
        const VPObjectStruct *member = VPListObjectGet(Value, i);
        if (member == Target || Contains(member, Target, Depth + 1))
            return true;
    }
    return false;
}

// The target object is part of its own new value: it gives way to a new
// undefined object of the same name, so the value can be copied without
// the list holding itself.
void ReplaceTarget(VornInptPrsrTreeStruct *TargetNode)
{
    VPObjectStruct *old = TargetNode->ValueObj;
    std::string name = VPGetObjectName(old);
    VornDBUnlinkObject(old);
    TargetNode->ValueObj = nullptr;
    VPFreeObject(old);
    VPObjectStruct *fresh = VPAllocObject(name.c_str(), VP_OBJ_UNDEF, nullptr);
    TargetNode->ValueObj = fresh;
    VornDBLinkObject(fresh); // the node and the scope hold one each
}

// Whether the name is RESOLUTION in any case of its letters (every
// assignment asks, so no call for the usual first letters that differ).
bool IsResolutionName(const char *Name)
{
    static constexpr char kResolution[] = "RESOLUTION";
    for (int i = 0;; ++i) {
        const char c = Name[i] >= 'a' && Name[i] <= 'z' ? static_cast<char>(Name[i] - 'a' + 'A')
                                                        : Name[i];
        if (c != kResolution[i])
            return false;
        if (c == '\0')
            return true;
    }
}

// RESOLUTION sizes every tessellation: a number above what is ever drawn
// is refused and the variable keeps its value.
bool ResolutionMayTake(const VPObjectStruct *Target, bool IsNumber, double Number)
{
    if (Target == nullptr || !IsNumber || Target->ObjName == nullptr ||
        !IsResolutionName(Target->ObjName))
        return true;
    const double current = Target->ObjType == VP_OBJ_NUMERIC ? Target->U.R : 20.0;
    return VornResolutionWithinCeiling(Number, current);
}

} // namespace

VornOnAssignmentFuncType InptEvalSetOnAssignmentHook(VornOnAssignmentFuncType Hook)
{
    VornOnAssignmentFuncType previous = OnAssignmentHook;
    OnAssignmentHook = Hook;
    return previous;
}

VornOnAssignmentFuncType InptEvalGetOnAssignmentHook() { return OnAssignmentHook; }

VornInptPrsrTreeStruct *InptEvalAssignment(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    const VornEvalValue value = InptEvalValue(Node->RightArg, InptEvalOperandCtx(Ctx));
    if (!value.Ok() || (!value.IsNumber() && value.Node()->ValueObj == nullptr))
        return nullptr;
    VornInptPrsrTreeStruct *target = Node->LeftArg;
    if (target == nullptr)
        return nullptr;
    // A plain number (no object) is copied as from the fresh object that
    // would otherwise hold it.
    const bool plain = value.IsNumber();
    const VPObjectStruct *source = plain ? nullptr : value.Node()->ValueObj;
    if (!plain && source == target->ValueObj)
        return value.Node();
    const bool number = plain || source->ObjType == VP_OBJ_NUMERIC;
    if (!ResolutionMayTake(target->ValueObj, number, plain ? value.Number() : source->U.R))
        return nullptr;
    if (target->ValueObj == nullptr)
        target->ValueObj = VPAllocObject(nullptr, VP_OBJ_UNDEF, nullptr);
    if (!plain && source->ObjType == VP_OBJ_LIST_OBJ &&
        Contains(source, target->ValueObj, 0))
        ReplaceTarget(target);

    VPObjectStruct *obj = target->ValueObj;
    // The target keeps its own name (the very string: the value copy leaves
    // it in place) and dependency record; the value's are not copied.
    // (The record lives in the attributes: an object without any has none.)
    const bool named = obj->ObjName != nullptr && obj->ObjName[0] != '\0';
    VPObjectStruct *record = obj->Attr != nullptr ? VPODDetachDependencies(obj) : nullptr;
    if (plain)
        InptEvalCopyNumber(obj, value.Number());
    else
        InptEvalCopyValue(obj, source);
    if (!named)
        VPSetObjectName(obj, nullptr);
    if (obj->Attr != nullptr)
        VPODFreeDependencies(VPODDetachDependencies(obj));
    if (record != nullptr)
        VPODAttachDependencies(obj, record);

    if (VornStateDependency() != 0)
        InptEvalUpdateDependencies(obj, Node);
    if (VornStatePropagateNames() != 0) {
        VPPropagateObjectName(obj, named ? obj->ObjName : nullptr);
        if (VornStateHierarchyVisible() != 0)
            VornHierarchyVisible(obj);
    }
    if (OnAssignmentHook != nullptr)
        OnAssignmentHook(obj, VornUserCallDepth());
    return target;
}
