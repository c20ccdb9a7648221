// The object forms by name: the attribute of a name on an object's own list.
#include "attr/attr_internal.h"
#include "vp.h"

namespace
{

bool HaveCarrier(const VPObjectStruct *Obj, const char *Caller)
{
    if (Obj != nullptr)
        return true;
    VornFatalErrorPrintf("%s: no object\n", Caller);
    return false;
}

} // namespace

extern "C" {

void AttrSetObjectIntAttrib(VPObjectStruct *Obj, const char *Name, int Value)
{
    if (HaveCarrier(Obj, "AttrSetObjectIntAttrib"))
        AttrSetIntAttrib(&Obj->Attr, Name, Value);
}

void AttrSetObjectRealAttrib(VPObjectStruct *Obj, const char *Name, double Value)
{
    if (HaveCarrier(Obj, "AttrSetObjectRealAttrib"))
        AttrSetRealAttrib(&Obj->Attr, Name, Value);
}

void AttrSetObjectStrAttrib(VPObjectStruct *Obj, const char *Name, const char *Value)
{
    if (HaveCarrier(Obj, "AttrSetObjectStrAttrib"))
        AttrSetStrAttrib(&Obj->Attr, Name, Value);
}

void AttrSetObjectObjAttrib(VPObjectStruct *Obj, const char *Name, VPObjectStruct *Value,
                            VornBType CopyVal)
{
    if (!HaveCarrier(Obj, "AttrSetObjectObjAttrib"))
        return;
    if (Value == Obj && !CopyVal) {
        VornFatalErrorPrintf("AttrSetObjectObjAttrib: an object cannot own itself as an "
                             "attribute\n");
        return;
    }
    AttrSetObjAttrib(&Obj->Attr, Name, Value, CopyVal);
}

} // extern "C"
