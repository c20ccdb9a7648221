// Object records: allocation, freeing (with reference counts), names, and
// changing an object's kind in place.
#include "obj_internal.h"
#include "obj_kinds.h"

#include <cstring>

#include "common/asan_build.h"
#include "common/record_chain.h"
#include "common/exception_guard.h"

namespace vorn::vp {

namespace {

constexpr int kInitialListEntries = 4;

#if defined(VORN_ASAN_BUILD)
constexpr int kSpareRecords = 0; // every record its own allocation, for the checks
#else
constexpr int kSpareRecords = 64;
#endif

// Freed object records kept per thread for the next ones: a script makes and
// frees one for nearly every value it computes. They are plain VornMalloc
// blocks, so whichever thread or path frees one later does no harm. Closed
// (Count -1) once the thread's copy is gone.
struct SpareRecords {
    void *Blocks[kSpareRecords > 0 ? kSpareRecords : 1];
    int Count = 0;
    ~SpareRecords()
    {
        for (int i = 0; i < Count; ++i)
            VornFree(Blocks[i]);
        Count = -1;
    }
};
// Static TLS: the kernel is loaded with the program, and the general model's
// lookup on every access would cost more than the cache saves.
thread_local SpareRecords Spare __attribute__((tls_model("initial-exec")));

void *TakeRecord()
{
    if (Spare.Count > 0)
        return Spare.Blocks[--Spare.Count];
    return VornMalloc(sizeof(VPObjectStruct));
}

void GiveRecord(void *Block)
{
    if (Spare.Count >= 0 && Spare.Count < kSpareRecords) {
        Spare.Blocks[Spare.Count++] = Block;
        return;
    }
    VornFree(Block);
}

} // namespace

void FreePayload(VPObjectStruct *Obj)
{
    if (IsValidObjType(Obj->ObjType))
        OpsOf(Obj->ObjType).Free(Obj);
    std::memset(&Obj->U, 0, sizeof(Obj->U));
    Obj->BBoxValid = FALSE;
}

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

VPObjectStruct *VPAllocObject(const char *Name, VPObjStructType ObjType, VPObjectStruct *Pnext)
try {
    if (!IsValidObjType(ObjType)) {
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return nullptr;
    }
    auto *obj = static_cast<VPObjectStruct *>(TakeRecord());
    if (obj == nullptr)
        return nullptr;
    // Reals take the first words of the value: for them only the header and
    // those words are cleared (a block fill of the whole record costs more
    // than the rest of making a number the interpreter needs per operation).
    const bool reals = ObjType == VP_OBJ_NUMERIC || ObjType == VP_OBJ_POINT ||
                       ObjType == VP_OBJ_VECTOR || ObjType == VP_OBJ_PLANE;
    obj->Attr = nullptr;
    obj->ObjName = nullptr;
    obj->Count = 0;
    obj->Tags = 0;
    obj->BBoxValid = FALSE;
    for (double(&corner)[3] : obj->BBox)
        corner[0] = corner[1] = corner[2] = 0.0;
    if (reals)
        std::memset(&obj->U, 0, sizeof(obj->U.Plane));
    else
        std::memset(&obj->U, 0, sizeof(obj->U));
    obj->ObjType = ObjType;
    obj->Pnext = Pnext;
    if (Name != nullptr && (obj->ObjName = VornStrdup(Name)) == nullptr) {
        GiveRecord(obj);
        return nullptr;
    }
    if (ObjType == VP_OBJ_LIST_OBJ && !ListReserve(obj, kInitialListEntries)) {
        VPFreeObject(obj);
        return nullptr;
    }
    return obj;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VPFreeObject(VPObjectStruct *Obj)
try {
    if (Obj == nullptr)
        return;
    if (Obj->Count > 0) {
        --Obj->Count; // another holder still refers to it
        return;
    }
    // The payload only: the record is cleared when it is handed out again.
    if (IsValidObjType(Obj->ObjType))
        OpsOf(Obj->ObjType).Free(Obj);
    if (Obj->Attr != nullptr)
        AttrFreeAttributes(&Obj->Attr);
    VornFree(Obj->ObjName);
    GiveRecord(Obj);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPFreeObjectList(VPObjectStruct *ObjList)
{
    vorn::FreeChain(ObjList, VPFreeObject);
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
