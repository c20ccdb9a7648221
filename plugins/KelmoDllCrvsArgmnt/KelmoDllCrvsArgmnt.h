// The groups of the curve-arrangement plug-in: closed loops (and the
// surfaces inside them) from crossing planar curves, and tiles from a
// network of curves, and the tilers of the plane.
#ifndef KELMO_DLL_CRVS_ARGMNT_H
#define KELMO_DLL_CRVS_ARGMNT_H

#include "VrnMdlrKit.h"

void KelmoCrvsArrangement(VrnMdlrFuncInfoStruct *FI);
void KelmoCrvsNet2Tile(VrnMdlrFuncInfoStruct *FI);
void KelmoSemiRegTiler(VrnMdlrFuncInfoStruct *FI);
void KelmoCurveTiler(VrnMdlrFuncInfoStruct *FI);

#endif
