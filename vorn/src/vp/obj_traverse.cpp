// Walks over object hierarchies: every leaf (non-list) object, lists entered
// depth first; the matrix form also follows instances to the objects they name.
#include "obj_internal.h"

#include "attr.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace vorn::vp {

namespace {

// Set by VPTraverseObjHierarchyInitState for the traversals of this thread.
thread_local VornBType SkipInvisible = FALSE;

bool IsInvisible(const VPObjectStruct *Obj)
{
    const int flag = AttrIDGetObjectIntAttrib(Obj, VORN_ATTR_ID_INVISIBLE);
    return flag != VORN_ATTR_MISSING_INT && flag != 0;
}

void VisitLeaves(VPObjectStruct *Obj, VPTraverseObjFuncType Func, void *Data, int Depth)
{
    if (SkipInvisible && IsInvisible(Obj))
        return;
    if (Obj->ObjType != VP_OBJ_LIST_OBJ) {
        Func(Obj, Data);
        return;
    }
    if (Depth >= kMaxListDepth) {
        VornFatalError("VPTraverseObjListHierarchy2: list nested too deep\n");
        return;
    }
    // Re-read on every step: Func may change the list it is given elements of.
    for (int i = 0; i < Obj->U.Lst.ListMaxLen && Obj->U.Lst.PObjList[i] != nullptr; ++i)
        VisitLeaves(Obj->U.Lst.PObjList[i], Func, Data, Depth + 1);
}

struct MatrixWalk {
    VPObjectStruct *Root; // where instanced names are looked up
    VPTraverseMatFuncType Func;
    void *Data;
};

void VisitWithMatrix(const MatrixWalk &Walk, VPObjectStruct *Obj, VornHmgnMatType Mat,
                     int Depth, int InstanceDepth)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        if (Depth >= kMaxListDepth) {
            VornFatalError("VPTraverseObjHierarchy: list nested too deep\n");
            return;
        }
        for (int i = 0; i < Obj->U.Lst.ListMaxLen && Obj->U.Lst.PObjList[i] != nullptr; ++i)
            VisitWithMatrix(Walk, Obj->U.Lst.PObjList[i], Mat, Depth + 1, InstanceDepth);
        return;
    }
    if (Obj->ObjType == VP_OBJ_INSTANCE && Obj->U.Instance != nullptr) {
        VPObjectStruct *target = VPGetObjectByName(Obj->U.Instance->Name, Walk.Root, FALSE);
        if (target != nullptr && target != Obj) {
            if (InstanceDepth >= kMaxInstanceDepth) {
                VornFatalError("VPTraverseObjHierarchy: instances nested too deep\n");
                return;
            }
            // The instance's own matrix applies first, then the one accumulated so far.
            VornHmgnMatType instanceMat;
            MatMultTwo4by4(instanceMat, Obj->U.Instance->Mat, Mat);
            VisitWithMatrix(Walk, target, instanceMat, Depth + 1, InstanceDepth + 1);
            return;
        }
    }
    Walk.Func(Obj, Mat, Walk.Data); // unresolved instances are given as they are
}

} // namespace

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

VornBType VPTraverseObjHierarchyInitState(VornBType Skip)
{
    const VornBType previous = SkipInvisible;
    SkipInvisible = Skip ? TRUE : FALSE;
    return previous;
}

// ObjList is one object or a chain linked through Pnext (list elements' own
// Pnext links are not followed).
void VPTraverseObjListHierarchy2(VPObjectStruct *ObjList, VPTraverseObjFuncType Func, void *Data)
{
    vorn::GuardedEntry("VPTraverseObjListHierarchy2", [&] {
        if (Func == nullptr)
            return;
        for (VPObjectStruct *obj = ObjList; obj != nullptr; obj = obj->Pnext)
            VisitLeaves(obj, Func, Data, 0);
    });
}

// Func receives each leaf with Mat (the unit matrix when null); an instance is
// replaced by the object it names, looked up in Obj's hierarchy, under the
// instance's matrix followed by the accumulated one.
void VPTraverseObjHierarchy(VPObjectStruct *Obj, VornHmgnMatType Mat, VPTraverseMatFuncType Func,
                            void *Data)
{
    vorn::GuardedEntry("VPTraverseObjHierarchy", [&] {
        if (Obj == nullptr || Func == nullptr)
            return;
        VornHmgnMatType mat;
        if (Mat != nullptr)
            MatCopy(mat, Mat);
        else
            MatGenUnitMat(mat);
        VisitWithMatrix({Obj, Func, Data}, Obj, mat, 0, 0);
    });
}

} // extern "C"
