// The kernel attribute ids under which the program keeps its own data on
// kernel objects, and the generic attribute operations of the scene database.
#ifndef VRN_DSP_DB_ATTRIBUTES_H
#define VRN_DSP_DB_ATTRIBUTES_H

#include "VrnDspAttrIds.h"
#include "anim.h"
#include "attr.h"

struct VPObjectStruct;
class VrnDspDbObjectClass;

inline constexpr VornAttrIDType VRN_DSP_ATTR_PARAMS = VORN_ATTR_ID_PARAMS; // s: creator's parameter coding
inline constexpr VornAttrIDType VRN_DSP_ATTR_DEPENDENTS = 381;   // s: quoted dependent names
inline constexpr VornAttrIDType VRN_DSP_ATTR_SAVEABLE = 552;     // i
inline constexpr VornAttrIDType VRN_DSP_ATTR_UNSELECTABLE = 25;  // i
inline constexpr VornAttrIDType VRN_DSP_ATTR_INVISIBLE = VORN_ATTR_ID_INVISIBLE; // i: "invisible"
inline constexpr VornAttrIDType VRN_DSP_ATTR_OBJECT_MATRIX = 476; // o: "ObjectMatrix"
inline constexpr VornAttrIDType VRN_DSP_ATTR_OGL_PROPS = VORN_ATTR_ID_OGL_OBJ_PROPS; // s: OGL_OBJ_PROPS
inline constexpr VornAttrIDType VRN_DSP_ATTR_OGL_ANIM_PROPS = GM_ANIM_ATTR_DISP_PROPS; // o: OGL_OBJ_ANIM_PROPS
inline constexpr VornAttrIDType VRN_DSP_ATTR_TRANSPARENCY = VORN_ATTR_ID_TRANSP; // r
inline constexpr VornAttrIDType VRN_DSP_ATTR_BACK_COLOR = 204;    // s: "%d,%d,%d"
inline constexpr VornAttrIDType VRN_DSP_ATTR_KERNEL_MATRIX = GM_ANIM_ATTR_MATRIX; // o: animation matrix
inline constexpr VornAttrIDType VRN_DSP_ATTR_ANIM_CURVES = GM_ANIM_ATTR_CURVES; // o
inline constexpr VornAttrIDType VRN_DSP_ATTR_TEMP_PREVIEW = 92;   // i
inline constexpr VornAttrIDType VRN_DSP_ATTR_MODELING_LIST_XFORM = 130; // p
inline constexpr VornAttrIDType VRN_DSP_ATTR_TEXTURE = 521;       // s: "ptexture"
inline constexpr VornAttrIDType VRN_DSP_ATTR_TEXTURE_GL_NAME = 49;
inline constexpr VornAttrIDType VRN_DSP_ATTR_TEXTURE_PIXELS = 51;
inline constexpr VornAttrIDType VRN_DSP_ATTR_COLOR_INDEX = VORN_ATTR_ID_COLOR; // i: "color"

// No colour index (the kernel's colour attribute reads this when unset).
inline constexpr int kVrnDspNoColorIndex = 999;

// Refreshes what the kernel object says of its scene object before it is
// written: list elements first, then "invisible"; with Full also the object
// matrix and the encoded display properties.
void VrnDspDbSyncAttributes(VPObjectStruct *KernelObject, bool Full);
// Encodes the display properties of the object and its descendants into
// attributes 484 (text) and 483 (animated curves).
void VrnDspDbEncodePropsAttribs(VrnDspDbObjectClass *Object);
// With Reset the dependents text becomes Name unquoted; otherwise Name in
// double quotes is appended after a ';' (or becomes the text).
void VrnDspAppendQuotedStrAttrib(VPObjectStruct *KernelObject, const char *Name, bool Reset);

#endif
