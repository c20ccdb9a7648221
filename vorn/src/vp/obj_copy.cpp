// Deep copies of objects. CopyAll chooses between a freeform object's whole
// chain of records (TRUE, the common case) and its first record only (FALSE);
// polygon lists and list elements are always copied whole.
#include "obj_internal.h"

#include <cstring>

namespace vorn::vp {

namespace {

// Copies the first record, or the whole chain, with the record family's copy.
template <typename T>
T *CopyChain(const T *Src, bool CopyAll, T *(*CopyOne)(const T *), T *(*CopyList)(const T *))
{
    if (Src == nullptr)
        return nullptr;
    return CopyAll ? CopyList(Src) : CopyOne(Src);
}

bool CopyList(VPObjectStruct *Dest, const VPObjectStruct *Src, bool CopyAll, int Depth)
{
    if (Depth >= kMaxListDepth) {
        VornFatalError("VPCopyObject: list nested too deep\n");
        return false;
    }
    int length = ListLength(Src);
    if (!ListReserve(Dest, length + 1))
        return false;
    for (int i = 0; i < length; ++i) {
        VPObjectStruct *element = CopyObjectAtDepth(Src->U.Lst.PObjList[i], CopyAll, Depth + 1);
        if (element == nullptr)
            return false; // what was copied so far is freed with Dest
        Dest->U.Lst.PObjList[i] = element;
    }
    return true;
}

VPInstanceStruct *CopyInstance(const VPInstanceStruct *Src)
{
    if (Src == nullptr)
        return nullptr;
    auto *instance = static_cast<VPInstanceStruct *>(VornMalloc(sizeof(VPInstanceStruct)));
    if (instance == nullptr)
        return nullptr;
    std::memcpy(instance->Mat, Src->Mat, sizeof(instance->Mat));
    instance->Name = VornStrdup(Src->Name);
    return instance;
}

VornHmgnMatType *CopyMatrix(const VornHmgnMatType *Src)
{
    if (Src == nullptr)
        return nullptr;
    auto *mat = static_cast<VornHmgnMatType *>(VornMalloc(sizeof(VornHmgnMatType)));
    if (mat != nullptr)
        std::memcpy(mat, Src, sizeof(VornHmgnMatType));
    return mat;
}

// Fills Dest (an empty object of Src's kind) with a copy of Src's payload.
// False when a copy failed; Dest then holds what was copied so far.
bool CopyPayload(VPObjectStruct *Dest, const VPObjectStruct *Src, bool CopyAll, int Depth)
{
    const auto &u = Src->U;
    switch (Src->ObjType) {
    case VP_OBJ_POLY:
        Dest->U.Pl = VPCopyPolygonList(u.Pl);
        return u.Pl == nullptr || Dest->U.Pl != nullptr;
    case VP_OBJ_MATRIX:
        Dest->U.Mat = CopyMatrix(u.Mat);
        return u.Mat == nullptr || Dest->U.Mat != nullptr;
    case VP_OBJ_CURVE:
        Dest->U.Crvs = CopyChain(u.Crvs, CopyAll, CagdCrvCopy, CagdCrvCopyList);
        return u.Crvs == nullptr || Dest->U.Crvs != nullptr;
    case VP_OBJ_SURFACE:
        Dest->U.Srfs = CopyChain(u.Srfs, CopyAll, CagdSrfCopy, CagdSrfCopyList);
        return u.Srfs == nullptr || Dest->U.Srfs != nullptr;
    case VP_OBJ_STRING:
        Dest->U.Str = VornStrdup(u.Str);
        return u.Str == nullptr || Dest->U.Str != nullptr;
    case VP_OBJ_LIST_OBJ:
        return CopyList(Dest, Src, CopyAll, Depth);
    case VP_OBJ_CTLPT:
        Dest->U.CtlPt = u.CtlPt;
        Dest->U.CtlPt.Pnext = nullptr;
        Dest->U.CtlPt.Attr = AttrCopyAttributes(u.CtlPt.Attr);
        return true;
    case VP_OBJ_TRIMSRF:
        Dest->U.TrimSrfs = CopyChain(u.TrimSrfs, CopyAll, TrimSrfCopy, TrimSrfCopyList);
        return u.TrimSrfs == nullptr || Dest->U.TrimSrfs != nullptr;
    case VP_OBJ_TRIVAR:
        Dest->U.Trivars = CopyChain(u.Trivars, CopyAll, TrivTVCopy, TrivTVCopyList);
        return u.Trivars == nullptr || Dest->U.Trivars != nullptr;
    case VP_OBJ_INSTANCE:
        Dest->U.Instance = CopyInstance(u.Instance);
        return u.Instance == nullptr || Dest->U.Instance != nullptr;
    case VP_OBJ_TRISRF:
        Dest->U.TriSrfs = CopyChain(u.TriSrfs, CopyAll, TrngTriSrfCopy, TrngTriSrfCopyList);
        return u.TriSrfs == nullptr || Dest->U.TriSrfs != nullptr;
    case VP_OBJ_MODEL:
        Dest->U.Mdls = CopyChain(u.Mdls, CopyAll, MdlModelCopy, MdlModelCopyList);
        return u.Mdls == nullptr || Dest->U.Mdls != nullptr;
    case VP_OBJ_MULTIVAR:
        Dest->U.MultiVars = CopyChain(u.MultiVars, CopyAll, MvarMVCopy, MvarMVCopyList);
        return u.MultiVars == nullptr || Dest->U.MultiVars != nullptr;
    case VP_OBJ_VMODEL:
        Dest->U.VMdls = CopyChain(u.VMdls, CopyAll, VMdlVModelCopy, VMdlVModelCopyList);
        return u.VMdls == nullptr || Dest->U.VMdls != nullptr;
    case VP_OBJ_VXL_VMODEL:
        Dest->U.VxlVMdls =
            CopyChain(u.VxlVMdls, CopyAll, VMdlVoxelVModelCopy, VMdlVoxelVModelCopyList);
        return u.VxlVMdls == nullptr || Dest->U.VxlVMdls != nullptr;
    default: // numbers, points, vectors, planes: plain values
        Dest->U = u;
        return true;
    }
}

} // namespace

VPObjectStruct *CopyObjectAtDepth(const VPObjectStruct *Src, bool CopyAll, int Depth)
{
    if (!IsValidObjType(Src->ObjType)) {
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return nullptr;
    }
    VPObjectStruct *copy = VPAllocObject(Src->ObjName, Src->ObjType, nullptr);
    if (copy == nullptr)
        return nullptr;
    copy->Tags = Src->Tags;
    copy->Attr = AttrCopyAttributes(Src->Attr);
    if (!CopyPayload(copy, Src, CopyAll, Depth)) {
        VPFreeObject(copy);
        return nullptr;
    }
    copy->BBoxValid = Src->BBoxValid;
    std::memcpy(copy->BBox, Src->BBox, sizeof(copy->BBox));
    return copy;
}

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

// With a Dest the copy replaces Dest's content (name, attributes, payload) and
// Dest is returned; Dest keeps its own Pnext and reference count. The copy is
// made before Dest is emptied, so Src may be something Dest holds.
VPObjectStruct *VPCopyObject(VPObjectStruct *Dest, const VPObjectStruct *Src, VornBType CopyAll)
{
    if (Src == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return nullptr;
    }
    if (Dest == Src)
        return Dest;
    VPObjectStruct *copy = CopyObjectAtDepth(Src, CopyAll != FALSE, 0);
    if (copy == nullptr || Dest == nullptr)
        return copy;

    FreePayload(Dest);
    AttrFreeAttributes(&Dest->Attr);
    VornFree(Dest->ObjName);
    VPObjectStruct *keepNext = Dest->Pnext;
    int keepCount = Dest->Count;
    *Dest = *copy;
    Dest->Pnext = keepNext;
    Dest->Count = keepCount;
    VornFree(copy); // its contents now belong to Dest
    return Dest;
}

VPObjectStruct *VPCopyObjectList(const VPObjectStruct *ObjList, VornBType CopyAll)
{
    VPObjectStruct *head = nullptr, *tail = nullptr;
    for (; ObjList != nullptr; ObjList = ObjList->Pnext) {
        VPObjectStruct *copy = VPCopyObject(nullptr, ObjList, CopyAll);
        if (copy == nullptr) {
            VPFreeObjectList(head);
            return nullptr;
        }
        if (tail == nullptr)
            head = copy;
        else
            tail->Pnext = copy;
        tail = copy;
    }
    return head;
}

} // extern "C"
