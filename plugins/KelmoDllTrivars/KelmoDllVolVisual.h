// The group "Volumetric Visualization": a property over volumes shown as
// colours on geometry the kernel extracts from them, with a slicing plane
// the user moves and a colour bar.
#ifndef KELMO_DLL_VOL_VISUAL_H
#define KELMO_DLL_VOL_VISUAL_H

#include "KelmoDllTrivars.h"
#include "VrnMdlrColorMapParamStruct.h"

void KelmoDllVolVisualRegister();
void VrnMdlrVolumetricVisualFunc(VrnMdlrFuncInfoStruct *FI);

// The modes' option indices.
enum VrnMdlrVolVisMode {
    VRN_MDLR_VOL_VIS_BOUNDARY = 0,
    VRN_MDLR_VOL_VIS_ISO_PARAM,
    VRN_MDLR_VOL_VIS_PLANAR,
    VRN_MDLR_VOL_VIS_ISO_VALUE,
    VRN_MDLR_VOL_VIS_DISPLACE,
};

struct VrnMdlrVolVisLclClass : VrnMdlrLclDataClass {
    explicit VrnMdlrVolVisLclClass(VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrVolVisLclClass() override;
    VPObjectStruct *GeometryObj() const { return static_cast<VPObjectStruct *>(Geometry.GetObj()); }
    VPObjectStruct *PropertyObj() const { return static_cast<VPObjectStruct *>(Property.GetObj()); }

    VrnMdlrObjParamStruct Geometry, Property;
    int PropertyCoord = 1;
    double MinMax[3] = {0, 1, 0};
    VrnMdlrColorMapParamStruct *ColorMap;
    VrnMdlrOptionsParamStruct VisMode;
    int IsoDir = 1301;
    double ParamValue = 0.1;
    double Transparency = 0.8;
    double PolyMaxEdgeLen = 0;
    int DrawColorBar = 1;
    double ColorBarPos[3] = {-0.6, -0.3, 1.0};
    // The slicing plane once shown (the host's temporary object then) and
    // its last matrix as the host reported it.
    VPObjectStruct *SlicePlane = nullptr;
    double SlicePlaneMat[16] = {};
    bool HasSlicePlaneMat = false;
    VrnMdlrTransformUpdateStruct PlaneUpdate;
    VrnMdlrFuncInfoStruct *FuncInfo;
};

// The slicing plane (KelmoDllVolVisualPlane.cpp): shown at the geometry's
// mid height, three times as wide, under the host's transformation tool; and
// put away.
void VolVisSlicePlaneOn(VrnMdlrFuncInfoStruct *FI, VrnMdlrVolVisLclClass *D);
void VolVisSlicePlaneOff(VrnMdlrFuncInfoStruct *FI, VrnMdlrVolVisLclClass *D);
// (A, B, C, D) of the plane as last moved; false without a plane surface.
bool VolVisPlaneEquation(const VrnMdlrVolVisLclClass *D, double Plane[4]);

#endif
