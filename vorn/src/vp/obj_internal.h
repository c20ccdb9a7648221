// Helpers shared by the object files of this folder (not part of the C API).
#ifndef VORN_VP_OBJ_INTERNAL_H
#define VORN_VP_OBJ_INTERNAL_H

#include "vp.h"

namespace vorn::vp {

// Lists can only nest this deep in a copy or a search; deeper means a list that
// contains itself (possible only by writing PObjList directly).
constexpr int kMaxListDepth = 10000;

inline bool IsValidObjType(int ObjType)
{
    return ObjType >= VP_OBJ_UNDEF && ObjType < VP_OBJ_TYPE_COUNT;
}

// Instances may refer to instances (or to lists holding them) this deep; deeper
// means an instance that refers to itself.
constexpr int kMaxInstanceDepth = 100;

// Frees what the object holds (not its name, attributes or record) and zeroes U.
void FreePayload(VPObjectStruct *Obj);

// A deep copy of Src at nesting level Depth; null (reported) on failure.
VPObjectStruct *CopyObjectAtDepth(const VPObjectStruct *Src, bool CopyAll, int Depth);

// True when Obj is a list object; otherwise reports through VPFatalError.
bool RequireList(const VPObjectStruct *Obj);

// Makes room for at least Entries array entries (the closing null included).
bool ListReserve(VPObjectStruct *List, int Entries);

// Elements before the first null entry.
int ListLength(const VPObjectStruct *List);

// A new empty list object (no name).
VPObjectStruct *NewEmptyList();

} // namespace vorn::vp

#endif
