// The object forms by name: the attribute of a name on an object's own list.
#include "attr/attr_internal.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

// Reports a null object under the caller's name, so the setters can stop before they form
// &Obj->Attr from a null pointer.
bool HaveCarrier(const VPObjectStruct *Obj, const char *Caller)
{
    if (Obj != nullptr)
        return true;
    VornFatalErrorPrintf("%s: no object\n", Caller);
    return false;
}

} // namespace

extern "C" {

// The function-level try stops C++ exceptions at the extern "C" boundary and hands them to
// ReportEscapingException under this function's name.
void AttrSetObjectIntAttrib(VPObjectStruct *Obj, const char *Name, int Value)
try {
    if (HaveCarrier(Obj, "AttrSetObjectIntAttrib"))
        AttrSetIntAttrib(&Obj->Attr, Name, Value);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void AttrSetObjectRealAttrib(VPObjectStruct *Obj, const char *Name, double Value)
try {
    if (HaveCarrier(Obj, "AttrSetObjectRealAttrib"))
        AttrSetRealAttrib(&Obj->Attr, Name, Value);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void AttrSetObjectStrAttrib(VPObjectStruct *Obj, const char *Name, const char *Value)
try {
    if (HaveCarrier(Obj, "AttrSetObjectStrAttrib"))
        AttrSetStrAttrib(&Obj->Attr, Name, Value);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void AttrSetObjectObjAttrib(VPObjectStruct *Obj, const char *Name, VPObjectStruct *Value,
                            VornBType CopyVal)
try {
    if (!HaveCarrier(Obj, "AttrSetObjectObjAttrib"))
        return;
    // Stored without a copy, the object would sit in its own attribute list and ownership would
    // form a cycle. With CopyVal set the list gets a separate object, so Value == Obj is let
    // through.
    if (Value == Obj && !CopyVal) {
        VornFatalErrorPrintf("AttrSetObjectObjAttrib: an object cannot own itself as an "
                             "attribute\n");
        return;
    }
    AttrSetObjAttrib(&Obj->Attr, Name, Value, CopyVal);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
