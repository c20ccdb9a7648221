// Attribute lists addressed by id: the lists hung on polygons, vertices,
// geometry records and objects.
#include "attr/attr_internal.h"

using namespace vorn::attr;

namespace {

const VornAttribStruct *FindOfType(const VornAttribStruct *Attrs, VornAttrIDType ID,
                                   VornAttribType Type)
{
    const VornAttribStruct *a = FindById(Attrs, ID);
    return a != nullptr && a->Type == Type ? a : nullptr;
}

} // namespace

extern "C" {

VornAttribStruct *AttrIDFindAttribute(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    return FindById(Attrs, ID);
}

void AttrIDSetIntAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, int Value)
{
    StoreById(Attrs, ID, IntValue(Value), "AttrIDSetIntAttrib");
}

int AttrIDGetIntAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_INT);
    return a != nullptr ? a->U.I : VORN_ATTR_MISSING_INT;
}

void AttrIDSetRealAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, double Value)
{
    StoreById(Attrs, ID, RealValue(Value), "AttrIDSetRealAttrib");
}

double AttrIDGetRealAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_REAL);
    return a != nullptr ? a->U.R : VORN_ATTR_MISSING_REAL;
}

void AttrIDSetUVAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, double U, double V)
{
    StoreById(Attrs, ID, UVValue(U, V), "AttrIDSetUVAttrib");
}

float *AttrIDGetUVAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_UV);
    return a != nullptr ? const_cast<float *>(a->U.UV) : nullptr;
}

void AttrIDSetStrAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, const char *Value)
{
    StoreById(Attrs, ID, StrValue(Value, "AttrIDSetStrAttrib"), "AttrIDSetStrAttrib");
}

const char *AttrIDGetStrAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_STR);
    return a != nullptr ? a->U.Str : nullptr;
}

void AttrIDSetObjAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, VPObjectStruct *Obj,
                        VornBType CopyObj)
{
    StoreById(Attrs, ID, ObjValue(Obj, CopyObj != FALSE, "AttrIDSetObjAttrib"),
              "AttrIDSetObjAttrib");
}

VPObjectStruct *AttrIDGetObjAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_OBJ);
    return a != nullptr ? a->U.PObj : nullptr;
}

void AttrIDSetPtrAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, void *Ptr)
{
    StoreById(Attrs, ID, PointerValue(VORN_ATTR_PTR, Ptr), "AttrIDSetPtrAttrib");
}

void *AttrIDGetPtrAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_PTR);
    return a != nullptr ? a->U.Ptr : nullptr;
}

void AttrIDSetRefPtrAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, void *Ptr)
{
    StoreById(Attrs, ID, PointerValue(VORN_ATTR_REFPTR, Ptr), "AttrIDSetRefPtrAttrib");
}

void *AttrIDGetRefPtrAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID)
{
    const VornAttribStruct *a = FindOfType(Attrs, ID, VORN_ATTR_REFPTR);
    return a != nullptr ? a->U.RefPtr : nullptr;
}

void AttrIDFreeOneAttribute(VornAttribStruct **Attrs, VornAttrIDType ID)
{
    if (Attrs != nullptr)
        Remove(Attrs, FindById(*Attrs, ID));
}

} // extern "C"
