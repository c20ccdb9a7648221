// Kernel attributes of scene objects: setting and finding attributes by name,
// and writing an object's state into its attributes before it is saved.
#include "VrnDspDbAttributes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbMatrices.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspPickIndex.h"
#include "geom.h"
#include "vg.h"
#include "vp.h"

namespace
{

// Type codes that SetAttribute accepts; another code is logged and refused, unless the value is
// empty, which removes the attribute whatever the type.
constexpr int kAttrInt = 1;
constexpr int kAttrReal = 2;
constexpr int kAttrString = 5;

// The whole text has to be the number: " 42" passes, since strtol skips leading blanks, but "42 "
// and "4x" fail. Value is written only on success.
bool ParseWholeInt(const char *Text, int *Value)
{
    char *end = nullptr;
    errno = 0;
    long parsed = std::strtol(Text, &end, 10);
    // ERANGE catches overflow of long; the INT limits catch values that fit a 64-bit long but not
    // an int.
    if (end == Text || *end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    *Value = static_cast<int>(parsed);
    return true;
}

bool ParseWholeReal(const char *Text, double *Value)
{
    char *end = nullptr;
    errno = 0;
    double parsed = std::strtod(Text, &end);
    // An empty text stops at end == Text; 1e999 is refused through ERANGE.
    if (end == Text || *end != '\0' || errno == ERANGE)
        return false;
    *Value = parsed;
    return true;
}

// The cached texture of the object goes with a new texture file name.
void DropTexture(VPObjectStruct *KernelObject)
{
    int glName = AttrIDGetObjectIntAttrib(KernelObject, VRN_DSP_ATTR_TEXTURE_GL_NAME);
    if (glName != VORN_ATTR_MISSING_INT) {
        // The texture goes before its name attribute, which is the record of which one to delete.
        VrnDspGetGraphicsHooks().DeleteTexture(glName);
        AttrIDFreeObjectAttribute(KernelObject, VRN_DSP_ATTR_TEXTURE_PIXELS);
        AttrIDFreeObjectAttribute(KernelObject, VRN_DSP_ATTR_TEXTURE_GL_NAME);
    }
    VGActiveFreePolyIsoAttribute(KernelObject, TRUE, FALSE, FALSE, FALSE);
}

// For a container or an object with children the flag is set on the leaves collected from it.
void MarkForRedraw(VrnDspDbObjectClass *Object)
{
    if (Object->IsContainer || !Object->Children.empty()) {
        VrnDspDbObjectList leaves;
        VrnDspDbCollectLeaves(Object, leaves);
        for (VrnDspDbObjectClass *leaf : leaves)
            leaf->DrawState.LstNeedsUpd = true;
    } else {
        Object->DrawState.LstNeedsUpd = true;
    }
}

} // namespace

// Changes one attribute of the kernel object and then marks what must be redrawn. Values that do
// not parse return early, leaving the attribute and the redraw flags as they were.
void VrnDspDbObjectClass::SetAttribute(const char *Name, const char *Value, int Type)
{
    // Runs before the checks, so even a refused call counts as a scene change.
    VrnDspNoteSceneChange();
    if (KernelObj == nullptr || Name == nullptr)
        return;
    // Names without a kernel id come back as ATTRIB_NAME_BY_STRING and are handled by their text
    // in the branches below.
    VornAttrIDType id = AttrIDGetAttribID(Name);
    bool known = id != ATTRIB_NAME_BY_STRING;
    if (Value == nullptr || *Value == '\0') {
        if (known)
            AttrIDFreeObjectAttribute(KernelObj, id);
        else
            AttrFreeObjectAttribute(KernelObj, Name);
    } else if (Type == kAttrInt) {
        int number = 0;
        if (!ParseWholeInt(Value, &number)) {
            KelmoLogPrintMsg("Cannot set integer attribute with non-integer value.\n",
                             kKelmoLogError);
            return;
        }
        if (known)
            AttrIDSetObjectIntAttrib(KernelObj, id, number);
        else
            AttrSetIntAttrib(&KernelObj->Attr, Name, number);
    } else if (Type == kAttrReal) {
        double number = 0.0;
        if (!ParseWholeReal(Value, &number)) {
            KelmoLogPrintMsg("Cannot set float attribute with non-float value.\n", kKelmoLogError);
            return;
        }
        if (known)
            AttrIDSetObjectRealAttrib(KernelObj, id, number);
        else
            AttrSetRealAttrib(&KernelObj->Attr, Name, number);
    } else if (Type == kAttrString) {
        if (known)
            AttrIDSetObjectStrAttrib(KernelObj, id, Value);
        else
            AttrSetStrAttrib(&KernelObj->Attr, Name, Value);
        if (id == VRN_DSP_ATTR_TEXTURE)
            DropTexture(KernelObj);
        AttrPropagateAttr(KernelObj, Name);
    } else {
        KelmoLogPrintMsg("Cannot set unsupported attribute type.\n", kKelmoLogError);
        return;
    }
    // Reached after a removal as well as after a successful set.
    MarkForRedraw(this);
}

VornAttribStruct *VrnDspDbObjectClass::FindAttribute(const char *Name) const
{
    if (KernelObj == nullptr || Name == nullptr)
        return nullptr;
    VornAttrIDType id = AttrIDGetAttribID(Name);
    VornAttribStruct *found = nullptr;
    if (id != ATTRIB_NAME_BY_STRING)
        found = AttrIDFindAttribute(KernelObj->Attr, id);
    // A name that has an id may still have been stored under its text, so the search falls back to
    // it.
    if (found == nullptr)
        found = AttrFindAttribute(KernelObj->Attr, Name);
    return found;
}

void VrnDspDbObjectClass::FreeEncodedPropsAttribs()
{
    if (KernelObj != nullptr) {
        AttrIDFreeObjectAttribute(KernelObj, VRN_DSP_ATTR_OGL_PROPS);
        AttrIDFreeObjectAttribute(KernelObj, VRN_DSP_ATTR_OGL_ANIM_PROPS);
    }
    // Children are visited even when this object has no kernel object.
    for (VrnDspDbObjectClass *child : Children)
        child->FreeEncodedPropsAttribs();
}

// Elements are brought up to date before the list itself, and also when the list has no scene
// object, because the lookup comes after the loop.
void VrnDspDbSyncAttributes(VPObjectStruct *KernelObject, bool Full)
{
    if (KernelObject == nullptr)
        return;
    bool isList = KernelObject->ObjType == VP_OBJ_LIST_OBJ;
    if (isList)
        for (int i = 0; VPObjectStruct *element = VPListObjectGet(KernelObject, i); ++i)
            VrnDspDbSyncAttributes(element, Full);
    VrnDspDbObjectClass *object = VrnDspDbObjectOf(KernelObject);
    if (object == nullptr)
        return;
    // Only objects that are not lists get the mark; for a visible one it is removed, so that an
    // old mark does not survive.
    if (!isList) {
        if (object->IsVisible())
            AttrIDFreeObjectAttribute(KernelObject, VRN_DSP_ATTR_INVISIBLE);
        else
            AttrIDSetObjectIntAttrib(KernelObject, VRN_DSP_ATTR_INVISIBLE, 1);
    }
    if (!Full)
        return;
    // A unit matrix is expressed by the absence of the attribute, so one left from an earlier
    // state has to go.
    if (object->KernelObj == nullptr || MatIsUnitMatrix(object->Matrix, kVrnDspUnitMatrixEps)) {
        AttrIDFreeObjectAttribute(KernelObject, VRN_DSP_ATTR_OBJECT_MATRIX);
    } else {
        AttrIDSetObjectObjAttrib(KernelObject, VRN_DSP_ATTR_OBJECT_MATRIX,
                                 VPGenMatObject("ObjectMatrix", object->Matrix, nullptr), FALSE);
    }
    VrnDspDbEncodePropsAttribs(object);
}

void VrnDspDbEncodePropsAttribs(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    std::string text;
    VPObjectStruct *curves = VrnDspDbEncodeProps(Object, &text);
    if (Object->KernelObj != nullptr) {
        // Without animated members a stale curve list must not come back on load.
        if (curves != nullptr)
            AttrIDSetObjectObjAttrib(Object->KernelObj, VRN_DSP_ATTR_OGL_ANIM_PROPS, curves, FALSE);
        else
            AttrIDFreeObjectAttribute(Object->KernelObj, VRN_DSP_ATTR_OGL_ANIM_PROPS);
        AttrIDSetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_OGL_PROPS, text.c_str());
    } else {
        // No kernel object can take the curve list over, so it is freed here.
        VPFreeObject(curves);
    }
    for (VrnDspDbObjectClass *child : Object->Children)
        VrnDspDbEncodePropsAttribs(child);
}

void VrnDspAppendQuotedStrAttrib(VPObjectStruct *KernelObject, const char *Name, bool Reset)
{
    if (KernelObject == nullptr || Name == nullptr)
        return;
    if (Reset) {
        AttrIDSetObjectStrAttrib(KernelObject, VRN_DSP_ATTR_DEPENDENTS, Name);
        return;
    }
    const char *old = AttrIDGetObjectStrAttrib(KernelObject, VRN_DSP_ATTR_DEPENDENTS);
    // After a reset with A, adding B gives A;"B" and adding C gives A;"B";"C". The old text is
    // copied into a new string before the attribute is replaced.
    std::string text = old != nullptr ? std::string(old) + ";" : std::string();
    text += '"';
    text += Name;
    text += '"';
    AttrIDSetObjectStrAttrib(KernelObject, VRN_DSP_ATTR_DEPENDENTS, text.c_str());
}
