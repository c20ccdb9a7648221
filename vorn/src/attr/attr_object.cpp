// The object forms: the same operations on an object's own attribute list,
// and spreading an attribute from a list object onto its elements.
#include "attr/attr_internal.h"
#include "vp.h"
#include "common/exception_guard.h"

using namespace vorn::attr;

namespace {

// Setters need a carrier; a missing one is the caller's fault and is reported.
bool HaveCarrier(const VPObjectStruct *Obj, const char *Caller)
{
    if (Obj != nullptr)
        return true;
    VornFatalErrorPrintf("%s: no object\n", Caller);
    return false;
}

const VornAttribStruct *AttrsOf(const VPObjectStruct *Obj)
{
    // Getters use this so that a missing object reads like one without attributes, with no report,
    // whereas the setters do report it.
    return Obj != nullptr ? Obj->Attr : nullptr;
}

// Puts a copy of Attr on every element of the list object List, and on the
// elements of lists nested in it, replacing what they had under that id/name.
void PropagateToElements(const VPObjectStruct *List, const VornAttribStruct *Attr)
{
    // The element array ends with a null entry and may itself be null for an empty list.
    VPObjectStruct *const *elements = List->U.Lst.PObjList;
    for (int i = 0; elements != nullptr && elements[i] != nullptr; ++i) {
        VPObjectStruct *element = elements[i];
        if (element == List)
            continue; // a list holding itself would recurse forever
        // Each element needs its own copy, because each list releases its own values; a single
        // shared string would be freed once per element. CopyValue ignores the copy filter, so
        // filtered ids are spread too.
        Value copy = CopyValue(Attr);
        if (copy.Type == VORN_ATTR_NONE)
            return; // a kind that is never copied, or the copy failed (reported)
        // Store takes over the copy and updates an existing record in its place.
        Store(&element->Attr, Attr->ID, Attr->Name, copy, "AttrPropagateAttr");
        // A nested list receives the attribute itself before its elements do, so it carries the
        // attribute as well.
        if (element->ObjType == VP_OBJ_LIST_OBJ)
            PropagateToElements(element, Attr);
    }
}

} // namespace

