// The settings records' defaults and their hexadecimal text in the GUI-state
// and scene files. The records themselves are shared with the plug-ins
// (VrnDspSettingsProps.h).
#ifndef VRN_DSP_SETTINGS_RECORDS_H
#define VRN_DSP_SETTINGS_RECORDS_H

#include <string>

#include "VrnDspSettingsProps.h"

// Set the defaults (gaps untouched) and return the record.
VrnDspGridShadowPropsStruct *VrnDspGridShadowPropsInit(VrnDspGridShadowPropsStruct *Props);
VrnDspConfigPanelPropsStruct *VrnDspConfigPanelPropsInit(VrnDspConfigPanelPropsStruct *Props);
VrnDspAxesPropsStruct *VrnDspAxesPropsInit(VrnDspAxesPropsStruct *Props);
VrnDspMouseSensePropsStruct *VrnDspMouseSensePropsInit(VrnDspMouseSensePropsStruct *Props);
void VrnDspMouseSensePropsCopy(VrnDspMouseSensePropsStruct *Dest,
                               const VrnDspMouseSensePropsStruct *Src);

// Hexadecimal text of each record (2 digits per byte).
std::string VrnDspGridShadowPropsToHex(const VrnDspGridShadowPropsStruct &Props);
std::string VrnDspConfigPanelPropsToHex(const VrnDspConfigPanelPropsStruct &Props);
std::string VrnDspAxesPropsToHex(const VrnDspAxesPropsStruct &Props);
std::string VrnDspMouseSensePropsToHex(const VrnDspMouseSensePropsStruct &Props);

// Reading back: the record first gets its defaults, then the text's bytes
// when it has exactly the record's digit count and only hexadecimal digits
// (else the inconsistency message; see VrnDspHexCodec.h). True when the text
// was taken.
bool VrnDspGridShadowPropsFromHex(VrnDspGridShadowPropsStruct *Props, const char *Text);
bool VrnDspAxesPropsFromHex(VrnDspAxesPropsStruct *Props, const char *Text);
bool VrnDspMouseSensePropsFromHex(VrnDspMouseSensePropsStruct *Props, const char *Text);
// The image file name always ends NUL-terminated, whatever the text held.
bool VrnDspConfigPanelPropsFromHex(VrnDspConfigPanelPropsStruct *Props, const char *Text);
// As read from the GUI state: besides, only the object-kind bits of
// kVrnDspObjKindsAll survive and the image file name is emptied.
bool VrnDspConfigPanelPropsFromGuiState(VrnDspConfigPanelPropsStruct *Props, const char *Text);

#endif
