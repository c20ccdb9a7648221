// Object records: allocation, freeing (with reference counts), names, and
// changing an object's kind in place.
#include "obj_internal.h"

#include <cstring>

namespace vorn::vp {

namespace {

constexpr int kInitialListEntries = 4;

void FreeListElements(VPObjectStruct *List)
{
    VPObjectStruct **elements = List->U.Lst.PObjList;
    if (elements == nullptr)
        return;
    // Entries placed past a gap by VPListObjectInsert are owned too, so every
    // entry of the array is visited, not only those before the first null.
    for (int i = 0; i < List->U.Lst.ListMaxLen; ++i)
        VPFreeObject(elements[i]);
    VornFree(elements);
}

void FreeInstance(VPInstanceStruct *Instance)
{
    if (Instance == nullptr)
        return;
    VornFree(Instance->Name);
    VornFree(Instance);
}

} // namespace

void FreePayload(VPObjectStruct *Obj)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
        VPFreePolygonList(Obj->U.Pl);
        break;
    case VP_OBJ_MATRIX:
        VornFree(Obj->U.Mat);
        break;
    case VP_OBJ_CURVE:
        CagdCrvFreeList(Obj->U.Crvs);
        break;
    case VP_OBJ_SURFACE:
        CagdSrfFreeList(Obj->U.Srfs);
        break;
    case VP_OBJ_STRING:
        VornFree(Obj->U.Str);
        break;
    case VP_OBJ_LIST_OBJ:
        FreeListElements(Obj);
        break;
    case VP_OBJ_CTLPT:
        AttrFreeAttributes(&Obj->U.CtlPt.Attr);
        break;
    case VP_OBJ_TRIMSRF:
        TrimSrfFreeList(Obj->U.TrimSrfs);
        break;
    case VP_OBJ_TRIVAR:
        TrivTVFreeList(Obj->U.Trivars);
        break;
    case VP_OBJ_INSTANCE:
        FreeInstance(Obj->U.Instance);
        break;
    case VP_OBJ_TRISRF:
        TrngTriSrfFreeList(Obj->U.TriSrfs);
        break;
    case VP_OBJ_MODEL:
        MdlModelFreeList(Obj->U.Mdls);
        break;
    case VP_OBJ_MULTIVAR:
        MvarMVFreeList(Obj->U.MultiVars);
        break;
    case VP_OBJ_VMODEL:
        VMdlVModelFreeList(Obj->U.VMdls);
        break;
    case VP_OBJ_VXL_VMODEL:
        VMdlVoxelVModelFreeList(Obj->U.VxlVMdls);
        break;
    default: // numbers, points, vectors, planes and undefined objects own nothing
        break;
    }
    std::memset(&Obj->U, 0, sizeof(Obj->U));
    Obj->BBoxValid = FALSE;
}

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

VPObjectStruct *VPAllocObject(const char *Name, VPObjStructType ObjType, VPObjectStruct *Pnext)
{
    if (!IsValidObjType(ObjType)) {
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return nullptr;
    }
    auto *obj = static_cast<VPObjectStruct *>(VornMalloc(sizeof(VPObjectStruct)));
    if (obj == nullptr)
        return nullptr;
    std::memset(obj, 0, sizeof(*obj));
    obj->ObjType = ObjType;
    obj->Pnext = Pnext;
    if (Name != nullptr && (obj->ObjName = VornStrdup(Name)) == nullptr) {
        VornFree(obj);
        return nullptr;
    }
    if (ObjType == VP_OBJ_LIST_OBJ && !ListReserve(obj, kInitialListEntries)) {
        VPFreeObject(obj);
        return nullptr;
    }
    return obj;
}

void VPFreeObject(VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return;
    if (Obj->Count > 0) {
        --Obj->Count; // another holder still refers to it
        return;
    }
    FreePayload(Obj);
    AttrFreeAttributes(&Obj->Attr);
    VornFree(Obj->ObjName);
    VornFree(Obj);
}

void VPFreeObjectList(VPObjectStruct *ObjList)
{
    while (ObjList != nullptr) {
        VPObjectStruct *next = ObjList->Pnext;
        VPFreeObject(ObjList);
        ObjList = next;
    }
}

void VPFreeObjectSlots(VPObjectStruct *Obj)
{
    if (Obj != nullptr)
        FreePayload(Obj);
}

void VPReallocNewTypeObject(VPObjectStruct *Obj, VPObjStructType ObjType)
{
    if (Obj == nullptr)
        return;
    if (!IsValidObjType(ObjType)) {
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return;
    }
    FreePayload(Obj);
    Obj->ObjType = ObjType;
    if (ObjType == VP_OBJ_LIST_OBJ)
        ListReserve(Obj, kInitialListEntries);
}

void VPSetObjectName(VPObjectStruct *Obj, const char *Name)
{
    if (Obj == nullptr)
        return;
    char *copy = VornStrdup(Name); // before freeing: Name may be Obj's own name
    VornFree(Obj->ObjName);
    Obj->ObjName = copy;
}

const char *VPGetObjectName(const VPObjectStruct *Obj)
{
    return Obj != nullptr && Obj->ObjName != nullptr ? Obj->ObjName : "";
}

} // extern "C"
