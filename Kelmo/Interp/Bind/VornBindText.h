// Text as geometry: TEXTGEOM in the face LoadFont chose, TEXT2GEOM in a
// named face, TEXTLAYSHP laid out inside a bounding shape.
#ifndef KELMO_INTERP_VORN_BIND_TEXT_H
#define KELMO_INTERP_VORN_BIND_TEXT_H

#include "vp.h"

VPObjectStruct *TextGeom(const char *Text, const double *Spacing, const double *Scale);
VPObjectStruct *ConvertText2Geom(const char *Text, const char *Font, const double *Style,
                                 const double *A4, const double *Mode1, VPObjectStruct *Setup,
                                 const double *A7, const double *Mode2);
VPObjectStruct *LayoutTextOverShape(const char *Text, const char *Font, const double *Style,
                                    const double *A4, VPObjectStruct *Box, const double *A6,
                                    const double *Mode1, VPObjectStruct *Spacing,
                                    const double *Mode3, const double *Mode2,
                                    VPObjectStruct *Shape);

#endif
