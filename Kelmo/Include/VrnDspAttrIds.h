// Kernel attribute ids that the program and its plug-ins both read or write
// on kernel objects.
#ifndef VRN_DSP_ATTR_IDS_H
#define VRN_DSP_ATTR_IDS_H

#include "attr.h"

inline constexpr VornAttrIDType VRN_DSP_ATTR_DB_OBJ_PTR = 479; // p: the wrapping scene object
inline constexpr VornAttrIDType VRN_DSP_ATTR_AUX_PARAMS = VORN_ATTR_ID_AUX_PARAMS; // s: further objects used (380)
inline constexpr VornAttrIDType VRN_DSP_ATTR_RGB = VORN_ATTR_ID_RGB; // s: "r,g,b" (544)

#endif
