// Small helpers on kernel objects and colours that the program and every
// plug-in share: header code, so each plug-in compiles the same behaviour.
// Texts returned from a buffer are per thread: a worker thread's call never
// overwrites the GUI thread's text.
#ifndef VRN_DSP_BASIC_DEFS_H
#define VRN_DSP_BASIC_DEFS_H

#include <cstdio>
#include <cstring>

#include "VrnDspAttrIds.h"
#include "VrnDspColor.h"
#include "attr.h"
#include "misc.h"
#include "vp.h"

// The four channel bytes in that order; the fifth byte keeps its value.
inline void VrnDspSetRGBA(VrnDspRGBColorStruct &Color, unsigned char Red, unsigned char Green,
                          unsigned char Blue, unsigned char Alpha)
{
    Color.Red = Red;
    Color.Green = Green;
    Color.Blue = Blue;
    Color.Alpha = Alpha;
}

// "r,g,b" in a buffer of the calling thread, valid until its next call.
inline const char *VrnDspRGBToStr(const VrnDspRGBColorStruct &Color)
{
    thread_local char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%d,%d,%d", Color.Red, Color.Green, Color.Blue);
    return buffer;
}

// Gives every member of the list object, at every depth, the kernel's colour
// attribute; a nested list gets it after its members, the list passed in not.
inline void VrnDspSetObjRGBAttr(VPObjectStruct *ListObj, VrnDspRGBColorStruct Color)
{
    if (ListObj == nullptr || ListObj->ObjType != VP_OBJ_LIST_OBJ)
        return;
    const int count = VPListObjectLength(ListObj);
    for (int i = 0; i < count; i++) {
        VPObjectStruct *member = VPListObjectGet(ListObj, i);
        if (member == nullptr)
            continue;
        if (member->ObjType == VP_OBJ_LIST_OBJ)
            VrnDspSetObjRGBAttr(member, Color);
        AttrIDSetObjectStrAttrib(member, VRN_DSP_ATTR_RGB, VrnDspRGBToStr(Color));
    }
}

// Drops the link to the host's scene object, so that a copy of scene
// geometry does not claim the original's scene object.
inline void VrnDspClearObjWrapperAttr(VPObjectStruct *Obj)
{
    if (Obj != nullptr)
        AttrIDFreeOneAttribute(&Obj->Attr, VRN_DSP_ATTR_DB_OBJ_PTR);
}

// The object's auxiliary parameter string (attribute 380), or null. With
// StripQuotes: the text after its first character up to the next double
// quote, at most 255 characters, in a buffer of the calling thread; an empty
// attribute gives "".
inline const char *VrnDspGetObjParamString(const VPObjectStruct *Obj, bool StripQuotes)
{
    if (Obj == nullptr)
        return nullptr;
    const char *text = AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_AUX_PARAMS);
    if (text == nullptr || !StripQuotes)
        return text;
    thread_local char buffer[256];
    const char *from = text[0] != '\0' ? text + 1 : text;
    size_t length = 0;
    while (length < sizeof(buffer) - 1 && from[length] != '\0' && from[length] != '"')
        length++;
    std::memcpy(buffer, from, length);
    buffer[length] = '\0';
    return buffer;
}

// Stores ParamString as attribute 380: as it is with AsIs, else in double
// quotes.
inline void VrnDspSetObjParamString(VPObjectStruct *Obj, const char *ParamString, bool AsIs)
{
    if (Obj == nullptr || ParamString == nullptr)
        return;
    if (AsIs) {
        AttrIDSetObjectStrAttrib(Obj, VRN_DSP_ATTR_AUX_PARAMS, ParamString);
        return;
    }
    const size_t size = std::strlen(ParamString) + 3;
    char *quoted = static_cast<char *>(VornMalloc(size));
    std::snprintf(quoted, size, "\"%s\"", ParamString);
    AttrIDSetObjectStrAttrib(Obj, VRN_DSP_ATTR_AUX_PARAMS, quoted);
    VornFree(quoted);
}

#endif
