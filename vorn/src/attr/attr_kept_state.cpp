// Kept states: records a caller keeps on an object between its calls, owned
// by a shared holder that every copy of the object's attribute list refers
// to. The holder counts its carriers; the last one to let go frees the record
// (unless it was ended and handed back first) and the holder itself.
#include <atomic>
#include <new>

#include "attr/attr_internal.h"
#include "vp.h"
#include "common/exception_guard.h"

struct VornKeptStateStruct {
    std::atomic<int> Carriers;
    void *State; // null once ended
    VornKeptStateFreeFuncType FreeState;
};

namespace vorn::attr {

Value KeptStateValue(VornKeptStateStruct *Kept)
{
    Value v;
    if (Kept != nullptr) {
        v.Type = VORN_ATTR_KEPT_STATE;
        v.U.Kept = Kept;
    }
    return v;
}

void KeptStateAddCarrier(VornKeptStateStruct *Kept)
{
    if (Kept != nullptr)
        Kept->Carriers.fetch_add(1, std::memory_order_relaxed);
}

void KeptStateDropCarrier(VornKeptStateStruct *Kept)
{
    if (Kept == nullptr || Kept->Carriers.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (Kept->State != nullptr)
        Kept->FreeState(Kept->State);
    delete Kept;
}

} // namespace vorn::attr

namespace {

using namespace vorn::attr;

VornKeptStateStruct *KeptOf(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    const VornAttribStruct *a = Obj != nullptr ? FindById(Obj->Attr, ID) : nullptr;
    return a != nullptr && a->Type == VORN_ATTR_KEPT_STATE ? a->U.Kept : nullptr;
}

} // namespace

extern "C" {

void AttrIDSetObjectKeptState(VPObjectStruct *Obj, VornAttrIDType ID, void *State,
                              VornKeptStateFreeFuncType FreeState)
try {
    if (Obj == nullptr || State == nullptr || FreeState == nullptr) {
        VornFatalErrorPrintf("AttrIDSetObjectKeptState: %s\n",
                             Obj == nullptr ? "no object" : "no state or no way to free it");
        return;
    }
    auto *kept = new (std::nothrow) VornKeptStateStruct{{1}, State, FreeState};
    if (kept == nullptr) {
        VornFatalErrorPrintf("AttrIDSetObjectKeptState: out of memory\n");
        FreeState(State);
        return;
    }
    // Store drops the carrier again (freeing the state) when it cannot keep it.
    StoreById(&Obj->Attr, ID, KeptStateValue(kept), "AttrIDSetObjectKeptState");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void *AttrIDGetObjectKeptState(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    const VornKeptStateStruct *kept = KeptOf(Obj, ID);
    return kept != nullptr ? kept->State : nullptr;
}

VornBType AttrIDObjectKeptStateEnded(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    const VornKeptStateStruct *kept = KeptOf(Obj, ID);
    return kept != nullptr && kept->State == nullptr ? TRUE : FALSE;
}

void AttrIDShareObjectKeptState(VPObjectStruct *Dst, const VPObjectStruct *Src, VornAttrIDType ID)
try {
    VornKeptStateStruct *kept = KeptOf(Src, ID);
    if (kept == nullptr || Dst == nullptr)
        return;
    KeptStateAddCarrier(kept);
    StoreById(&Dst->Attr, ID, KeptStateValue(kept), "AttrIDShareObjectKeptState");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void *AttrIDEndObjectKeptState(VPObjectStruct *Obj, VornAttrIDType ID)
{
    VornKeptStateStruct *kept = KeptOf(Obj, ID);
    if (kept == nullptr)
        return nullptr;
    void *state = kept->State;
    kept->State = nullptr;
    return state;
}

} // extern "C"
