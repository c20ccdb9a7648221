// The light record that light objects, panels and plug-ins exchange; its
// defaults are VrnDspLightParamsDefault().
#ifndef VRN_DSP_LIGHT_PARAMS_H
#define VRN_DSP_LIGHT_PARAMS_H

#include <cstddef>
#include <type_traits>

#include "VrnDspSettingsProps.h"

struct VrnDspLightParamsStruct {
    unsigned char Active;
    unsigned char Visible; // mirrors the light object's visibility
    unsigned char AmbientOn;
    unsigned char DiffuseOn;
    unsigned char SpecularOn;
    VrnDspRGBColorStruct Ambient;
    VrnDspRGBColorStruct Diffuse;
    VrnDspRGBColorStruct Specular;
    unsigned char Gap20[4];
    // Homogeneous: w = 0 is a light at infinity in the direction x, y, z,
    // any other w a light at (x/w, y/w, z/w).
    double Position[4];
};
static_assert(std::is_standard_layout_v<VrnDspLightParamsStruct> &&
              std::is_trivially_copyable_v<VrnDspLightParamsStruct>);
static_assert(sizeof(VrnDspLightParamsStruct) == 56);
static_assert(offsetof(VrnDspLightParamsStruct, Diffuse) == 10);
static_assert(offsetof(VrnDspLightParamsStruct, Specular) == 15);
static_assert(offsetof(VrnDspLightParamsStruct, Gap20) == 20);
static_assert(offsetof(VrnDspLightParamsStruct, Ambient) == 5);
static_assert(offsetof(VrnDspLightParamsStruct, Position) == 24);

#endif
