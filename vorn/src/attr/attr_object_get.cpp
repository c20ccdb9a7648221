// Reading an object's attributes by name, and its line width.
#include "attr_object_get.h"

#include "vp.h"
#include "common/exception_guard.h"

namespace
{

// The same id that attr_table.cpp lists as "width", so a lookup by that name resolves to the
// attribute set here.
constexpr VornAttrIDType kWidthAttrId = 285;

} // namespace

extern "C" {

// A null object or name yields the missing-value constant without an error message, so a caller
// cannot tell it from an absent attribute.
int AttrGetObjectIntAttrib(const VPObjectStruct *Obj, const char *Name)
{
    return Obj != nullptr && Name != nullptr ? AttrGetIntAttrib(Obj->Attr, Name)
                                             : VORN_ATTR_MISSING_INT;
}

double AttrGetObjectRealAttrib(const VPObjectStruct *Obj, const char *Name)
{
    return Obj != nullptr && Name != nullptr ? AttrGetRealAttrib(Obj->Attr, Name)
                                             : VORN_ATTR_MISSING_REAL;
}

const char *AttrGetObjectStrAttrib(const VPObjectStruct *Obj, const char *Name)
{
    return Obj != nullptr && Name != nullptr ? AttrGetStrAttrib(Obj->Attr, Name) : nullptr;
}

void AttrIDSetObjectWidth(VPObjectStruct *Obj, double Width)
try {
    // A null object is ignored silently here, while the by-name setters report it.
    if (Obj != nullptr)
        AttrIDSetObjectRealAttrib(Obj, kWidthAttrId, Width);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
