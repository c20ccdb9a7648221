// Copying, merging and freeing whole attribute lists, and the copy filter.
//
// Copies leave out reference pointers (they point at things the copy must not
// be linked to, such as the scene object wrapping the original), owned blocks
// (the record does not know their size) and the ids in the copy filter. Kept
// states are shared: the copy becomes one more carrier of the same record.
#include "attr/attr_internal.h"
#include "attr_merge.h"
#include "common/record_pool.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace {

// Per thread, because callers set it around their own copies and restore it.
thread_local const VornAttrIDType *tCopyFilter = nullptr;

bool FilteredOut(VornAttrIDType ID)
{
    for (const VornAttrIDType *id = tCopyFilter; id != nullptr && *id != ATTRIB_ID_NONE; ++id)
        if (*id == ID)
            return true;
    return false;
}

} // namespace

namespace vorn::attr {

Value CopyValue(const VornAttribStruct *Src)
{
    Value v;
    if (Src == nullptr || Src->Type == VORN_ATTR_REFPTR || Src->Type == VORN_ATTR_PTR)
        return v;
    v.U = Src->U;
    if (Src->Type == VORN_ATTR_STR) {
        v.U.Str = VornStrdup(Src->U.Str != nullptr ? Src->U.Str : "");
        if (v.U.Str == nullptr)
            return Value{};
    } else if (Src->Type == VORN_ATTR_OBJ) {
        v.U.PObj = VPCopyObject(nullptr, Src->U.PObj, TRUE);
        if (v.U.PObj == nullptr)
            return Value{};
    } else if (Src->Type == VORN_ATTR_KEPT_STATE) {
        KeptStateAddCarrier(Src->U.Kept);
    }
    v.Type = Src->Type;
    return v;
}

} // namespace vorn::attr

extern "C" {

VornAttribStruct *AttrCopyOneAttribute(const VornAttribStruct *Src)
try {
    if (Src == nullptr || FilteredOut(Src->ID))
        return nullptr;
    vorn::attr::Value v = vorn::attr::CopyValue(Src);
    return v.Type != VORN_ATTR_NONE ? vorn::attr::NewRecord(Src->ID, Src->Name, v) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornAttribStruct *AttrCopyAttributes(const VornAttribStruct *Src)
try {
    VornAttribStruct *head = nullptr;
    VornAttribStruct **tail = &head;
    for (const VornAttribStruct *a = Src; a != nullptr; a = a->Pnext) {
        VornAttribStruct *copy = AttrCopyOneAttribute(a);
        if (copy != nullptr) {
            *tail = copy;
            tail = &copy->Pnext;
        }
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void AttrMergeAttributes(VornAttribStruct **Attrs, const VornAttribStruct *Src, int Replace)
try {
    if (Attrs == nullptr || Src == *Attrs)
        return;
    for (const VornAttribStruct *a = Src; a != nullptr; a = a->Pnext) {
        const bool named = a->ID == ATTRIB_NAME_BY_STRING;
        if (!named && !vorn::attr::IsUserId(a->ID))
            continue;
        const VornAttribStruct *have = named ? vorn::attr::FindByName(*Attrs, a->Name)
                                             : vorn::attr::FindById(*Attrs, a->ID);
        if ((have != nullptr && !Replace) || FilteredOut(a->ID))
            continue;
        // Store keeps an existing record's place and releases its old value.
        vorn::attr::Store(Attrs, a->ID, a->Name, vorn::attr::CopyValue(a), __func__);
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void AttrFreeOneAttributeRec(VornAttribStruct *Attr)
try {
    if (Attr == nullptr)
        return;
    vorn::attr::ReleaseValue(Attr->Type, Attr->U);
    VornFree(Attr->Name);
    vorn::pool::ReturnAttrCell(Attr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void AttrFreeAttributes(VornAttribStruct **Attrs)
try {
    if (Attrs == nullptr)
        return;
    VornAttribStruct *a = *Attrs;
    // Detach first: freeing an object value may come back to this list's owner.
    *Attrs = nullptr;
    while (a != nullptr) {
        VornAttribStruct *next = a->Pnext;
        AttrFreeOneAttributeRec(a);
        a = next;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

const VornAttrIDType *AttrIDCopyValidAttrIDList(const VornAttrIDType *Ids)
{
    const VornAttrIDType *previous = tCopyFilter;
    tCopyFilter = Ids;
    return previous;
}

} // extern "C"
