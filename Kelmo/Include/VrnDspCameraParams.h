// The camera record that camera objects, view windows, panels and plug-ins
// exchange. It is also stored byte for byte as hex text (the view windows'
// cameras in the GUI state), so its layout is fixed. Its defaults are
// VrnDspCameraParamsDefault(); a value-initialised record ({}) is all zero.
#ifndef VRN_DSP_CAMERA_PARAMS_H
#define VRN_DSP_CAMERA_PARAMS_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct VrnDspCameraParamsStruct {
    // A view writes 1 here; a camera object keeps its visibility (1 shown).
    int32_t Kind;
    unsigned char Gap4[4];
    double EyePos[3];
    double LookAt[3];
    double UpVec[3];
    double FieldOfView; // degrees
    int32_t Perspective; // 0 orthographic, 1 perspective
    unsigned char Gap92[4];
    double NearClip;
    double FarClip;
    double Factor;      // carried through; interpolated by view transitions
    double AxialOffset; // moves the glyph along the line of sight
    double Size;        // the glyph's scale

    // The distance from the eye to the point looked at.
    double GetDistance() const
    {
        double sum = 0.0;
        for (int i = 0; i < 3; i++)
            sum += (EyePos[i] - LookAt[i]) * (EyePos[i] - LookAt[i]);
        return std::sqrt(sum);
    }
};
static_assert(std::is_standard_layout_v<VrnDspCameraParamsStruct> &&
              std::is_trivially_copyable_v<VrnDspCameraParamsStruct>);
static_assert(sizeof(VrnDspCameraParamsStruct) == 136);
static_assert(offsetof(VrnDspCameraParamsStruct, EyePos) == 8);
static_assert(offsetof(VrnDspCameraParamsStruct, LookAt) == 32);
static_assert(offsetof(VrnDspCameraParamsStruct, UpVec) == 56);
static_assert(offsetof(VrnDspCameraParamsStruct, FieldOfView) == 80);
static_assert(offsetof(VrnDspCameraParamsStruct, Perspective) == 88);
static_assert(offsetof(VrnDspCameraParamsStruct, NearClip) == 96);
static_assert(offsetof(VrnDspCameraParamsStruct, FarClip) == 104);
static_assert(offsetof(VrnDspCameraParamsStruct, Factor) == 112);
static_assert(offsetof(VrnDspCameraParamsStruct, AxialOffset) == 120);
static_assert(offsetof(VrnDspCameraParamsStruct, Size) == 128);

// Kind 1, eye (1, 1, 1), look-at (0, 0, 0), up (0, 0, 1), 45 degrees,
// orthographic, clipping -10 and 50, factor 1, offset -2, size 0.5; gaps zero.
inline VrnDspCameraParamsStruct VrnDspCameraParamsDefault()
{
    VrnDspCameraParamsStruct params{};
    params.Kind = 1;
    params.EyePos[0] = params.EyePos[1] = params.EyePos[2] = 1.0;
    params.UpVec[2] = 1.0;
    params.FieldOfView = 45.0;
    params.Perspective = 0;
    params.NearClip = -10.0;
    params.FarClip = 50.0;
    params.Factor = 1.0;
    params.AxialOffset = -2.0;
    params.Size = 0.5;
    return params;
}

#endif
