// The seven impossible-model functions: their local data, the handling of
// the host's events they share and the mouse and key handlers.
#ifndef KELMO_DLL_IMPOSSIBLE_H
#define KELMO_DLL_IMPOSSIBLE_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrPickFilters.h"

// What every function keeps. Parameter indices: 0 Name, 1 the model, then
// (after the mode choice of the all-modes function) zone, impact and the
// maximum edge length.
class VrnMdlrImpossibleLclClass : public VrnMdlrKitData
{
  public:
    // Shift: 1 when a mode choice sits before the zone (the all-modes row).
    VrnMdlrImpossibleLclClass(const VrnMdlrFuncInfoStruct *FI, int Shift = 0);
    ~VrnMdlrImpossibleLclClass() override;

    int ZoneIndex() const { return 2 + Shift; }
    int ImpactIndex() const { return 3 + Shift; }
    int MaxEdgeIndex() const { return 4 + Shift; }

    VrnMdlrObjParamStruct ModelParam;
    double DeformZone = 0.1;
    double DeformImpact = 0.1;
    double MaxEdgeLength = 0;
    double LinearPrevX = 0, ConicPrevX = 0, ScalePrevX = 0;
    int ActiveOp = -1;
    int Dragging = 0;
    VrnMdlrPickFilters PickFilters;
    double Pt1[3] = {-VORN_INFINITY, 0, 0};
    double Pt2[3] = {-VORN_INFINITY, 0, 0};
    double ConicCenter[3] = {-VORN_INFINITY, 0, 0};
    double ViewDir[3] = {0, 0, 1};
    int FreeColor[3] = {100, 255, 255};
    int FullColor[3] = {255, 100, 255};
    VPObjectStruct *TempMarkObj = nullptr;
    VPObjectStruct *TempRectObj = nullptr;
    VPObjectStruct *LclPolyObject = nullptr;
    double ViewMat[4][4] = {};
    double ViewInvMat[4][4] = {};
    double UpDir[3] = {0, 1, 0};
    double DepthDir[3] = {0, 0, 1};
    double RectOffset[3] = {0, 0, 0};
    int EditMode = -1;

    // The local modes' smoothing power and distance kind, wherever the
    // class keeps them.
    virtual double Smoothing() const { return 3.0; }
    virtual bool Distance3D() const { return true; }

  private:
    int Shift;
};

class VrnMdlrImpossibleLocaDeformLclClass : public VrnMdlrImpossibleLclClass
{
  public:
    explicit VrnMdlrImpossibleLocaDeformLclClass(const VrnMdlrFuncInfoStruct *FI);
    double Smoothing() const override { return SmoothingPower; }

    double SmoothingPower = 3.0;
};

class VrnMdlrImpossibleEucPtEdtLclClass : public VrnMdlrImpossibleLocaDeformLclClass
{
  public:
    explicit VrnMdlrImpossibleEucPtEdtLclClass(const VrnMdlrFuncInfoStruct *FI);
    bool Distance3D() const override { return Dist2Pt3D != 0; }

    int Dist2Pt3D = 1;
};

// The all-modes function: its mode chosen from a list; its local modes use
// the smoothing power 3 and 3D distances.
class VrnMdlrImpossibleSlctLclClass : public VrnMdlrImpossibleLclClass
{
  public:
    explicit VrnMdlrImpossibleSlctLclClass(const VrnMdlrFuncInfoStruct *FI);
    double Smoothing() const override { return SmoothingPower; }
    bool Distance3D() const override { return Dist2Pt3D != 0; }

    VrnMdlrOptionsParamStruct EditModeParam;
    double SmoothingPower = 3.0;
    int Dist2Pt3D = 1;
};

// The mode of each entry of the all-modes choice list, or -1 for an index
// outside it.
int VrnMdlrImpossibleModeOfChoice(int Index);

// The handlers of the seven rows.
void VrnMdlrImpossibleAllMdl(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrImpossibleLineEdit(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrImpossibleEucPtEdit(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrImpossibleGdscPtEdit(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrImpossibleLinear(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrImpossibleConical(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrImpossibleViewScale(VrnMdlrFuncInfoStruct *FI);

// The event handling they share (SetMode: the row's own mode is taken at the
// first call).
void VrnMdlrImpossibleProcess(VrnMdlrFuncInfoStruct *FI, int Mode, bool SetMode);
// The model of the "Model to Edit" parameter copied and triangulated into
// LclPolyObject; false, with the selection message, when it is no polygon
// model or surface.
bool VrnMdlrImpossibleSelectModel(VrnMdlrFuncInfoStruct *FI);
// The model's planes recomputed; with Clear, its marks removed.
void VrnMdlrImpossibleUpdateModel(VrnMdlrFuncInfoStruct *FI, bool Clear);
// Geodesic distances from the point of operation over the model; an
// intermediate update when RequestUpdate.
void VrnMdlrImpossibleGeodesicDist(VrnMdlrFuncInfoStruct *FI, VrnMdlrImpossibleLclClass *Data,
                                   bool RequestUpdate);

// The view windows' handlers (user data: the call record).
int VrnMdlrImpossibleMouseCB(VrnMdlrMouseEventStruct *Event);
int VrnMdlrImpossibleKeyCB(VrnMdlrKeyEventStruct *Event);

#endif
