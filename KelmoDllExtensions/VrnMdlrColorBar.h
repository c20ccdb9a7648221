// What plug-ins that paint a property through a colour map share: the
// map's colour of a normalised value, and the map's colour bar shown as a
// legend at a fixed place of the screen.
#ifndef VRN_MDLR_COLOR_BAR_H
#define VRN_MDLR_COLOR_BAR_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrColorMapParamStruct.h"
#include "geom.h"

// The colour (0 to 255 each) of T in [0, 1] on Map, and 1; black and 0 when
// the host has no colour for it (an empty map, T out of range).
inline int VrnMdlrColorMapRGB(VrnMdlrFuncInfoStruct *FI, const VrnMdlrColorMapList *Map, double T,
                              double *R, double *G, double *B)
{
    *R = *G = *B = 0;
    const unsigned char *rgb = KelmoMdlrDllGetMapColorRGBFromFloat(FI, Map, T);
    if (rgb == nullptr)
        return 0;
    *R = rgb[0];
    *G = rgb[1];
    *B = rgb[2];
    return 1;
}

// Map's colour bar of 50 cells, turned upright, scaled by Pos[2] (0.1 wide,
// 0.5 high at scale 1) and moved to (Pos[0], Pos[1]), shown as a temporary
// object named Name that ignores the view's transformation. Its display
// properties (null when the host has none, or no bar was made) for the
// caller to adjust.
inline VrnDspOglObjectPropsClass *VrnMdlrShowColorBar(VrnMdlrFuncInfoStruct *FI,
                                                      const VrnMdlrColorMapList *Map,
                                                      const double Pos[3], const char *Name)
{
    VPObjectStruct *bar = KelmoMdlrDllGetMapColorBarAsPolys(FI, Map, 50);
    if (bar == nullptr)
        return nullptr;
    const double s = Pos[2];
    VornHmgnMatType rot, scale, trans, tmp, mat;
    MatGenMatRotZ1(1.5707963267948966, rot);
    MatGenMatScale(0.1 * s, 0.5 * s, 1, scale);
    MatGenMatTrans(Pos[0], Pos[1], 0, trans);
    MatMultTwo4by4(tmp, rot, scale);
    MatMultTwo4by4(mat, tmp, trans);
    GMTransformObjectInPlace(bar, mat);
    VornFree(bar->ObjName);
    bar->ObjName = VornStrdup(Name);
    KelmoMdlrDllAddTempDisplayObject(FI, bar, false, 2, 1, true);
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, bar);
    if (props != nullptr) {
        const bool on = true;
        KelmoMdlrDllSetOGLProp(FI, props, "IgnrTrns", VRN_MDLR_OGL_PROP_BOOL, &on);
    }
    return props;
}

#endif
