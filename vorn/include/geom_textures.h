/* The textures of several objects united into one image (the GM family). */
#ifndef VORN_GEOM_TEXTURES_H
#define VORN_GEOM_TEXTURES_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* A copy of Obj (a list: each member; another object: itself) in which the
 * polygon objects that carry a texture (string attribute "ptexture", its
 * image file the text before any ',') share one image: their images are
 * read and set side by side, left to right in the order met, bottoms
 * aligned, into an image written to FileName (its type by the extension,
 * as VrnImgWriteImg; uncovered pixels black). Their vertices' texture
 * coordinates (VORN_ATTR_ID_VERTEX_UV, clamped to [0, 1]: a repeated
 * texture cannot be united) are mapped to their image's place, and their
 * "ptexture" becomes FileName. Members without a texture are copied as they
 * are. Null (reported) when no member has a texture, an image does not read
 * or the united image cannot be written. */
VORN_API VPObjectStruct *GMUniteTextures(const VPObjectStruct *Obj, const char *FileName);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_TEXTURES_H */
