// Attributes as script values, and colours read from attributes by name.
#include <cstdio>

#include "attr/attr_internal.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

// "R,G,B" (blanks allowed) with three integers; false otherwise.
bool ParseRGB(const char *Text, int *Red, int *Green, int *Blue)
{
    // A missing attribute reaches this point as a null text, which sscanf must not be given.
    if (Text == nullptr)
        return false;
    int r, g, b, used = 0;
    // %n is not counted in the result, so 3 means that all numbers were read. It records where
    // reading stopped: "1, 2 ,3 " ends at the terminator and passes, while "1,2,3x" stops at the x
    // and fails. The outputs are written only after both tests.
    if (std::sscanf(Text, " %d , %d , %d %n", &r, &g, &b, &used) != 3 || Text[used] != '\0')
        return false;
    *Red = r, *Green = g, *Blue = b;
    return true;
}

} // namespace

extern "C" {

// The result is a new object independent of the attribute.
VPObjectStruct *Attr2VornObject(const VornAttribStruct *Attr)
try {
    if (Attr == nullptr)
        return nullptr;
    switch (Attr->Type) {
    case VORN_ATTR_INT:
        return VPGenNUMValObject(Attr->U.I);
    case VORN_ATTR_REAL:
        return VPGenNUMValObject(Attr->U.R);
    case VORN_ATTR_UV: {
        // The point constructor takes addresses of doubles, so the stored floats are widened into
        // locals first; z is 0.
        const double u = Attr->U.UV[0], v = Attr->U.UV[1], w = 0.0;
        return VPGenPTObject(&u, &v, &w);
    }
    case VORN_ATTR_STR:
        return VPGenSTRObject(Attr->U.Str);
    case VORN_ATTR_OBJ:
        return Attr->U.PObj != nullptr ? VPCopyObject(nullptr, Attr->U.PObj, TRUE) : nullptr;
    case VORN_ATTR_PTR:
        // Pointers have no script value, so the script receives a marker string rather than null.
        return VPGenSTRObject("_PTR_ATTR_NOT_CNVRTED_");
    case VORN_ATTR_REFPTR:
    case VORN_ATTR_KEPT_STATE:
        return VPGenSTRObject("_REFPTR_ATTR_NOT_CNVRTED_");
    default:
        return nullptr;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// All three outputs must be given, as ParseRGB writes them without a check. They stay untouched on
// FALSE.
VornBType AttrGetRGBColor2(const VornAttribStruct *Attrs, const char *Name, int *Red, int *Green,
                           int *Blue)
{
    const VornAttribStruct *a = vorn::attr::FindByName(Attrs, Name);
    return a != nullptr && a->Type == VORN_ATTR_STR && ParseRGB(a->U.Str, Red, Green, Blue);
}

VornBType AttrIDGetRGBColor2(const VornAttribStruct *Attrs, VornAttrIDType ID, int *Red,
                             int *Green, int *Blue)
{
    return ParseRGB(AttrIDGetStrAttrib(Attrs, ID), Red, Green, Blue);
}

} // extern "C"
