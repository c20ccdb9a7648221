// Cameras and lights of the active scene for plug-ins (the services' slot
// signatures). A camera is found by the aliases "_Prev_Camera_" and
// "_Next_Camera_" (wrapping) or as the first camera whose display name
// begins with the given name, ignoring case; a light likewise. Names handed
// back live in a buffer the next call overwrites.
#ifndef VRN_MDLR_CAMERA_SERVICES_H
#define VRN_MDLR_CAMERA_SERVICES_H

#include "VrnMdlrRecords.h"

struct VrnDspCameraParamsStruct;
struct VrnDspLightParamsStruct;

// A new camera (named Name sanitised, else "CAMERA<n>" of the scene's
// counter) taking the record, shown when the record's first byte is set.
const char *VrnMdlrAddCamera(VrnMdlrFuncInfoStruct *FI, const char *Name,
                             const VrnDspCameraParamsStruct *Camera);
const char *VrnMdlrSetViewCamera(VrnMdlrFuncInfoStruct *FI, const char *Name, int Steps);
// With a name the camera's record, without one the active view's.
bool VrnMdlrGetCameraProps(VrnMdlrFuncInfoStruct *FI, const char *Name,
                           VrnDspCameraParamsStruct *Camera);
const char *VrnMdlrSetCameraProps(VrnMdlrFuncInfoStruct *FI, const char *Name,
                                  const VrnDspCameraParamsStruct *Camera, int Steps);
// A new light ("LIGHT<n>"), shown when the record's second byte is set.
const char *VrnMdlrAddLight(VrnMdlrFuncInfoStruct *FI, const char *Name,
                            const VrnDspLightParamsStruct *Light);
bool VrnMdlrGetLightProps(VrnMdlrFuncInfoStruct *FI, const char *Name, VrnDspLightParamsStruct *Light);
bool VrnMdlrSetLightProps(VrnMdlrFuncInfoStruct *FI, const char *Name,
                          const VrnDspLightParamsStruct *Light);

#endif
