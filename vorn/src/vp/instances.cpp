// Resolving instances: each instance object is replaced by a transformed copy
// of the object it names.
#include "obj_internal.h"

#include <cstring>

#include "geom.h"
#include "common/exception_guard.h"

namespace vorn::vp {

namespace {

// A copy of what Instance names, under the instance's matrix, named after the
// instance; null (reported) when the name is not found or instances loop.
// An instance that names another instance composes the two matrices.
VPObjectStruct *ResolveOne(const VPObjectStruct *Instance, VPObjectStruct *Root)
{
    const char *name = Instance->U.Instance->Name;
    VornHmgnMatType mat;
    std::memcpy(mat, Instance->U.Instance->Mat, sizeof(mat));
    for (int hop = 0; hop < kMaxInstanceDepth; ++hop) {
        VPObjectStruct *target = VPGetObjectByName(name, Root, FALSE);
        if (target == nullptr) {
            VornWarningMsgPrintf("VPResolveInstances: instanced object \"%s\" not found\n",
                                 name != nullptr ? name : "");
            return nullptr;
        }
        if (target->ObjType != VP_OBJ_INSTANCE) {
            VPObjectStruct *copy = GMTransformObject(target, mat);
            if (copy != nullptr)
                VPSetObjectName(copy, Instance->ObjName);
            return copy;
        }
        if (target->U.Instance == nullptr)
            break;
        MatMultTwo4by4(mat, target->U.Instance->Mat, mat); // the inner instance applies first
        name = target->U.Instance->Name;
    }
    VornWarningMsgPrintf("VPResolveInstances: instances of \"%s\" refer to themselves\n",
                         VPGetObjectName(Instance));
    return nullptr;
}

bool IsResolvable(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_INSTANCE && Obj->U.Instance != nullptr;
}

void ResolveInList(VPObjectStruct *List, VPObjectStruct *Root, int Depth)
{
    if (Depth >= kMaxInstanceDepth + kMaxListDepth) {
        VornFatalError("VPResolveInstances: objects nested too deep\n");
        return;
    }
    for (int i = 0; i < List->U.Lst.ListMaxLen && List->U.Lst.PObjList[i] != nullptr; ++i) {
        VPObjectStruct *element = List->U.Lst.PObjList[i];
        if (IsResolvable(element)) {
            VPObjectStruct *copy = ResolveOne(element, Root);
            if (copy == nullptr)
                continue; // the instance stays
            List->U.Lst.PObjList[i] = copy;
            VPFreeObject(element);
            element = copy;
        }
        // A copied list may hold instances of its own (their matrices already
        // composed with the outer one by the transform).
        if (element->ObjType == VP_OBJ_LIST_OBJ)
            ResolveInList(element, Root, Depth + 1);
    }
}

} // namespace

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

// ObjList is a list object (its hierarchy is resolved in place and it is
// returned) or a chain of objects (resolved in place; the possibly new head is
// returned). Names are looked up in the whole of ObjList. An instance whose
// target is missing is reported and left as it is.
VPObjectStruct *VPResolveInstances(VPObjectStruct *ObjList)
try {
    VPObjectStruct *head = ObjList;
    for (VPObjectStruct **link = &head; *link != nullptr; link = &(*link)->Pnext) {
        VPObjectStruct *obj = *link;
        if (IsResolvable(obj)) {
            VPObjectStruct *copy = ResolveOne(obj, head);
            if (copy != nullptr) {
                copy->Pnext = obj->Pnext;
                *link = copy;
                obj->Pnext = nullptr;
                VPFreeObject(obj);
                obj = copy;
            }
        }
        if (obj->ObjType == VP_OBJ_LIST_OBJ)
            ResolveInList(obj, head, 0);
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
