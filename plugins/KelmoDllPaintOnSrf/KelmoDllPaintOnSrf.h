// The texture painter plug-in: its one modelling function and the filters
// its file dialogs use.
#ifndef KELMO_DLL_PAINT_ON_SRF_H
#define KELMO_DLL_PAINT_ON_SRF_H

#include "KelmoDllExtensions.h"
#include "KelmoDllPaintOnSrfBrush.h"
#include "KelmoDllPaintOnSrfTexture.h"
#include "vp.h"

inline constexpr const char *kPaintTextureFilter =
    "W:All files (*.*)|*.*|PNG files (*.png)|*.png|JPEG file (*.jpg)|*.jpg|PPM file (*.ppm)|*.ppm";
inline constexpr const char *kPaintLoadFilter =
    "PNG files (*.png)|*.png|JPG files (*.jpg)|*.jpg|PPM files (*.ppm)|*.ppm|GIF files (*.gif)|*.gif";

void SrfTexturePaint(VrnMdlrFuncInfoStruct *FI);

#endif
