// The bend-and-twist deformation: its local data and the operations its
// handler and its mouse and generic-event handlers share.
#ifndef KELMO_DLL_DEFORM_3D_H
#define KELMO_DLL_DEFORM_3D_H

#include "KelmoDllDeform3DGeom.h"
#include "KelmoDllDeformHeldKeys.h"
#include "KelmoDllExtensions.h"
#include "VrnMdlrPickFilters.h"

class VrnMdlrDeform3DLclClass : public VrnMdlrLclDataClass, public DeformHeldKeys
{
  public:
    explicit VrnMdlrDeform3DLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Object, ParamPtr[2] = &HandleScale;
        ParamPtr[3] = &MaxEdgeLen, ParamPtr[4] = &SmoothNormals;
    }
    ~VrnMdlrDeform3DLclClass() override;
    VrnMdlrDeform3DLclClass(const VrnMdlrDeform3DLclClass &) = delete;
    VrnMdlrDeform3DLclClass &operator=(const VrnMdlrDeform3DLclClass &) = delete;

    VrnMdlrObjParamStruct Object;
    double HandleScale = 1.0, MaxEdgeLen = 0, SmoothNormals = 0;
    VrnMdlrPickFilters PickFilters;
    int Dragging = 0, PushUndoPending = 0;
    int DropPending = 0, DropLocked = 0;
    bool SecondaryState = false;
    double SecondaryRef = 0;
    int HandleId = 0;
    Deform3DControllerStruct *Controller = nullptr;
    double StartX = 0, StartY = 0;
    VPObjectStruct *DroppedObj = nullptr; // not owned
    VPObjectStruct *OrigObj = nullptr, *WorkObj = nullptr;
    char *HighlightName = nullptr; // "None" when nothing is highlighted
};

void VrnMdlrDeform3D(VrnMdlrFuncInfoStruct *FI);
int Deform3DMouseCB(VrnMdlrMouseEventStruct *Event);
int Deform3DGenericCB(VrnMdlrGenericEventStruct *Event);

// (Re)starts controller and copies on Obj; false (with the message, nothing
// changed) when Obj has no extent.
bool Deform3DSetup(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj);
// Shows the end frames and the rod as this function's temporary objects.
void Deform3DCtrlShow(Deform3DControllerStruct *C, VrnMdlrFuncInfoStruct *FI);
// Makes Obj the one to deform: shown, its transform attribute dropped, set
// up, pushed on the undo list and hidden again.
void Deform3DTakeObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);

#endif
