/* Attributes of an object read by name, and its line width. */
#ifndef VORN_ATTR_OBJECT_GET_H
#define VORN_ATTR_OBJECT_GET_H

#include "attr.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The int, real or text attribute Name on Obj's own attribute list (a name
 * with an id is looked up under its id). A missing attribute or a null Obj or
 * Name gives VORN_ATTR_MISSING_INT, VORN_ATTR_MISSING_REAL or null; the text
 * stays Obj's. */
VORN_API int AttrGetObjectIntAttrib(const struct VPObjectStruct *Obj, const char *Name);
VORN_API double AttrGetObjectRealAttrib(const struct VPObjectStruct *Obj, const char *Name);
VORN_API const char *AttrGetObjectStrAttrib(const struct VPObjectStruct *Obj, const char *Name);
/* Sets Obj's line width, the real attribute "width" (id 285) the display
 * reads; nothing for a null Obj. */
VORN_API void AttrIDSetObjectWidth(struct VPObjectStruct *Obj, double Width);

#ifdef __cplusplus
}
#endif

#endif
