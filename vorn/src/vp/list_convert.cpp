// Conversions between list objects and chains linked through Pnext: chains of
// objects, and chains of geometry records wrapped one record per object.
#include "chain_build.h"
#include "obj_internal.h"
#include "obj_kinds.h"
#include "common/exception_guard.h"

namespace vorn::vp {

namespace {

// Moves the objects of Chain into the (empty) array of List, unlinking them.
bool AdoptChain(VPObjectStruct *List, VPObjectStruct *Chain)
{
    int count = 0;
    for (const VPObjectStruct *o = Chain; o != nullptr; o = o->Pnext)
        ++count;
    if (!ListReserve(List, count + 1))
        return false;
    for (int i = 0; Chain != nullptr; ++i) {
        VPObjectStruct *next = Chain->Pnext;
        Chain->Pnext = nullptr;
        List->U.Lst.PObjList[i] = Chain;
        Chain = next;
    }
    return true;
}

// Wraps each record of a chain in an object of its own; Wrap takes ownership of
// the (unlinked) record. A failed wrap frees that record, the rest of the chain
// still becomes elements.
template <typename T, typename WrapFn>
VPObjectStruct *WrapEach(T *Chain, WrapFn &&Wrap, void (*FreeRecord)(T *))
{
    VPObjectStruct *list = NewEmptyList();
    if (list == nullptr)
        return nullptr;
    while (Chain != nullptr) {
        T *next = Chain->Pnext;
        Chain->Pnext = nullptr;
        VPObjectStruct *obj = Wrap(Chain);
        if (obj == nullptr)
            FreeRecord(Chain);
        else
            VPListObjectAppend(list, obj);
        Chain = next;
    }
    return list;
}

VPObjectStruct *WrapCtlPt(CagdCtlPtStruct *Rec)
{
    VPObjectStruct *obj = VPAllocObject(nullptr, VP_OBJ_CTLPT, nullptr);
    if (obj == nullptr)
        return nullptr;
    obj->U.CtlPt = *Rec; // the attributes move with the coordinates
    Rec->Attr = nullptr;
    CagdCtlPtFree(Rec);
    return obj;
}

VPObjectStruct *WrapPt(CagdPtStruct *Rec)
{
    VPObjectStruct *obj = VPAllocObject(nullptr, VP_OBJ_POINT, nullptr);
    if (obj == nullptr)
        return nullptr;
    for (int i = 0; i < 3; ++i)
        obj->U.Pt[i] = Rec->Pt[i];
    obj->Attr = Rec->Attr;
    Rec->Attr = nullptr;
    CagdPtFree(Rec);
    return obj;
}

// The freeform kinds: each record as an object of kind K. A record is freed
// alone once unlinked, so the chain free serves.
template <typename K>
VPObjectStruct *WrapRecords(void *LnkList)
{
    return WrapEach(
        static_cast<typename K::Record *>(LnkList),
        [](typename K::Record *Rec) { return K::Wrap(nullptr, Rec, nullptr); }, K::FreeList);
}

} // namespace

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

VPObjectStruct *VPAppendListObjects(const VPObjectStruct *ListObj1,
                                    const VPObjectStruct *ListObj2)
try {
    if (!RequireList(ListObj1) || !RequireList(ListObj2))
        return nullptr;
    VPObjectStruct *result = NewEmptyList();
    if (result == nullptr)
        return nullptr;
    int length1 = ListLength(ListObj1), length2 = ListLength(ListObj2);
    if (!ListReserve(result, length1 + length2 + 1)) {
        VPFreeObject(result);
        return nullptr;
    }
    for (int i = 0; i < length1 + length2; ++i) {
        const VPObjectStruct *src =
            i < length1 ? ListObj1->U.Lst.PObjList[i] : ListObj2->U.Lst.PObjList[i - length1];
        VPObjectStruct *copy = VPCopyObject(nullptr, src, TRUE);
        if (copy == nullptr) {
            VPFreeObject(result);
            return nullptr;
        }
        result->U.Lst.PObjList[i] = copy;
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPObjLnkListToListObject(VPObjectStruct *ObjList)
try {
    VPObjectStruct *list = NewEmptyList();
    if (list == nullptr)
        return nullptr;
    if (!AdoptChain(list, ObjList)) {
        VPFreeObject(list);
        return nullptr;
    }
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPListObjToLinkedList(const VPObjectStruct *ListObj)
try {
    if (!RequireList(ListObj))
        return nullptr;
    ChainBuilder<VPObjectStruct> chain;
    int length = ListLength(ListObj);
    for (int i = 0; i < length; ++i) {
        VPObjectStruct *copy = VPCopyObject(nullptr, ListObj->U.Lst.PObjList[i], TRUE);
        if (copy == nullptr) {
            VPFreeObjectList(chain.Head);
            return nullptr;
        }
        chain.Append(copy);
    }
    return chain.Head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Elements after a gap (see VPListObjectInsert) are chained too, so the list is
// left truly empty.
VPObjectStruct *VPListObjToLinkedList2(VPObjectStruct *ListObj)
{
    if (!RequireList(ListObj) || ListObj->U.Lst.PObjList == nullptr)
        return nullptr;
    ChainBuilder<VPObjectStruct> chain;
    VPObjectStruct **entries = ListObj->U.Lst.PObjList;
    for (int i = 0; i < ListObj->U.Lst.ListMaxLen; ++i) {
        VPObjectStruct *element = entries[i];
        if (element == nullptr)
            continue;
        entries[i] = nullptr;
        element->Pnext = nullptr;
        chain.Append(element);
    }
    return chain.Head;
}

// Polygons become polygon objects, control points control-point objects and
// CagdPtStruct records point objects; every freeform record kind becomes an
// object of its kind. The chain is consumed.
VPObjectStruct *VPLnkListToListObject(void *LnkList, VPObjStructType ObjType)
try {
    switch (ObjType) {
    case VP_OBJ_POLY:
        return WrapEach(static_cast<VPPolygonStruct *>(LnkList), VPGenPOLYObject, VPFreePolygon);
    case VP_OBJ_POINT:
        return WrapEach(static_cast<CagdPtStruct *>(LnkList), WrapPt, CagdPtFree);
    case VP_OBJ_CTLPT:
        return WrapEach(static_cast<CagdCtlPtStruct *>(LnkList), WrapCtlPt, CagdCtlPtFree);
    case VP_OBJ_CURVE:
        return WrapRecords<CurveKind>(LnkList);
    case VP_OBJ_SURFACE:
        return WrapRecords<SurfaceKind>(LnkList);
    case VP_OBJ_TRIMSRF:
        return WrapRecords<TrimSrfKind>(LnkList);
    case VP_OBJ_TRIVAR:
        return WrapRecords<TrivarKind>(LnkList);
    case VP_OBJ_TRISRF:
        return WrapRecords<TriSrfKind>(LnkList);
    case VP_OBJ_MODEL:
        return WrapRecords<ModelKind>(LnkList);
    case VP_OBJ_MULTIVAR:
        return WrapRecords<MultiVarKind>(LnkList);
    case VP_OBJ_VMODEL:
        return WrapRecords<VModelKind>(LnkList);
    case VP_OBJ_VXL_VMODEL:
        return WrapRecords<VoxelVModelKind>(LnkList);
    default:
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return nullptr;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
