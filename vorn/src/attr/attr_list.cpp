// Attribute lists addressed by id: the lists hung on polygons, vertices,
// geometry records and objects.
#include "attr/attr_internal.h"
#include "common/exception_guard.h"

using namespace vorn::attr;

namespace {

// Both a wrong type and an id below kFirstUserId end as null here: id 2 never matches, while 3 is
// the first that can.
const VornAttribStruct *FindOfType(const VornAttribStruct *Attrs, VornAttrIDType ID,
                                   VornAttribType Type)
{
    const VornAttribStruct *a = FindById(Attrs, ID);
    return a != nullptr && a->Type == Type ? a : nullptr;
}

} // namespace

extern "C" {

// The type is not checked, so the caller has to look at Type before using the value.
VornAttribStruct *AttrIDFindAttribute(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    return FindById(Attrs, ID);
}

// An id that is not a user id is reported by StoreById and its value released, leaving the list
// unchanged. The other setters here rely on the same rule.
void AttrIDSetIntAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, int Value)
try {
    StoreById(Attrs, ID, IntValue(Value), "AttrIDSetIntAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

int AttrIDGetIntAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_INT);
    return a != nullptr ? a->U.I : VORN_ATTR_MISSING_INT;
}

void AttrIDSetRealAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, double Value)
try {
    StoreById(Attrs, ID, RealValue(Value), "AttrIDSetRealAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// The result is the missing marker both for an absent attribute and for one of another type, such
// as an int.
double AttrIDGetRealAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_REAL);
    return a != nullptr ? a->U.R : VORN_ATTR_MISSING_REAL;
}

// U and V arrive as doubles but are kept as floats, so reading them back may give slightly rounded
// numbers.
void AttrIDSetUVAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, double U, double V)
try {
    StoreById(Attrs, ID, UVValue(U, V), "AttrIDSetUVAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// The const is cast away so that callers can edit the pair in place; the memory still belongs to
// the record.
float *AttrIDGetUVAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_UV);
    return a != nullptr ? const_cast<float *>(a->U.UV) : nullptr;
}

// StrValue copies the text before StoreById sees it, and that copy is released if the id is
// refused.
void AttrIDSetStrAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, const char *Value)
try {
    StoreById(Attrs, ID, StrValue(Value, "AttrIDSetStrAttrib"), "AttrIDSetStrAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

const char *AttrIDGetStrAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_STR);
    return a != nullptr ? a->U.Str : nullptr;
}

// With CopyObj false, ownership of Obj passes to the list even if the id is refused, in which case
// Obj is released.
void AttrIDSetObjAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, VPObjectStruct *Obj,
                        VornBType CopyObj)
try {
    StoreById(Attrs, ID, ObjValue(Obj, CopyObj != FALSE, "AttrIDSetObjAttrib"),
              "AttrIDSetObjAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// The object is lent, not given: the attribute still owns it and releases it when it is replaced
// or removed.
VPObjectStruct *AttrIDGetObjAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_OBJ);
    return a != nullptr ? a->U.PObj : nullptr;
}

// The list takes ownership of the block and releases it with the record, or at once when the id is
// refused. Use AttrIDSetRefPtrAttrib for memory that someone else owns.
void AttrIDSetPtrAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, void *Ptr)
try {
    StoreById(Attrs, ID, PointerValue(VORN_ATTR_PTR, Ptr), "AttrIDSetPtrAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// A block stored as a reference pointer is not found here, since the two kinds have different
// types. This keeps owned and borrowed pointers apart.
void *AttrIDGetPtrAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_PTR);
    return a != nullptr ? a->U.Ptr : nullptr;
}

void AttrIDSetRefPtrAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, void *Ptr)
try {
    StoreById(Attrs, ID, PointerValue(VORN_ATTR_REFPTR, Ptr), "AttrIDSetRefPtrAttrib");
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Null can mean no attribute, another type or a stored null pointer.
void *AttrIDGetRefPtrAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_REFPTR);
    return a != nullptr ? a->U.RefPtr : nullptr;
}

// Removing an id that is not in the list does nothing, and the same holds for a null Attrs.
void AttrIDFreeOneAttribute(VornAttribStruct **Attrs, VornAttrIDType ID)
try {
    if (Attrs != nullptr)
        Remove(Attrs, FindById(*Attrs, ID));
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
