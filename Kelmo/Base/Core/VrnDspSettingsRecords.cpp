/*
 * Fills four settings records with defaults and converts them to and from hexadecimal text made of
 * their raw bytes. Each reader runs the matching Init function first and decodes over the result,
 * so a refused text leaves the defaults in place. Because the text mirrors the memory layout,
 * changing the size, order or type of a record's fields changes which texts can be read and what
 * they mean.
 */
#include "VrnDspSettingsRecords.h"

#include <cmath>
#include <cstring>

#include "VrnDspHexCodec.h"


namespace
{

constexpr int kDefaultScaleSteps = 10;
constexpr double kDefaultScaleBase = 2.0;

// The values follow the struct's member order. The trailing 0 and 1 are the same for each default
// colour here, so callers give only the three channels.
VrnDspRGBColorStruct DefinedColour(unsigned char Red, unsigned char Green, unsigned char Blue)
{
    return VrnDspRGBColorStruct{Red, Green, Blue, 0, 1};
}

} // namespace

// Props must point to a record, as nothing checks for null. The same pointer comes back, so the
// call can stand inside an expression.
VrnDspGridShadowPropsStruct *VrnDspGridShadowPropsInit(VrnDspGridShadowPropsStruct *Props)
{
    Props->Relative = 0;
    Props->FixedSize = 1;
    Props->FixedPlaneSize = 5.0;
    Props->PlanesTransparency = 0.5;
    Props->ShowXYPlane = 1;
    Props->ShowXZPlane = 0;
    Props->ShowYZPlane = 0;
    // All three rectangles hold six values, so one loop clears them together.
    for (int i = 0; i < 6; i++) {
        Props->XYPlaneRect[i] = 0.0;
        Props->XZPlaneRect[i] = 0.0;
        Props->YZPlaneRect[i] = 0.0;
    }
    Props->YZPlaneTranslation = 0.0;
    Props->XZPlaneTranslation = 0.0;
    Props->XYPlaneTranslation = 0.0;
    Props->XYPlaneColor = DefinedColour(116, 95, 54);
    Props->YZPlaneColor = DefinedColour(116, 95, 54);
    Props->XZPlaneColor = DefinedColour(116, 95, 54);
    Props->XYShadowColor = DefinedColour(20, 20, 20);
    Props->YZShadowColor = DefinedColour(20, 20, 20);
    Props->XZShadowColor = DefinedColour(20, 20, 20);
    Props->TranslationSnapStep = 0.2;
    Props->RotationSnapStep = 10.0;
    Props->ScaleBase = kDefaultScaleBase;
    Props->ScaleSteps = kDefaultScaleSteps;
    // The factor is the tenth root of 2, about 1.0718, so ten snaps in a row double the size. It
    // is stored rather than worked out on reading: changing ScaleBase or ScaleSteps alone leaves
    // it as it was.
    Props->ScaleSnapFactor = std::pow(kDefaultScaleBase, 1.0 / kDefaultScaleSteps);
    Props->GridLineColor = DefinedColour(128, 128, 64);
    Props->DrawGridLines = 1;
    Props->HighlightEveryNthLine = 5;
    Props->SnapToGrid = 0;
    return Props;
}

VrnDspConfigPanelPropsStruct *VrnDspConfigPanelPropsInit(VrnDspConfigPanelPropsStruct *Props)
{
    Props->HighlightColor[0] = DefinedColour(150, 240, 255);
    Props->HighlightColor[1] = DefinedColour(50, 200, 255);
    Props->HighlightColor[2] = DefinedColour(25, 100, 255);
    Props->SelectionColor[0] = DefinedColour(200, 150, 215);
    Props->SelectionColor[1] = DefinedColour(170, 90, 190);
    Props->SelectionColor[2] = DefinedColour(140, 65, 160);
    for (int i = 0; i < 3; i++) {
        Props->HighlightLineWidth[i] = 2.0;
        Props->SelectionLineWidth[i] = 2.0;
    }
    Props->SelectableGeometryKinds = kVrnDspGeomKindsDefault;
    Props->SelectableObjectKinds = kVrnDspObjKindsDefault;
    Props->AutoHighlight = 1;
    Props->UpdateDependents = 1;
    Props->KeptByte90 = 0;
    Props->MoveObjectOnDrag = 0;
    Props->HighlightSelection = 1;
    Props->SelectionOnHidden = 1;
    Props->SelectionInHierarchy = 1;
    Props->CollapseHierarchyChildren = 10;
    Props->KeptReal104 = 0.1;
    Props->ControllerMinSize = 0.1;
    Props->ControllerTransparency = 0.0;
    Props->ControllerRelTessellation = 1.0;
    Props->SelectionDistance = 0.02;
    Props->FullScreenOpenPanels = 0;
    Props->FullScreenUpdateWin = 0;
    Props->FullScreenDisplay = 1;
    Props->ControllerAxisParallel = 1;
    Props->ControllerHideOnStart = 0;
    Props->ImmediateDependencyUpdate = 1;
    Props->SubdivisionTolerance = 0.01;
    Props->NumericTolerance = 1e-8;
    Props->StepSize = 0.01;
    Props->CameraTransitionSteps = 30.0;
    // The whole array is cleared, not just its first character, because the hexadecimal text
    // covers each byte of the record and leftovers would be written out with it.
    std::memset(Props->ImageFileName, 0, sizeof(Props->ImageFileName));
    Props->ImageFileNameEdited = 1;
    Props->InterpInsertOnAssign = 1;
    Props->InterpGenerateScript = 0;
    Props->InterpAutoSave = 0;
    Props->InterpreterType = 1;
    Props->ControllerShape = 0;
    return Props;
}

