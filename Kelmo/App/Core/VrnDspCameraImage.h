// A view window's camera as the GUI state and scene files keep it: the
// hexadecimal text of the 136 bytes of VrnDspCameraParamsStruct (272 digits).
#ifndef VRN_DSP_CAMERA_IMAGE_H
#define VRN_DSP_CAMERA_IMAGE_H

#include <string>

#include "VrnDspDbCameraParams.h"

inline constexpr size_t kVrnDspCameraImageDigits = 2 * sizeof(VrnDspCameraParamsStruct);

std::string VrnDspCameraParamsToHex(const VrnDspCameraParamsStruct &Params);

// Params first gets the camera defaults, then the text's bytes when it holds
// exactly 272 hexadecimal digits; otherwise the inconsistency message with
// "Camera Properties" is logged (nothing for a null or empty text) and the
// defaults stay. True when the text was taken.
bool VrnDspCameraParamsFromHex(VrnDspCameraParamsStruct *Params, const char *Text);

#endif
