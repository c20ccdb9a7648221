// Assignments: the value is copied into the target object in place, so every
// node and scope that holds the target sees the new value.
#include <string>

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
    VornInptPrsrTreeStruct *value = InptEvalEvalTree(Node->RightArg, InptEvalOperandCtx(Ctx));
    if (value == nullptr || value->ValueObj == nullptr)
        return nullptr;
    VornInptPrsrTreeStruct *target = Node->LeftArg;
    if (target == nullptr)
        return nullptr;
    if (value->ValueObj == target->ValueObj)
        return value;
    if (target->ValueObj == nullptr)
        target->ValueObj = VPAllocObject(nullptr, VP_OBJ_UNDEF, nullptr);
    if (Contains(value->ValueObj, target->ValueObj, 0))
        ReplaceTarget(target);

    VPObjectStruct *obj = target->ValueObj;
    std::string name = VPGetObjectName(obj);
    // The target keeps its own name and dependency record; the value's are not copied.
    VPObjectStruct *record = VPODDetachDependencies(obj);
    VPCopyObjectValue(obj, value->ValueObj);
    if (name.empty())
        VPSetObjectName(obj, nullptr);
    VPODFreeDependencies(VPODDetachDependencies(obj));
    if (record != nullptr)
        VPODAttachDependencies(obj, record);

    if (VornStateDependency() != 0)
        InptEvalUpdateDependencies(obj, Node);
    if (VornStatePropagateNames() != 0) {
        VPPropagateObjectName(obj, name.empty() ? nullptr : name.c_str());
        if (VornStateHierarchyVisible() != 0)
            VornHierarchyVisible(obj);
    }
    if (OnAssignmentHook != nullptr)
        OnAssignmentHook(obj, VornUserCallDepth());
    return target;
}
