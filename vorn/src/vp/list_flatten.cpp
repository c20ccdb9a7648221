// Flattening list hierarchies: the leaves of a tree as a chain, and the leaves
// of a list merged into one object when they are of one kind.
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

constexpr int kMaxDepth = 1000; // deeper lists are taken as holding themselves

// Appends the leaves of Obj (which it takes over) at *Tail.
void CollectLeaves(VPObjectStruct *Obj, VPObjectStruct **&Tail, int Depth)
{
    if (Obj->ObjType != VP_OBJ_LIST_OBJ) {
        Obj->Pnext = nullptr;
        *Tail = Obj;
        Tail = &Obj->Pnext;
        return;
    }
    VPObjectStruct *members = Depth < kMaxDepth ? VPListObjToLinkedList2(Obj) : nullptr;
    VPFreeObject(Obj);
    while (members != nullptr) {
        VPObjectStruct *next = members->Pnext;
        CollectLeaves(members, Tail, Depth + 1);
        members = next;
    }
}

template <typename Record> void Join(Record *&Head, Record *&Chain)
{
    Record **tail = &Head;
    while (*tail != nullptr)
        tail = &(*tail)->Pnext;
    *tail = Chain;
    Chain = nullptr;
}

bool Joinable(VPObjStructType Type)
{
    switch (Type) {
    case VP_OBJ_POLY: case VP_OBJ_CURVE: case VP_OBJ_SURFACE: case VP_OBJ_TRIMSRF:
    case VP_OBJ_TRIVAR: case VP_OBJ_TRISRF: case VP_OBJ_MODEL: case VP_OBJ_MULTIVAR:
    case VP_OBJ_VMODEL:
        return true;
    default:
        return false;
    }
}

// Moves Leaf's geometry chain onto the end of Merged's (same kind).
bool JoinGeometry(VPObjectStruct *Merged, VPObjectStruct *Leaf)
{
    switch (Merged->ObjType) {
    case VP_OBJ_POLY:
        if ((Merged->Tags & VP_POLY_TAG_MASK) != (Leaf->Tags & VP_POLY_TAG_MASK))
            return false;
        Join(Merged->U.Pl, Leaf->U.Pl);
        return true;
    case VP_OBJ_CURVE: Join(Merged->U.Crvs, Leaf->U.Crvs); return true;
    case VP_OBJ_SURFACE: Join(Merged->U.Srfs, Leaf->U.Srfs); return true;
    case VP_OBJ_TRIMSRF: Join(Merged->U.TrimSrfs, Leaf->U.TrimSrfs); return true;
    case VP_OBJ_TRIVAR: Join(Merged->U.Trivars, Leaf->U.Trivars); return true;
    case VP_OBJ_TRISRF: Join(Merged->U.TriSrfs, Leaf->U.TriSrfs); return true;
    case VP_OBJ_MODEL: Join(Merged->U.Mdls, Leaf->U.Mdls); return true;
    case VP_OBJ_MULTIVAR: Join(Merged->U.MultiVars, Leaf->U.MultiVars); return true;
    case VP_OBJ_VMODEL: Join(Merged->U.VMdls, Leaf->U.VMdls); return true;
    default: return false;
    }
}

} // namespace

extern "C" {

VPObjectStruct *VPFlattenTree(VPObjectStruct *Obj)
try {
    if (Obj == nullptr)
        return nullptr;
    VPObjectStruct *head = nullptr, **tail = &head;
    CollectLeaves(Obj, tail, 0);
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPFlattenForrest2(const VPObjectStruct *ListObj, VornBType KeepNames)
try {
    if (ListObj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return nullptr;
    }
    VPObjectStruct *leaves = VPFlattenTree(VPCopyObject(nullptr, ListObj, TRUE));
    if (leaves == nullptr)
        return VPGenLISTObject(nullptr);
    // One object when every leaf's geometry joins the first's; else the leaves
    // as a flat list.
    bool oneKind = true;
    for (VPObjectStruct *leaf = leaves->Pnext; leaf != nullptr && oneKind; leaf = leaf->Pnext)
        oneKind = leaf->ObjType == leaves->ObjType &&
                  (leaf->ObjType != VP_OBJ_POLY ||
                   (leaf->Tags & VP_POLY_TAG_MASK) == (leaves->Tags & VP_POLY_TAG_MASK));
    oneKind = oneKind && Joinable(leaves->ObjType);
    if (!oneKind) {
        VPObjectStruct *list = VPObjLnkListToListObject(leaves);
        if (!KeepNames)
            for (int i = 0; VPObjectStruct *m = VPListObjectGet(list, i); ++i)
                VPSetObjectName(m, nullptr);
        return list;
    }
    VPObjectStruct *merged = leaves;
    VPObjectStruct *rest = merged->Pnext;
    merged->Pnext = nullptr;
    while (rest != nullptr) {
        VPObjectStruct *next = rest->Pnext;
        JoinGeometry(merged, rest);
        VPFreeObject(rest);
        rest = next;
    }
    if (!KeepNames)
        VPSetObjectName(merged, nullptr);
    return merged;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
