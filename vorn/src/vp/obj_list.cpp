// List objects: an array of element pointers closed by a null entry, grown by
// doubling. The list owns every element stored in its array; walks (length,
// find, copies, traversals) stop at the first null entry.
#include "obj_internal.h"
#include "common/exception_guard.h"

#include <algorithm>
#include <cstring>

namespace vorn::vp {

namespace {

// Where the last append of this thread ended, so that appending in a loop does
// not rescan the array. Used only when the entries around it still show an end
// there (the element before it set, the entry itself null).
struct AppendHint {
    const VPObjectStruct *List = nullptr;
    VPObjectStruct *const *Array = nullptr;
    int End = 0;
};
thread_local AppendHint LastAppend;

int EndForAppend(const VPObjectStruct *List)
{
    const VPListObjectStruct &lst = List->U.Lst;
    const AppendHint &h = LastAppend;
    if (h.List == List && h.Array == lst.PObjList && h.End > 0 && h.End < lst.ListMaxLen &&
        lst.PObjList[h.End - 1] != nullptr && lst.PObjList[h.End] == nullptr)
        return h.End;
    return ListLength(List);
}

int LastUsedIndex(const VPObjectStruct *List)
{
    for (int i = List->U.Lst.ListMaxLen - 1; i >= 0; --i)
        if (List->U.Lst.PObjList[i] != nullptr)
            return i;
    return -1;
}

// True when Target is Container or sits anywhere in Container's list hierarchy.
bool HierarchyHolds(const VPObjectStruct *Container, const VPObjectStruct *Target, int Depth)
{
    if (Container == Target)
        return true;
    if (Container == nullptr || Container->ObjType != VP_OBJ_LIST_OBJ ||
        Container->U.Lst.PObjList == nullptr)
        return false;
    if (Depth >= kMaxListDepth)
        return true; // too deep to tell: refuse rather than risk a cycle
    for (int i = 0; i < Container->U.Lst.ListMaxLen; ++i)
        if (HierarchyHolds(Container->U.Lst.PObjList[i], Target, Depth + 1))
            return true;
    return false;
}

// Inserting Obj into List must not make List part of its own hierarchy.
bool AcceptsElement(const VPObjectStruct *List, const VPObjectStruct *Obj, const char *Func)
{
    if (!HierarchyHolds(Obj, List, 0))
        return true;
    VornFatalErrorPrintf("%s: a list cannot be inserted into itself\n", Func);
    return false;
}

} // namespace

bool RequireList(const VPObjectStruct *Obj)
{
    if (Obj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return false;
    }
    if (Obj->ObjType != VP_OBJ_LIST_OBJ) {
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return false;
    }
    return true;
}

bool ListReserve(VPObjectStruct *List, int Entries)
{
    VPListObjectStruct &lst = List->U.Lst;
    if (lst.PObjList != nullptr && Entries <= lst.ListMaxLen)
        return true;
    int oldSize = lst.PObjList != nullptr ? lst.ListMaxLen : 0;
    int newSize = std::max({Entries, oldSize * 2, 1});
    size_t bytes = sizeof(VPObjectStruct *) * static_cast<size_t>(newSize);
    auto **grown = static_cast<VPObjectStruct **>(
        VornRealloc(lst.PObjList, sizeof(VPObjectStruct *) * static_cast<size_t>(oldSize), bytes));
    if (grown == nullptr)
        return false;
    std::fill(grown + oldSize, grown + newSize, nullptr);
    lst.PObjList = grown;
    lst.ListMaxLen = newSize;
    return true;
}

int ListLength(const VPObjectStruct *List)
{
    const VPListObjectStruct &lst = List->U.Lst;
    if (lst.PObjList == nullptr)
        return 0;
    int n = 0;
    while (n < lst.ListMaxLen && lst.PObjList[n] != nullptr)
        ++n;
    return n;
}

VPObjectStruct *NewEmptyList()
{
    return VPAllocObject(nullptr, VP_OBJ_LIST_OBJ, nullptr);
}

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

// Reads entry Index of the array: null before 0, past the array and at the
// closing null. (An entry stored past a gap by VPListObjectInsert is readable
// by its index although walks stop at the gap.)
VPObjectStruct *VPListObjectGet(const VPObjectStruct *ListObj, int Index)
{
    if (!RequireList(ListObj))
        return nullptr;
    const VPListObjectStruct &lst = ListObj->U.Lst;
    if (Index < 0 || lst.PObjList == nullptr || Index >= lst.ListMaxLen)
        return nullptr;
    return lst.PObjList[Index];
}

// Sets entry Index, growing the array; the replaced element is not freed. Past
// the end the entries in between stay null, so the list still ends at the first
// null until they are set. A null Obj ends the list at Index: the elements after
// it are dropped from the list without being freed (the caller owns them).
void VPListObjectInsert(VPObjectStruct *ListObj, int Index, VPObjectStruct *Obj)
{
    if (!RequireList(ListObj))
        return;
    if (Index < 0) {
        VPFatalError(VP_ERR_LIST_INDEX);
        return;
    }
    VPListObjectStruct &lst = ListObj->U.Lst;
    if (Obj == nullptr) {
        if (lst.PObjList != nullptr && Index < lst.ListMaxLen)
            std::fill(lst.PObjList + Index, lst.PObjList + lst.ListMaxLen, nullptr);
        return;
    }
    if (!AcceptsElement(ListObj, Obj, "VPListObjectInsert") || !ListReserve(ListObj, Index + 2))
        return;
    lst.PObjList[Index] = Obj;
}

// Inserts before element Index (clamped to 0 .. length), shifting the rest up.
// A null Obj inserts nothing.
void VPListObjectInsert2(VPObjectStruct *ListObj, int Index, VPObjectStruct *Obj)
{
    if (!RequireList(ListObj) || Obj == nullptr)
        return;
    if (!AcceptsElement(ListObj, Obj, "VPListObjectInsert2"))
        return;
    int length = ListLength(ListObj);
    Index = std::clamp(Index, 0, length);
    int last = ListObj->U.Lst.PObjList != nullptr ? LastUsedIndex(ListObj) : -1;
    if (!ListReserve(ListObj, std::max(last, Index) + 3))
        return;
    VPObjectStruct **entries = ListObj->U.Lst.PObjList;
    if (last >= Index)
        std::memmove(entries + Index + 1, entries + Index,
                     sizeof(VPObjectStruct *) * static_cast<size_t>(last - Index + 1));
    entries[Index] = Obj;
}

void VPListObjectAppend(VPObjectStruct *ListObj, VPObjectStruct *Obj)
{
    if (!RequireList(ListObj) || Obj == nullptr)
        return;
    if (!AcceptsElement(ListObj, Obj, "VPListObjectAppend"))
        return;
    int end = ListObj->U.Lst.PObjList != nullptr ? EndForAppend(ListObj) : 0;
    if (!ListReserve(ListObj, end + 2))
        return;
    ListObj->U.Lst.PObjList[end] = Obj;
    LastAppend = {ListObj, ListObj->U.Lst.PObjList, end + 1};
}

void VPListObjectDelete(VPObjectStruct *ListObj, int Index, VornBType FreeObj)
try {
    if (!RequireList(ListObj))
        return;
    if (Index < 0 || Index >= ListLength(ListObj)) {
        VPFatalError(VP_ERR_LIST_INDEX);
        return;
    }
    VPObjectStruct **entries = ListObj->U.Lst.PObjList;
    VPObjectStruct *removed = entries[Index];
    int last = LastUsedIndex(ListObj);
    std::memmove(entries + Index, entries + Index + 1,
                 sizeof(VPObjectStruct *) * static_cast<size_t>(last - Index));
    entries[last] = nullptr;
    if (FreeObj)
        VPFreeObject(removed);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VornBType VPListObjectDelete2(VPObjectStruct *ListObj, VPObjectStruct *Obj, VornBType FreeObj)
try {
    int index = VPListObjectFind(ListObj, Obj);
    if (index < 0)
        return FALSE;
    VPListObjectDelete(ListObj, index, FreeObj);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int VPListObjectLength(const VPObjectStruct *ListObj)
{
    return RequireList(ListObj) ? ListLength(ListObj) : 0;
}

int VPListObjectFind(const VPObjectStruct *ListObj, const VPObjectStruct *Obj)
{
    if (!RequireList(ListObj) || Obj == nullptr)
        return -1;
    int length = ListLength(ListObj);
    for (int i = 0; i < length; ++i)
        if (ListObj->U.Lst.PObjList[i] == Obj)
            return i;
    return -1;
}

} // extern "C"
