// A list object of the elements of an object's geometry chain, and naming a
// list member.
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

// The geometry chain an object holds (taken out of Obj), or null for a kind
// that holds none.
void *TakeChain(VPObjectStruct *Obj)
{
    void *chain = nullptr;
    switch (Obj->ObjType) {
    case VP_OBJ_POLY: chain = Obj->U.Pl; Obj->U.Pl = nullptr; break;
    case VP_OBJ_CURVE: chain = Obj->U.Crvs; Obj->U.Crvs = nullptr; break;
    case VP_OBJ_SURFACE: chain = Obj->U.Srfs; Obj->U.Srfs = nullptr; break;
    case VP_OBJ_TRIMSRF: chain = Obj->U.TrimSrfs; Obj->U.TrimSrfs = nullptr; break;
    case VP_OBJ_TRIVAR: chain = Obj->U.Trivars; Obj->U.Trivars = nullptr; break;
    case VP_OBJ_TRISRF: chain = Obj->U.TriSrfs; Obj->U.TriSrfs = nullptr; break;
    case VP_OBJ_MODEL: chain = Obj->U.Mdls; Obj->U.Mdls = nullptr; break;
    case VP_OBJ_MULTIVAR: chain = Obj->U.MultiVars; Obj->U.MultiVars = nullptr; break;
    case VP_OBJ_VMODEL: chain = Obj->U.VMdls; Obj->U.VMdls = nullptr; break;
    case VP_OBJ_VXL_VMODEL: chain = Obj->U.VxlVMdls; Obj->U.VxlVMdls = nullptr; break;
    default: break;
    }
    return chain;
}

} // namespace

extern "C" {

VPObjectStruct *VPLinkedListToObjList(const VPObjectStruct *Obj)
try {
    if (Obj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return nullptr;
    }
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
    if (copy == nullptr)
        return nullptr;
    void *chain = TakeChain(copy);
    if (chain == nullptr) {
        // No chain (or an empty one): the object is its only element.
        if (copy->ObjType == VP_OBJ_POLY || copy->ObjType == VP_OBJ_UNDEF) {
            VPFreeObject(copy);
            return VPGenLISTObject(nullptr);
        }
        return VPGenLISTObject(copy);
    }
    const VPObjStructType type = copy->ObjType;
    const int polyKind = copy->Tags & VP_POLY_TAG_MASK;
    VPFreeObject(copy);
    VPObjectStruct *list = VPLnkListToListObject(chain, type);
    if (list != nullptr && type == VP_OBJ_POLY)
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(list, i); ++i)
            member->Tags = (member->Tags & ~VP_POLY_TAG_MASK) | polyKind;
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VPSetSubObjectName(VPObjectStruct *ListObj, int Index, const char *Name)
{
    if (ListObj == nullptr || ListObj->ObjType != VP_OBJ_LIST_OBJ) {
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return FALSE;
    }
    if (Index < 0 || Index >= VPListObjectLength(ListObj)) {
        VPFatalError(VP_ERR_LIST_INDEX);
        return FALSE;
    }
    VPSetObjectName(VPListObjectGet(ListObj, Index), Name);
    return TRUE;
}

} // extern "C"