extern "C" {

// The address of the list head is passed on because storing the first attribute changes the head.
// The setters below do the same.
void AttrIDSetObjectIntAttrib(VPObjectStruct *Obj, VornAttrIDType ID, int Value)
try {
    if (HaveCarrier(Obj, "AttrIDSetObjectIntAttrib"))
        AttrIDSetIntAttrib(&Obj->Attr, ID, Value);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

int AttrIDGetObjectIntAttrib(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    return AttrIDGetIntAttrib(AttrsOf(Obj), ID);
}

void AttrIDSetObjectRealAttrib(VPObjectStruct *Obj, VornAttrIDType ID, double Value)
try {
    if (HaveCarrier(Obj, "AttrIDSetObjectRealAttrib"))
        AttrIDSetRealAttrib(&Obj->Attr, ID, Value);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

double AttrIDGetObjectRealAttrib(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    return AttrIDGetRealAttrib(AttrsOf(Obj), ID);
}

void AttrIDSetObjectUVAttrib(VPObjectStruct *Obj, VornAttrIDType ID, double U, double V)
try {
    if (HaveCarrier(Obj, "AttrIDSetObjectUVAttrib"))
        AttrIDSetUVAttrib(&Obj->Attr, ID, U, V);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

float *AttrIDGetObjectUVAttrib(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    return AttrIDGetUVAttrib(AttrsOf(Obj), ID);
}

// The object keeps a copy of the text, so Value stays with the caller.
void AttrIDSetObjectStrAttrib(VPObjectStruct *Obj, VornAttrIDType ID, const char *Value)
try {
    if (HaveCarrier(Obj, "AttrIDSetObjectStrAttrib"))
        AttrIDSetStrAttrib(&Obj->Attr, ID, Value);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

const char *AttrIDGetObjectStrAttrib(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    return AttrIDGetStrAttrib(AttrsOf(Obj), ID);
}

// Without CopyVal the caller gives Value away: it is either stored or freed, even if the object is
// missing or the id is refused. The one exception is Value being Obj itself, which is refused and
// left alone. With CopyVal the caller keeps Value in every case.
void AttrIDSetObjectObjAttrib(VPObjectStruct *Obj, VornAttrIDType ID, VPObjectStruct *Value,
                              VornBType CopyVal)
try {
    static const char *const kCaller = "AttrIDSetObjectObjAttrib";
    // This test has to come before anything that could free Value. With CopyVal the case is
    // allowed, since the attribute then holds a separate object.
    if (Obj != nullptr && Value == Obj && !CopyVal) {
        // Owning itself would free the object twice; keep both untouched.
        VornFatalErrorPrintf("%s: an object cannot own itself as an attribute\n", kCaller);
        return;
    }
    if (!HaveCarrier(Obj, kCaller)) {
        if (!CopyVal)
            VPFreeObject(Value); // ownership was handed over
        return;
    }
    // Goes straight to StoreById rather than through AttrIDSetObjAttrib, so that reports name this
    // function.
    StoreById(&Obj->Attr, ID, ObjValue(Value, CopyVal != FALSE, kCaller), kCaller);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VPObjectStruct *AttrIDGetObjectObjAttrib(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    return AttrIDGetObjAttrib(AttrsOf(Obj), ID);
}

// The caller loses ownership of Ptr on both branches, so it must be a block that VornFree can
// release and must not be freed again afterwards.
void AttrIDSetObjectPtrAttrib(VPObjectStruct *Obj, VornAttrIDType ID, void *Ptr)
try {
    if (HaveCarrier(Obj, "AttrIDSetObjectPtrAttrib"))
        AttrIDSetPtrAttrib(&Obj->Attr, ID, Ptr);
    else
        VornFree(Ptr); // ownership was handed over
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void *AttrIDGetObjectPtrAttrib(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    return AttrIDGetPtrAttrib(AttrsOf(Obj), ID);
}

// Nothing is freed when the object is missing, unlike in AttrIDSetObjectPtrAttrib, because a
// reference pointer stays the caller's.
void AttrIDSetObjectRefPtrAttrib(VPObjectStruct *Obj, VornAttrIDType ID, void *Ptr)
try {
    if (HaveCarrier(Obj, "AttrIDSetObjectRefPtrAttrib"))
        AttrIDSetRefPtrAttrib(&Obj->Attr, ID, Ptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void *AttrIDGetObjectRefPtrAttrib(const VPObjectStruct *Obj, VornAttrIDType ID)
{
    return AttrIDGetRefPtrAttrib(AttrsOf(Obj), ID);
}

// The colour ends up as text under VORN_ATTR_ID_RGB: 255, 0 and 10 are stored as "255,0,10".
void AttrIDSetObjectRGBColor(VPObjectStruct *Obj, int Red, int Green, int Blue)
try {
    if (HaveCarrier(Obj, "AttrIDSetObjectRGBColor"))
        AttrIDSetRGBColor(&Obj->Attr, Red, Green, Blue);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// FALSE covers a missing object, a missing colour and text that is not three integers; the outputs
// are then unchanged.
VornBType AttrIDGetObjectRGBColor(const VPObjectStruct *Obj, int *Red, int *Green, int *Blue)
{
    return AttrIDGetRGBColor(AttrsOf(Obj), Red, Green, Blue);
}

void AttrIDFreeObjectAttribute(VPObjectStruct *Obj, VornAttrIDType ID)
try {
    // With no object there is nothing to remove, so this is not reported as it is in the setters.
    if (Obj != nullptr)
        AttrIDFreeOneAttribute(&Obj->Attr, ID);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// A name that has a table id removes the same record as AttrIDFreeObjectAttribute would with that
// id.
void AttrFreeObjectAttribute(VPObjectStruct *Obj, const char *Name)
try {
    if (Obj != nullptr)
        AttrFreeOneAttribute(&Obj->Attr, Name);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Copies one attribute from a list object to its elements at all levels; the list keeps its own.
// An object that is not a list, or a name it does not carry, changes nothing.
void AttrPropagateAttr(VPObjectStruct *Obj, const char *Name)
try {
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_LIST_OBJ)
        return;
    // The record is borrowed from Obj's list and read again for each element, so it must stay in
    // place until the walk ends.
    const VornAttribStruct *attr = FindByName(Obj->Attr, Name);
    if (attr != nullptr)
        PropagateToElements(Obj, attr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
