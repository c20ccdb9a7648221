/* Attribute lists merged into one another. */
#ifndef VORN_ATTR_MERGE_H
#define VORN_ATTR_MERGE_H

#include "attr.h"

VORN_EXTERN_C_BEGIN

/* Copies every attribute of Src (as AttrCopyOneAttribute does) into *Attrs:
 * one that *Attrs lacks is appended; one it has already (same id, or same
 * name for named ones) takes Src's value when Replace is non-zero and is
 * kept otherwise. */
VORN_API void AttrMergeAttributes(VornAttribStruct **Attrs, const VornAttribStruct *Src,
                                  int Replace);

VORN_EXTERN_C_END

#endif /* VORN_ATTR_MERGE_H */