VrnDspAxesPropsStruct *VrnDspAxesPropsInit(VrnDspAxesPropsStruct *Props)
{
    Props->VariantIndex = 0;
    Props->Visible = 1;
    Props->Scale = 1.0;
    return Props;
}

VrnDspMouseSensePropsStruct *VrnDspMouseSensePropsInit(VrnDspMouseSensePropsStruct *Props)
{
    Props->MouseFactor = 1.0;
    Props->WheelFactor = 1.0;
    Props->AlternativeFactor = 0.1;
    Props->AlternativeMode = 0;
    return Props;
}

// Copies the gaps between fields too, so the copy encodes to the same text as the source. The two
// records must not overlap, as memcpy requires.
void VrnDspMouseSensePropsCopy(VrnDspMouseSensePropsStruct *Dest,
                               const VrnDspMouseSensePropsStruct *Src)
{
    std::memcpy(Dest, Src, sizeof(*Dest));
}

std::string VrnDspGridShadowPropsToHex(const VrnDspGridShadowPropsStruct &Props)
{
    // Encodes the full size of the record, gaps included, which gives the digit count that the
    // reader below asks for.
    return VrnDspHexEncode(&Props, sizeof(Props));
}

std::string VrnDspConfigPanelPropsToHex(const VrnDspConfigPanelPropsStruct &Props)
{
    return VrnDspHexEncode(&Props, sizeof(Props));
}

std::string VrnDspAxesPropsToHex(const VrnDspAxesPropsStruct &Props)
{
    return VrnDspHexEncode(&Props, sizeof(Props));
}

std::string VrnDspMouseSensePropsToHex(const VrnDspMouseSensePropsStruct &Props)
{
    return VrnDspHexEncode(&Props, sizeof(Props));
}

bool VrnDspGridShadowPropsFromHex(VrnDspGridShadowPropsStruct *Props, const char *Text)
{
    // The defaults have to come first: run after the decoding, they would overwrite what was read.
    VrnDspGridShadowPropsInit(Props);
    return VrnDspHexDecode(Text, kVrnDspHexNameGridShadow, Props, sizeof(*Props));
}

bool VrnDspAxesPropsFromHex(VrnDspAxesPropsStruct *Props, const char *Text)
{
    VrnDspAxesPropsInit(Props);
    return VrnDspHexDecode(Text, kVrnDspHexNameAxes, Props, sizeof(*Props));
}

bool VrnDspMouseSensePropsFromHex(VrnDspMouseSensePropsStruct *Props, const char *Text)
{
    VrnDspMouseSensePropsInit(Props);
    return VrnDspHexDecode(Text, kVrnDspHexNameMouseSense, Props, sizeof(*Props));
}

bool VrnDspConfigPanelPropsFromHex(VrnDspConfigPanelPropsStruct *Props, const char *Text)
{
    VrnDspConfigPanelPropsInit(Props);
    // Leaving early is enough here, since the defaults have already filled the name with zeros.
    if (!VrnDspHexDecode(Text, kVrnDspHexNameConfigPanel, Props, sizeof(*Props)))
        return false;
    // The decoded bytes may fill the array without a terminator. Overwriting the last one lets the
    // name be read as a C string, at the cost of its final character if all were used.
    Props->ImageFileName[sizeof(Props->ImageFileName) - 1] = '\0';
    return true;
}

bool VrnDspConfigPanelPropsFromGuiState(VrnDspConfigPanelPropsStruct *Props, const char *Text)
{
    // On refusal the record keeps its plain defaults, and the mask below is not applied to them.
    if (!VrnDspConfigPanelPropsFromHex(Props, Text))
        return false;
    // The mask can only clear bits, so a kind that the text switched off stays off.
    Props->SelectableObjectKinds &= kVrnDspObjKindsAll;
    // Clearing just the first character would leave the rest of the old name in the record and in
    // the next text made from it.
    std::memset(Props->ImageFileName, 0, sizeof(Props->ImageFileName));
    return true;
}
