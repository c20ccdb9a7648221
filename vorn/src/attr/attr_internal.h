// Record-level helpers shared by the attribute files (not exported).
#ifndef VORN_ATTR_INTERNAL_H
#define VORN_ATTR_INTERNAL_H

#include "attr.h"

namespace vorn::attr {

// Ids below this one have a kernel meaning (none, by-name) or none at all.
constexpr VornAttrIDType kFirstUserId = 3;

inline bool IsUserId(VornAttrIDType ID) { return ID >= kFirstUserId; }

// A value about to be stored; Type VORN_ATTR_NONE means "nothing".
struct Value {
    VornAttribType Type = VORN_ATTR_NONE;
    decltype(VornAttribStruct::U) U{};
};

Value IntValue(int I);
Value RealValue(double R);
Value UVValue(double U, double V);
Value PointerValue(VornAttribType Type, void *P); // VORN_ATTR_PTR or VORN_ATTR_REFPTR
// The kept-state holder as a value: the caller hands one carrier of it over.
Value KeptStateValue(VornKeptStateStruct *Kept);
void KeptStateAddCarrier(VornKeptStateStruct *Kept);
// Drops one carrier; the last one frees the state (unless ended) and the holder.
void KeptStateDropCarrier(VornKeptStateStruct *Kept);
// A VornStrdup copy of Str; an empty Value when Str is null (reported).
Value StrValue(const char *Str, const char *Caller);
// Obj itself, or a copy of it with Copy; an empty Value when Obj is null
// (reported) or the copy fails.
Value ObjValue(struct VPObjectStruct *Obj, bool Copy, const char *Caller);

// The record of id ID, or null. Ids below kFirstUserId never match.
VornAttribStruct *FindById(const VornAttribStruct *Attrs, VornAttrIDType ID);
// The record a name addresses: by its table id when it has one, else by the
// name itself (case-insensitive).
VornAttribStruct *FindByName(const VornAttribStruct *Attrs, const char *Name);

// A fresh unlinked record of V with its own copy of Name (when not null); on
// failure V is released and the result is null.
VornAttribStruct *NewRecord(VornAttrIDType ID, const char *Name, Value V);

// Stores V under ID (a user id) or, when ID is ATTRIB_NAME_BY_STRING, under
// Name. An existing record keeps its place and gets V (its old value is
// released); otherwise a record is appended. On failure V is released and the
// list is unchanged; an empty V changes nothing. Caller names the public
// function in reports.
void Store(VornAttribStruct **Attrs, VornAttrIDType ID, const char *Name, Value V,
           const char *Caller);
// Stores V under a user id; any other id is reported and V released.
void StoreById(VornAttribStruct **Attrs, VornAttrIDType ID, Value V, const char *Caller);
// Stores V under whatever Name addresses (its table id or the name).
void StoreByName(VornAttribStruct **Attrs, const char *Name, Value V, const char *Caller);

// Releases what a value owns (string, object, block, one carrier of a kept
// state); reference pointers are left alone.
void ReleaseValue(VornAttribType Type, decltype(VornAttribStruct::U) &U);

// Unlinks and frees the record Target from *Attrs; nothing when it is null.
void Remove(VornAttribStruct **Attrs, VornAttribStruct *Target);

// A deep copy of Src's value (for a kept state: one more carrier of it),
// ignoring the copy filter; an empty Value for kinds that are never copied
// (reference pointers, blocks of unknown size) or when the copy fails.
Value CopyValue(const VornAttribStruct *Src);

} // namespace vorn::attr

#endif
