// The light record that light objects, panels and plug-ins exchange, and its
// form in files: a kernel point object at the light's place whose attributes
// carry switches and colours.
#ifndef VRN_DSP_DB_LIGHT_PARAMS_H
#define VRN_DSP_DB_LIGHT_PARAMS_H

#include "VrnDspLightParams.h"
#include "attr.h"

struct VPObjectStruct;

// Kernel attribute ids of a saved light's point object.
inline constexpr int kVrnDspAttrLightMark = 400;       // "" marks a light
inline constexpr int kVrnDspAttrLightActive = 174;     // int
inline constexpr int kVrnDspAttrLightAmbientOn = 181;  // int
inline constexpr int kVrnDspAttrLightDiffuseOn = 270;  // int
inline constexpr int kVrnDspAttrLightSpecularOn = 578; // int
inline constexpr int kVrnDspAttrLightAmbient = 183;    // "%d, %d, %d"
inline constexpr int kVrnDspAttrLightSpecular = 577;   // "%d, %d, %d"
inline constexpr int kVrnDspAttrLightDiffuse = VORN_ATTR_ID_RGB; // the kernel's RGB colour
inline constexpr int kVrnDspAttrLightPosKind = 639;    // "POINT_POS" / "POINT_INFTY"

// All switches on, ambient (25, 25, 25, 255), diffuse and specular white,
// all colours valid, position (1, 1, 3, 0); gaps zero.
VrnDspLightParamsStruct VrnDspLightParamsDefault();

bool VrnDspLightParamsEqual(const VrnDspLightParamsStruct &A, const VrnDspLightParamsStruct &B);

// A new kernel point object named Name at (x/w, y/w, z/w), or at (x, y, z)
// for w = 0, with the light attributes: ambient and specular colours only
// when they differ from the defaults; `invisible` only when Hidden.
VPObjectStruct *VrnDspLightParamsToPointObject(const VrnDspLightParamsStruct &Params,
                                               const char *Name, bool Hidden);

// Reads a saved light: false (Params untouched) when Point is not a point
// object marked as a light. Otherwise Params starts from the defaults with
// w = 0; x, y, z are the point, w is 1 for "POINT_POS" (any case); switches
// are taken when 0 or 1, colours when their text reads as three numbers
// 0..255. *Invisible (when not null) receives `invisible` when 0 or 1, else -1.
bool VrnDspLightParamsFromPointObject(const VPObjectStruct *Point, VrnDspLightParamsStruct *Params,
                                      int *Invisible);

#endif
