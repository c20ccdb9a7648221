// The multi-resolution curve editor: its local data, the modelling function,
// its routines and its input handlers.
#ifndef KELMO_DLL_MRCRVS_H
#define KELMO_DLL_MRCRVS_H

#include <memory>

#include "VrnMdlrKit.h"
#include "KelmoDllMRCrvsDecomp.h"
#include "cagd.h"
#include "trim.h"

inline constexpr double kMRNoParam = -2.3197171528332553e25;
inline constexpr int kMRCurveKindBit = 0x40;
inline constexpr int kMRMaxInt = 0x7fffffff;
// Attribute ids of the surface information a curve on a surface carries.
inline constexpr VornAttrIDType kMRAttrUVCurve = 656;
inline constexpr VornAttrIDType kMRAttrAuxParams = 380;
inline constexpr VornAttrIDType kMRAttrWeight = 529;

class VrnMdlrMRCrvLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrMRCrvLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrMRCrvLclClass() override;

    VrnMdlrObjParamStruct CurveParam;
    int CtlPtEdit = 0;
    int Rational = 0;
    int Order = 4;
    int EndCond = 1;
    int Support = 50;
    int WasBezier = 0;
    int Selected = -1;
    double MRParam = kMRNoParam;
    int MRDragging = 0;
    int CtlPtDragging = 0;
    int WeightPicked = 0;
    VrnMdlrPickFilters PickFilters;
    // The surface under the curve is fetched by this name whenever it is
    // needed: a pointer kept between runs would dangle once the surface is
    // deleted or re-evaluated.
    char *SurfaceName = nullptr;
    double LastPos[3] = {0, 0, 0};
    CagdCrvStruct *UVCurve = nullptr;
    CagdCrvStruct *Curve = nullptr;
    std::unique_ptr<VrnMdlrMRDecompStruct> Decomp;
    double PointScale = 0.05;
};

void VrnMdlrMRCrvEdit(VrnMdlrFuncInfoStruct *FI);

// ---- Routines of the editor (MRCrvsEdit.cpp).
bool VrnMdlrMRCrvLoadCurve(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
void VrnMdlrMRCrvReadUVInfo(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj);
void VrnMdlrMRCrvAttachUVInfo(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
void VrnMdlrMRCrvPushUndo(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrMRCrvUndo(VrnMdlrFuncInfoStruct *FI);
CagdCrvStruct *VrnMdlrMRCrvApplyEndCond(CagdCrvStruct *Crv, int EndCond);
void VrnMdlrMRCrvBuildDecomp(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrMRCrvShowPreview(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrMRCrvReset(VrnMdlrFuncInfoStruct *FI);
// The surface's current geometry in world space, fetched by SurfaceName, or
// null; *Trimmed (when asked) its trimming loops, null for a plain surface.
const CagdSrfStruct *VrnMdlrMRCrvSurface(VrnMdlrFuncInfoStruct *FI,
                                         const TrimSrfStruct **Trimmed = nullptr);
// Whether the curve is edited in a surface's parameter space.
bool VrnMdlrMRCrvOnSurface(VrnMdlrFuncInfoStruct *FI);
CagdCrvStruct *VrnMdlrMRCrvSurfaceImage(VrnMdlrFuncInfoStruct *FI);
// Remakes Curve from UVCurve composed onto the surface.
void VrnMdlrMRCrvRecompose(VrnMdlrFuncInfoStruct *FI);
VPObjectStruct *VrnMdlrMRCrvRegion(VrnMdlrFuncInfoStruct *FI);

// ---- Input handlers (MRCrvsInput.cpp).
int VrnMdlrMRCrvPickCtlPt(VrnMdlrFuncInfoStruct *FI, const VrnMdlrMouseEventStruct *Event,
                          bool *WeightFlag);
int VrnMdlrMRCrvMouseCB(VrnMdlrMouseEventStruct *Event);
int VrnMdlrMRCrvKeyCB(VrnMdlrKeyEventStruct *Event);

inline VrnMdlrMRCrvLclClass *VrnMdlrMRCrvLocal(VrnMdlrFuncInfoStruct *FI)
{
    return dynamic_cast<VrnMdlrMRCrvLclClass *>(FI->LclData());
}

#endif
