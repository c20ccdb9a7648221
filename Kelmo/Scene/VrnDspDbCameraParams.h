// The camera record that camera objects, view windows, panels and plug-ins
// exchange, and its form in files: a kernel point object at the eye whose
// attributes carry the rest. The record is also stored byte for byte as hex
// text (the view windows' cameras in the GUI state), so its layout is fixed.
#ifndef VRN_DSP_DB_CAMERA_PARAMS_H
#define VRN_DSP_DB_CAMERA_PARAMS_H

#include "VrnDspCameraParams.h"

struct VPObjectStruct;

// Kernel attribute ids of a saved camera's point object.
inline constexpr int kVrnDspAttrCameraMark = 226;  // "" marks a camera
inline constexpr int kVrnDspAttrCameraLookAt = 404; // "%.7g %.7g %.7g"
inline constexpr int kVrnDspAttrCameraUp = 649;     // "%.7g %.7g %.7g"
inline constexpr int kVrnDspAttrCameraClip = 234;   // near and far, "%.7g %.7g"
inline constexpr int kVrnDspAttrCameraFov = 323;    // real
inline constexpr int kVrnDspAttrCameraFactor = 555; // real
inline constexpr int kVrnDspAttrCameraPersp = 518;  // int, 1 perspective
// Shared with every saved object: 1 when hidden.

// True when every field (gaps aside) is equal.
bool VrnDspCameraParamsEqual(const VrnDspCameraParamsStruct &A, const VrnDspCameraParamsStruct &B);

// A new kernel point object at the eye, named Name, with the camera
// attributes; `invisible` is set only when Hidden. The caller owns it.
VPObjectStruct *VrnDspCameraParamsToPointObject(const VrnDspCameraParamsStruct &Params,
                                                const char *Name, bool Hidden);

// Reads a saved camera: false (Params untouched) when Point is not a point
// object marked as a camera. Otherwise Params starts from the defaults (Kind 1,
// offset -2 and size 0.5 included), the eye is the point, and each attribute
// replaces its fields only when it reads well: look-at and up with three
// numbers, clipping with two, reals when present, perspective when 0 or 1.
// *Invisible (when not null) receives `invisible` when it is 0 or 1, else -1.
bool VrnDspCameraParamsFromPointObject(const VPObjectStruct *Point,
                                       VrnDspCameraParamsStruct *Params, int *Invisible);

#endif
