// Deep copies of objects. CopyAll chooses between a freeform object's whole
// chain of records (TRUE, the common case) and its first record only (FALSE);
// polygon lists and list elements are always copied whole.
#include "obj_internal.h"
#include "obj_kinds.h"

#include <cstring>

#include "common/record_chain.h"
#include "common/exception_guard.h"

namespace vorn::vp {

namespace {

// Kinds whose payload is reals in the object itself.
bool IsPlainValue(VPObjStructType Kind)
{
    return Kind == VP_OBJ_UNDEF || Kind == VP_OBJ_NUMERIC || Kind == VP_OBJ_POINT ||
           Kind == VP_OBJ_VECTOR || Kind == VP_OBJ_PLANE;
}

// Reals only (the interpreter's commonest copy): straight into Dest, no
// intermediate object; the name is the caller's. Src's parts are taken
// before Dest is emptied, as Src may be something Dest holds.
void CopyPlainValue(VPObjectStruct *Dest, const VPObjectStruct *Src)
{
    if (Src->Attr == nullptr && Dest->Attr == nullptr && IsPlainValue(Dest->ObjType)) {
        // Dest holds nothing Src could be part of: field by field.
        Dest->Tags = Src->Tags;
        Dest->ObjType = Src->ObjType;
        std::memcpy(Dest->U.Plane, Src->U.Plane, sizeof(Dest->U.Plane));
        Dest->BBoxValid = Src->BBoxValid;
        std::memcpy(Dest->BBox, Src->BBox, sizeof(Dest->BBox));
        return;
    }
    VornAttribStruct *attr = Src->Attr != nullptr ? AttrCopyAttributes(Src->Attr) : nullptr;
    // Only the fields a plain value has (the widest is a plane's four
    // numbers): a copy of the whole record would cost more than the rest.
    const int tags = Src->Tags;
    const VPObjStructType type = Src->ObjType;
    const VornBType bboxValid = Src->BBoxValid;
    double bbox[2][3], numbers[4];
    std::memcpy(bbox, Src->BBox, sizeof(bbox));
    std::memcpy(numbers, Src->U.Plane, sizeof(numbers));
    if (!IsPlainValue(Dest->ObjType))
        FreePayload(Dest);
    if (Dest->Attr != nullptr)
        AttrFreeAttributes(&Dest->Attr);
    Dest->Attr = attr;
    Dest->Tags = tags;
    Dest->ObjType = type;
    std::memcpy(Dest->U.Plane, numbers, sizeof(numbers));
    Dest->BBoxValid = bboxValid;
    std::memcpy(Dest->BBox, bbox, sizeof(Dest->BBox));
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
try {
    if (Src == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return nullptr;
    }
    if (Dest == Src)
        return Dest;
    if (Dest != nullptr && IsPlainValue(Src->ObjType) && IsValidObjType(Dest->ObjType)) {
        const bool sameName = Dest->ObjName != nullptr && Src->ObjName != nullptr &&
                              std::strcmp(Dest->ObjName, Src->ObjName) == 0;
        char *name = sameName || Src->ObjName == nullptr ? nullptr : VornStrdup(Src->ObjName);
        if (!sameName && Src->ObjName != nullptr && name == nullptr)
            return nullptr;
        CopyPlainValue(Dest, Src);
        if (!sameName) {
            VornFree(Dest->ObjName);
            Dest->ObjName = name;
        }
        return Dest;
    }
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
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPCopyObjectValue(VPObjectStruct *Dest, const VPObjectStruct *Src)
try {
    if (Dest == nullptr || Src == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return nullptr;
    }
    if (Dest == Src)
        return Dest;
    if (IsPlainValue(Src->ObjType) && IsValidObjType(Dest->ObjType)) {
        CopyPlainValue(Dest, Src);
        return Dest;
    }
    // The name is taken aside before the copy replaces it (Src may be
    // something Dest holds, so the copy cannot be made after Dest's name).
    char *name = Dest->ObjName;
    Dest->ObjName = nullptr;
    if (VPCopyObject(Dest, Src, TRUE) == nullptr) {
        Dest->ObjName = name;
        return nullptr;
    }
    VornFree(Dest->ObjName);
    Dest->ObjName = name;
    return Dest;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPCopyObjectList(const VPObjectStruct *ObjList, VornBType CopyAll)
try {
    return vorn::CopyChain(
        ObjList, [&](const VPObjectStruct *Obj) { return VPCopyObject(nullptr, Obj, CopyAll); },
        VPFreeObject);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
