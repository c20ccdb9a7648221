// Deep copies of objects. CopyAll chooses between a freeform object's whole
// chain of records (TRUE, the common case) and its first record only (FALSE);
// polygon lists and list elements are always copied whole.
#include "obj_internal.h"
#include "obj_kinds.h"

#include <cstring>

#include "common/record_chain.h"

namespace vorn::vp {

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
    if (!OpsOf(Src->ObjType).Copy(copy, Src, CopyAll, Depth)) {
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
    return vorn::CopyChain(
        ObjList, [&](const VPObjectStruct *Obj) { return VPCopyObject(nullptr, Obj, CopyAll); },
        VPFreeObject);
}

} // extern "C"
