/*
 * Converts the camera struct's raw bytes to hexadecimal and back, so a change of its layout
 * changes the stored format.
 */
#include "VrnDspCameraImage.h"

#include "VrnDspHexCodec.h"

std::string VrnDspCameraParamsToHex(const VrnDspCameraParamsStruct &Params)
{
    return VrnDspHexEncode(&Params, sizeof(Params));
}

bool VrnDspCameraParamsFromHex(VrnDspCameraParamsStruct *Params, const char *Text)
{
    *Params = VrnDspCameraParamsDefault();
    return VrnDspHexDecode(Text, kVrnDspHexNameCamera, Params, sizeof(*Params));
}
