// The planar deformation: its local data and the operations its handler
// and mouse handler share.
#ifndef KELMO_DLL_DEFORM_2D_H
#define KELMO_DLL_DEFORM_2D_H

#include "KelmoDllDeform2DMath.h"
#include "KelmoDllDeformHeldKeys.h"
#include "VrnMdlrKit.h"
#include "VrnMdlrPolyTriangles.h"
#include "KelmoMdlrDllListVals.h"
#include "VrnDspCameraParams.h"

// Keeps the state that the handler and the mouse handler share between runs of one dialog. The
// constructor ties the user's parameters to fixed positions, and the handler's widget numbers,
// ranges and enable calls rely on them. The remaining members are working state: the projection
// plane, the two surfaces, the object's parameter form and the drag in progress.
class VrnMdlrDeform2DLclClass : public VrnMdlrKitData, public DeformHeldKeys
{
  public:
    explicit VrnMdlrDeform2DLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Object, &DeformType);
        BindInOrder(3, &UOrder, &VOrder);
        // One position takes the whole array, so the handler tells its three values apart by the
        // minor widget index.
        ParamPtr[5] = DeformParams;
        BindInOrder(6, &ShowSrf, &InteriorOnly);
        PointParams(9, ProjDir, CtlPts);
    }
    ~VrnMdlrDeform2DLclClass() override;
    // A copy would share CtlPts and the surface pointers with its source.
    VrnMdlrDeform2DLclClass(const VrnMdlrDeform2DLclClass &) = delete;
    VrnMdlrDeform2DLclClass &operator=(const VrnMdlrDeform2DLclClass &) = delete;

    VrnMdlrObjParamStruct Object;
    // The handler tests these by index, 0 for None up to 4 for Surface Y Deform, so their order is
    // fixed. The start at 1 matches the initial Mode.
    VrnMdlrOptionsParamStruct DeformType{
        "None;Quad Setting;Surface XY Deform;Surface X Deform;Surface Y Deform", 1};
    int UOrder;
    int VOrder;
    double DeformParams[3] = {0, 0, 3};
    int ShowSrf;
    int InteriorOnly;
    double ProjDir[3] = {0, 0, 1};
    KelmoMdlrDllListValsClass *CtlPts = new KelmoMdlrDllListValsClass(VRN_MDLR_CTLPT_TABLE_EXPR, 0);
    // Normal n and offset d of the plane n.p + d = 0: with n = (0, 0, 1) the default 3 puts it at
    // z = -3.
    double ProjPlane[4] = {0, 0, 0, 3};
    VPObjectStruct *DeformObj = nullptr;
    int Mode = kDeform2DModeQuad;
    VrnMdlrPickFilters PickFilters;
    int SelectedCtlPt = -1;
    int Dragging = 0;
    CagdSrfStruct *BilinearSrf = nullptr, *DeformSrf = nullptr;
    int InverseWarned = 0;
    int OutsideWarned = 0;
    double Pt00[3] = {0, 0, 0}, Pt10[3] = {0, 0, 0}, Pt01[3] = {0, 0, 0}, Pt11[3] = {0, 0, 0};
    double PosOnPlane[3] = {0, 0, 0};
    VrnDspCameraParamsStruct ProjCamera = VrnDspCameraParamsDefault();
    int NoObjWarned = 0;
};

void VrnMdlrDeform2D(VrnMdlrFuncInfoStruct *FI);
int Deform2DMouseCB(VrnMdlrMouseEventStruct *Event);

void Deform2DReset(VrnMdlrFuncInfoStruct *FI);
void Deform2DCaptureView(VrnMdlrFuncInfoStruct *FI);
void Deform2DBuildSrf(VrnMdlrFuncInfoStruct *FI, int UOrder, int VOrder);
bool Deform2DCtlPtsToSrf(VrnMdlrFuncInfoStruct *FI);
void Deform2DSrfToCtlPts(VrnMdlrFuncInfoStruct *FI, bool Resize);
void Deform2DPrepareObj(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj);
VPObjectStruct *Deform2DMapObj(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *ParamObj);
// Pushes a copy of the deformation surface on the call's undo list.
void Deform2DPushSrf(VrnMdlrFuncInfoStruct *FI);
// The plane normal from ProjDir (unchanged, with the kernel warning, when zero).
void Deform2DNormalFromDir(VrnMdlrDeform2DLclClass *Data);

#endif
