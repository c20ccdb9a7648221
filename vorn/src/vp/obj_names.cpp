// Object names: lookup by name, naming the elements of a list after it, and
// the kinds' names as printed in messages.
#include "obj_internal.h"
#include "obj_kinds.h"
#include "common/exception_guard.h"

#include <string>

namespace vorn::vp {

namespace {

VPObjectStruct *FindInList(const char *Name, const VPObjectStruct *List, int Depth)
{
    if (Depth >= kMaxListDepth)
        return nullptr;
    int length = ListLength(List);
    for (int i = 0; i < length; ++i) {
        VPObjectStruct *element = List->U.Lst.PObjList[i];
        if (element->ObjName != nullptr && VornStrICmp(element->ObjName, Name) == 0)
            return element;
        if (element->ObjType == VP_OBJ_LIST_OBJ) {
            VPObjectStruct *found = FindInList(Name, element, Depth + 1);
            if (found != nullptr)
                return found;
        }
    }
    return nullptr;
}

VPObjectStruct *FindInChain(const char *Name, VPObjectStruct *Chain, bool TopLevel, int Depth)
{
    for (VPObjectStruct *obj = Chain; obj != nullptr; obj = obj->Pnext) {
        if (obj->ObjName != nullptr && VornStrICmp(obj->ObjName, Name) == 0)
            return obj;
        if (!TopLevel && obj->ObjType == VP_OBJ_LIST_OBJ) {
            VPObjectStruct *found = FindInList(Name, obj, Depth + 1);
            if (found != nullptr)
                return found;
        }
    }
    return nullptr;
}

void PropagateName(VPObjectStruct *Obj, const std::string &Name, int Depth)
{
    if (Obj->ObjType != VP_OBJ_LIST_OBJ || Depth >= kMaxListDepth)
        return;
    int length = ListLength(Obj);
    for (int i = 0; i < length; ++i) {
        VPObjectStruct *element = Obj->U.Lst.PObjList[i];
        if (element->ObjName == nullptr || element->ObjName[0] == '\0') {
            std::string elementName = Name + "_" + std::to_string(i + 1);
            VPSetObjectName(element, elementName.c_str());
        }
        if (element->ObjName != nullptr)
            PropagateName(element, element->ObjName, Depth + 1);
    }
}

const char *const PolyKindNames[] = {"polygons", "polylines", "pointlist", "polystrips"};

} // namespace

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

// The first object of the chain ObjList whose name equals Name, ignoring case.
// Unless TopLevel, list objects are searched too, depth first, each object
// before its elements.
VPObjectStruct *VPGetObjectByName(const char *Name, VPObjectStruct *ObjList, VornBType TopLevel)
try {
    if (Name == nullptr)
        return nullptr;
    return FindInChain(Name, ObjList, TopLevel != FALSE, 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Names the unnamed elements of a list "<Name>_<i>" (i from 1) and goes on into
// every element list with that element's name. A null Name stands for the
// object's own name; with neither nothing is named. Obj keeps its own name.
void VPPropagateObjectName(VPObjectStruct *Obj, const char *ObjName)
try {
    if (Obj == nullptr)
        return;
    const char *name = ObjName != nullptr ? ObjName : Obj->ObjName;
    if (name == nullptr || name[0] == '\0')
        return;
    PropagateName(Obj, name, 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// A polygon object names what its tags say it holds.
const char *VPGetObjectTypeAsString(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return VPGetObjectTypeAsString2(VP_OBJ_UNDEF);
    if (Obj->ObjType == VP_OBJ_POLY)
        return PolyKindNames[Obj->Tags & VP_POLY_TAG_MASK];
    return VPGetObjectTypeAsString2(Obj->ObjType);
}

const char *VPGetObjectTypeAsString2(VPObjStructType ObjType)
{
    return OpsOf(IsValidObjType(ObjType) ? ObjType : VP_OBJ_UNDEF).Name;
}

const char *VPObjTypeAsString(const VPObjectStruct *Obj)
{
    return VPGetObjectTypeAsString(Obj);
}

} // extern "C"
