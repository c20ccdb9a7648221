// Attribute lists addressed by name. A name with a table id is the same
// attribute as that id; any other name is stored under ATTRIB_NAME_BY_STRING
// with its own copy of the name.
#include "attr/attr_internal.h"
#include "common/exception_guard.h"

using namespace vorn::attr;

namespace {

// A record of another type counts as missing, which keeps the getters below from reading the wrong
// member of the union. Nothing is converted: an int attribute read as a real is reported missing.
const VornAttribStruct *FindOfType(const VornAttribStruct *Attrs, const char *Name,
                                   VornAttribType Type)
{
    const VornAttribStruct *a = FindByName(Attrs, Name);
    return a != nullptr && a->Type == Type ? a : nullptr;
}

} // namespace

extern "C" {

// Gives the record whatever its type, so the caller must check Type before reading U. The record
// stays in the list.
VornAttribStruct *AttrFindAttribute(const VornAttribStruct *Attrs, const char *Name)
{
    return FindByName(Attrs, Name);
}

// The setters share one path: build a value, then let StoreByName take it over, replacing the old
// value in place or appending a record. Exceptions stop here, because this is a C interface and
// must not let them through.
void AttrSetIntAttrib(VornAttribStruct **Attrs, const char *Name, int Value)
try {
    StoreByName(Attrs, Name, IntValue(Value), "AttrSetIntAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

int AttrGetIntAttrib(const VornAttribStruct *Attrs, const char *Name)
{
    const VornAttribStruct *a = FindOfType(Attrs, Name, VORN_ATTR_INT);
    // The missing marker is an ordinary int, so an attribute that was set to that very number
    // cannot be told from an absent one.
    return a != nullptr ? a->U.I : VORN_ATTR_MISSING_INT;
}

void AttrSetRealAttrib(VornAttribStruct **Attrs, const char *Name, double Value)
try {
    StoreByName(Attrs, Name, RealValue(Value), "AttrSetRealAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

double AttrGetRealAttrib(const VornAttribStruct *Attrs, const char *Name)
{
    const VornAttribStruct *a = FindOfType(Attrs, Name, VORN_ATTR_REAL);
    return a != nullptr ? a->U.R : VORN_ATTR_MISSING_REAL;
}

void AttrSetUVAttrib(VornAttribStruct **Attrs, const char *Name, double U, double V)
try {
    StoreByName(Attrs, Name, UVValue(U, V), "AttrSetUVAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Points at the two floats inside the record, so writing through it changes the attribute. The
// pointer lasts only as long as the record does.
float *AttrGetUVAttrib(const VornAttribStruct *Attrs, const char *Name)
{
    const VornAttribStruct *a = FindOfType(Attrs, Name, VORN_ATTR_UV);
    return a != nullptr ? const_cast<float *>(a->U.UV) : nullptr;
}

// The list keeps its own copy, so the caller still owns Value. A null Value is reported and leaves
// an existing attribute as it was.
void AttrSetStrAttrib(VornAttribStruct **Attrs, const char *Name, const char *Value)
try {
    StoreByName(Attrs, Name, StrValue(Value, "AttrSetStrAttrib"), "AttrSetStrAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// The string belongs to the record: callers must not free it, nor keep it past the next change to
// this attribute.
const char *AttrGetStrAttrib(const VornAttribStruct *Attrs, const char *Name)
{
    const VornAttribStruct *a = FindOfType(Attrs, Name, VORN_ATTR_STR);
    return a != nullptr ? a->U.Str : nullptr;
}

// Without CopyObj the list becomes the owner of Obj, and Obj is released even when storing fails,
// so the caller must not free it afterwards. With CopyObj the caller keeps Obj.
void AttrSetObjAttrib(VornAttribStruct **Attrs, const char *Name, VPObjectStruct *Obj,
                      VornBType CopyObj)
try {
    StoreByName(Attrs, Name, ObjValue(Obj, CopyObj != FALSE, "AttrSetObjAttrib"),
                "AttrSetObjAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VPObjectStruct *AttrGetObjAttrib(const VornAttribStruct *Attrs, const char *Name)
{
    const VornAttribStruct *a = FindOfType(Attrs, Name, VORN_ATTR_OBJ);
    return a != nullptr ? a->U.PObj : nullptr;
}

// Only the address is kept and it is never freed with the record, so the caller must keep the
// target alive while the attribute can be read.
void AttrSetRefPtrAttrib(VornAttribStruct **Attrs, const char *Name, void *Ptr)
try {
    StoreByName(Attrs, Name, PointerValue(VORN_ATTR_REFPTR, Ptr), "AttrSetRefPtrAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void *AttrGetRefPtrAttrib(const VornAttribStruct *Attrs, const char *Name)
{
    const VornAttribStruct *a = FindOfType(Attrs, Name, VORN_ATTR_REFPTR);
    return a != nullptr ? a->U.RefPtr : nullptr;
}

void AttrFreeOneAttribute(VornAttribStruct **Attrs, const char *Name)
try {
    // The list head is dereferenced for the lookup, hence the check. A name that is not found
    // gives a null target, which Remove ignores.
    if (Attrs != nullptr)
        Remove(Attrs, FindByName(*Attrs, Name));
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
