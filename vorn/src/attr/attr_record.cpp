// Finding, storing and unlinking attribute records; shared by the list, by-name
// and object forms.
#include <strings.h>

#include "attr/attr_internal.h"
#include "common/record_pool.h"
#include "vp.h"

namespace vorn::attr {

// The type tag and the union member must be set as a pair: ReleaseValue reads the tag alone to
// decide which member to free.
Value IntValue(int I)
{
    Value v;
    v.Type = VORN_ATTR_INT;
    v.U.I = I;
    return v;
}

Value RealValue(double R)
{
    Value v;
    v.Type = VORN_ATTR_REAL;
    v.U.R = R;
    return v;
}

// The coordinates are narrowed to float, so a value read back may differ from the double passed
// in.
Value UVValue(double U, double V)
{
    Value v;
    v.Type = VORN_ATTR_UV;
    v.U.UV[0] = float(U);
    v.U.UV[1] = float(V);
    return v;
}

// The type decides ownership. A VORN_ATTR_PTR block is later freed with VornFree and must come
// from the matching allocator; every other type is kept as a reference that stays with its owner.
Value PointerValue(VornAttribType Type, void *P)
{
    Value v;
    v.Type = Type;
    if (Type == VORN_ATTR_PTR)
        v.U.Ptr = P;
    else
        v.U.RefPtr = P;
    return v;
}

Value StrValue(const char *Str, const char *Caller)
{
    Value v;
    if (Str == nullptr) {
        VornFatalErrorPrintf("%s: null string value\n", Caller);
        return v;
    }
    v.U.Str = VornStrdup(Str);
    // The type is set only once the copy exists. After a null string or a failed copy it keeps its
    // default, and Store ignores a value typed VORN_ATTR_NONE.
    if (v.U.Str != nullptr)
        v.Type = VORN_ATTR_STR;
    return v;
}

// With Copy the caller keeps Obj and the value holds a duplicate. Without it the value takes Obj
// itself, and ReleaseValue will free it later, so the caller must give it up.
Value ObjValue(VPObjectStruct *Obj, bool Copy, const char *Caller)
{
    Value v;
    if (Obj == nullptr) {
        VornFatalErrorPrintf("%s: null object value\n", Caller);
        return v;
    }
    v.U.PObj = Copy ? VPCopyObject(nullptr, Obj, TRUE) : Obj;
    if (v.U.PObj != nullptr)
        v.Type = VORN_ATTR_OBJ;
    return v;
}

VornAttribStruct *FindById(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    if (!IsUserId(ID))
        return nullptr;
    // The first record with the id wins. The cast lets Store and Remove change the record found,
    // so a caller holding a const list must not write through the result.
    for (const VornAttribStruct *a = Attrs; a != nullptr; a = a->Pnext)
        if (a->ID == ID)
            return const_cast<VornAttribStruct *>(a);
    return nullptr;
}

VornAttribStruct *FindByName(const VornAttribStruct *Attrs, const char *Name)
{
    // An empty list holds nothing: no need to turn the name into an id.
    if (Name == nullptr || Attrs == nullptr)
        return nullptr;
    VornAttrIDType id = AttrIDGetAttribID(Name);
    // A name that maps to an id is matched by id alone, because Store leaves Name null in such
    // records. "WIDTH" becomes 285 and finds the record whatever spelling set it; other names are
    // compared as text, ignoring case.
    if (id != ATTRIB_NAME_BY_STRING)
        return FindById(Attrs, id);
    for (const VornAttribStruct *a = Attrs; a != nullptr; a = a->Pnext)
        if (a->ID == ATTRIB_NAME_BY_STRING && a->Name != nullptr && strcasecmp(a->Name, Name) == 0)
            return const_cast<VornAttribStruct *>(a);
    return nullptr;
}

// Frees what the value owns and clears the pointer, but leaves the type tag alone; Store
// overwrites both right after.
void ReleaseValue(VornAttribType Type, decltype(VornAttribStruct::U) &U)
{
    switch (Type) {
    case VORN_ATTR_STR:
        VornFree(U.Str);
        U.Str = nullptr;
        break;
    case VORN_ATTR_OBJ:
        VPFreeObject(U.PObj);
        U.PObj = nullptr;
        break;
    case VORN_ATTR_PTR:
        VornFree(U.Ptr);
        U.Ptr = nullptr;
        break;
    case VORN_ATTR_KEPT_STATE:
        KeptStateDropCarrier(U.Kept);
        U.Kept = nullptr;
        break;
    default: // numbers own nothing; reference pointers are never freed here
        break;
    }
}

namespace {

// True when the new value is the very block the record already owns, so
// releasing the old one would free the new one.
bool SameOwnedBlock(const VornAttribStruct &Old, const Value &V)
{
    // Strings need no case here because StrValue makes a fresh copy each time, so an old and a new
    // string are never the same block.
    if (Old.Type != V.Type)
        return false;
    if (V.Type == VORN_ATTR_OBJ)
        return Old.U.PObj == V.U.PObj;
    if (V.Type == VORN_ATTR_PTR)
        return Old.U.Ptr == V.U.Ptr;
    return false;
}

} // namespace

// Takes over V whatever the outcome: the record holds it on success, and it is released on
// failure. The caller must not release it again.
VornAttribStruct *NewRecord(VornAttrIDType ID, const char *Name, Value V)
{
    auto *rec = static_cast<VornAttribStruct *>(pool::TakeAttrCell());
    char *ownName = Name != nullptr ? VornStrdup(Name) : nullptr;
    // Either allocation can fail alone, so both the cell and the name copy are given back before
    // returning null.
    if (rec == nullptr || (Name != nullptr && ownName == nullptr)) {
        pool::ReturnAttrCell(rec);
        VornFree(ownName);
        ReleaseValue(V.Type, V.U);
        return nullptr;
    }
    rec->Pnext = nullptr;
    rec->ID = ID;
    rec->Type = V.Type;
    rec->Name = ownName;
    rec->U = V.U;
    return rec;
}

// Owns V from the moment of the call. Each rejected call releases it and each successful one moves
// it into a record, so callers never clean up after Store.
void Store(VornAttribStruct **Attrs, VornAttrIDType ID, const char *Name, Value V,
           const char *Caller)
{
    if (V.Type == VORN_ATTR_NONE)
        return;
    if (Attrs == nullptr) {
        VornFatalErrorPrintf("%s: no attribute list to set\n", Caller);
        ReleaseValue(V.Type, V.U);
        return;
    }
    VornAttribStruct *existing = nullptr;
    if (ID == ATTRIB_NAME_BY_STRING) {
        // An empty name is in no table entry and is no "_id<n>" form, so it arrives as a by-string
        // name and has to be refused here.
        if (Name == nullptr || Name[0] == '\0') {
            VornFatalErrorPrintf("%s: empty attribute name\n", Caller);
            ReleaseValue(V.Type, V.U);
            return;
        }
        existing = FindByName(*Attrs, Name);
    } else if (IsUserId(ID)) {
        existing = FindById(*Attrs, ID);
    } else {
        VornFatalErrorPrintf("%s: invalid attribute id %d\n", Caller, ID);
        ReleaseValue(V.Type, V.U);
        return;
    }

    if (existing != nullptr) {
        // Setting a pointer the record already holds must not free it first, or the record would
        // keep a dangling address. Replacing in place also keeps the record's position and its
        // first spelling of the name.
        if (!SameOwnedBlock(*existing, V))
            ReleaseValue(existing->Type, existing->U);
        existing->Type = V.Type;
        existing->U = V.U;
        return;
    }

    VornAttribStruct *rec = NewRecord(ID, ID == ATTRIB_NAME_BY_STRING ? Name : nullptr, V);
    if (rec == nullptr)
        return;

    // Appending keeps the order in which attributes were first set, which is
    // the order dialogs list them and files write them.
    VornAttribStruct **tail = Attrs;
    // Walking the links rather than the records makes an empty list no special case: tail then
    // still points at the caller's head pointer.
    while (*tail != nullptr)
        tail = &(*tail)->Pnext;
    *tail = rec;
}

void StoreById(VornAttribStruct **Attrs, VornAttrIDType ID, Value V, const char *Caller)
{
    if (!IsUserId(ID)) {
        VornFatalErrorPrintf("%s: invalid attribute id %d\n", Caller, ID);
        ReleaseValue(V.Type, V.U);
        return;
    }
    Store(Attrs, ID, nullptr, V, Caller);
}

void StoreByName(VornAttribStruct **Attrs, const char *Name, Value V, const char *Caller)
{
    if (Name == nullptr) {
        VornFatalErrorPrintf("%s: empty attribute name\n", Caller);
        ReleaseValue(V.Type, V.U);
        return;
    }
    // A name may resolve to a real id, so "_id285" and "width" set the same record.
    Store(Attrs, AttrIDGetAttribID(Name), Name, V, Caller);
}

void Remove(VornAttribStruct **Attrs, VornAttribStruct *Target)
{
    if (Attrs == nullptr || Target == nullptr)
        return;
    // The record is unlinked before it is freed, since its Pnext is needed to close the gap. A
    // Target that is not in this list is left untouched.
    for (VornAttribStruct **link = Attrs; *link != nullptr; link = &(*link)->Pnext) {
        if (*link == Target) {
            *link = Target->Pnext;
            AttrFreeOneAttributeRec(Target);
            return;
        }
    }
}

} // namespace vorn::attr
