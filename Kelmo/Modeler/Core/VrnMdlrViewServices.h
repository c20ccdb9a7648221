// The services of views, picking and the mouse cursor for plug-ins (their
// slots' signatures), served through the installed view host. Without a
// view window the active-view services fail (false or null), except that
// the current camera services leave the record as it is and give true.
#ifndef VRN_MDLR_VIEW_SERVICES_H
#define VRN_MDLR_VIEW_SERVICES_H

#include "VrnMdlrRecords.h"

struct VrnDspCameraParamsStruct;

VrnMdlrPickResultStruct VrnMdlrGeometricObjectSelection(VrnMdlrFuncInfoStruct *FI, double X,
                                                        double Y, int Flag);
// The previous pick filter; 0x20000000 (geometry kinds) and 0x40000000
// (object kinds) only ask.
int VrnMdlrPickGeomObjTypeMask(VrnMdlrFuncInfoStruct *FI, int Mask);
int VrnMdlrPickKelmoObjTypeMask(VrnMdlrFuncInfoStruct *FI, int Mask);
// From the highlighted (else the first selected) object up through its
// geometry parents, the first whose integer attribute AttributeId is 1;
// else the starting object.
VPObjectStruct *VrnMdlrPickGeometry(VrnMdlrFuncInfoStruct *FI, int AttributeId);
bool VrnMdlrSetCursorPosition(VrnMdlrFuncInfoStruct *FI, int X, int Y);
void VrnMdlrGetCursorPosition(VrnMdlrFuncInfoStruct *FI, int *X, int *Y);
void VrnMdlrSetCursorShape(VrnMdlrFuncInfoStruct *FI, int Shape);
void VrnMdlrCaptureCursorFocus(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventStruct *Event,
                               bool Capture);
bool VrnMdlrObj2ScrnCoords(VrnMdlrFuncInfoStruct *FI, const double *Point, double *Screen,
                           bool Normalised);
bool VrnMdlrScrn2ObjCoords(VrnMdlrFuncInfoStruct *FI, const double *Screen, double *Point);
bool VrnMdlrGetViewDir(VrnMdlrFuncInfoStruct *FI, double *Direction);
// Turns the active view to look along Direction, keeping its scale and
// translation.
bool VrnMdlrSetViewDir(VrnMdlrFuncInfoStruct *FI, const double *Direction);
bool VrnMdlrGetViewMat(VrnMdlrFuncInfoStruct *FI, double *Matrix);
bool VrnMdlrSetViewMat(VrnMdlrFuncInfoStruct *FI, const double *Matrix);
bool VrnMdlrGetProjMat(VrnMdlrFuncInfoStruct *FI, double *Matrix);
bool VrnMdlrHasViewWindow(VrnMdlrFuncInfoStruct *FI);
bool VrnMdlrGetCrntViewCameraProps(VrnMdlrFuncInfoStruct *FI, VrnDspCameraParamsStruct *Camera);
bool VrnMdlrSetCrntViewCameraProps(VrnMdlrFuncInfoStruct *FI, const VrnDspCameraParamsStruct *Camera);
void VrnMdlrRedrawScreen(VrnMdlrFuncInfoStruct *FI);
void *VrnMdlrCreateNewOffscreenWindow(VrnMdlrFuncInfoStruct *FI);
bool VrnMdlrReleaseOffscreenWindow(VrnMdlrFuncInfoStruct *FI, void *Window);

#endif
