#include "VrnDspSettingsRecords.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "VrnDspHexCodec.h"

// The layouts are a file format: every offset the files rely on is checked.
#define VRN_DSP_CHECK_OFFSET(Record, Member, Offset)                                               \
    static_assert(offsetof(Record, Member) == (Offset), #Record "::" #Member)

static_assert(std::is_standard_layout_v<VrnDspGridShadowPropsStruct> &&
              std::is_trivially_copyable_v<VrnDspGridShadowPropsStruct>);
static_assert(sizeof(VrnDspGridShadowPropsStruct) == 288);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, Relative, 0);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, FixedSize, 1);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, Gap2, 2);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, FixedPlaneSize, 8);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, PlanesTransparency, 16);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, ShowXYPlane, 24);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, ShowXZPlane, 25);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, ShowYZPlane, 26);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, Gap27, 27);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, XYPlaneRect, 32);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, XZPlaneRect, 80);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, YZPlaneRect, 128);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, YZPlaneTranslation, 176);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, XZPlaneTranslation, 184);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, XYPlaneTranslation, 192);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, XYPlaneColor, 200);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, YZPlaneColor, 205);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, XZPlaneColor, 210);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, XYShadowColor, 215);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, YZShadowColor, 220);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, XZShadowColor, 225);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, Gap230, 230);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, TranslationSnapStep, 232);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, RotationSnapStep, 240);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, ScaleSnapFactor, 248);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, ScaleBase, 256);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, ScaleSteps, 264);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, GridLineColor, 268);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, DrawGridLines, 273);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, Gap274, 274);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, HighlightEveryNthLine, 276);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, SnapToGrid, 280);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, PerspectiveShadows, 281);
VRN_DSP_CHECK_OFFSET(VrnDspGridShadowPropsStruct, Gap282, 282);

static_assert(std::is_standard_layout_v<VrnDspConfigPanelPropsStruct> &&
              std::is_trivially_copyable_v<VrnDspConfigPanelPropsStruct>);
static_assert(sizeof(VrnDspConfigPanelPropsStruct) == 464);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, HighlightColor, 0);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, Gap15, 15);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, HighlightLineWidth, 16);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, SelectionColor, 40);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, Gap55, 55);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, SelectionLineWidth, 56);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, SelectableGeometryKinds, 80);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, SelectableObjectKinds, 84);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, AutoHighlight, 88);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, UpdateDependents, 89);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, KeptByte90, 90);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, MoveObjectOnDrag, 91);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, HighlightSelection, 92);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, SelectionOnHidden, 93);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, SelectionInHierarchy, 94);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, Gap95, 95);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, CollapseHierarchyChildren, 96);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, Gap100, 100);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, KeptReal104, 104);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, ControllerMinSize, 112);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, ControllerTransparency, 120);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, ControllerRelTessellation, 128);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, SelectionDistance, 136);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, FullScreenOpenPanels, 144);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, FullScreenUpdateWin, 145);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, Gap146, 146);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, FullScreenDisplay, 148);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, ControllerAxisParallel, 152);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, ControllerHideOnStart, 153);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, ImmediateDependencyUpdate, 154);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, Gap155, 155);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, SubdivisionTolerance, 160);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, NumericTolerance, 168);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, StepSize, 176);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, CameraTransitionSteps, 184);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, ImageFileName, 192);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, ImageFileNameEdited, 448);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, InterpInsertOnAssign, 452);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, InterpGenerateScript, 453);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, InterpSaveVisualAttrs, 454);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, InterpAutoSave, 455);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, InterpreterType, 456);
VRN_DSP_CHECK_OFFSET(VrnDspConfigPanelPropsStruct, ControllerShape, 460);

static_assert(std::is_trivially_copyable_v<VrnDspAxesPropsStruct>);
static_assert(sizeof(VrnDspAxesPropsStruct) == 16);
VRN_DSP_CHECK_OFFSET(VrnDspAxesPropsStruct, VariantIndex, 0);
VRN_DSP_CHECK_OFFSET(VrnDspAxesPropsStruct, Visible, 4);
VRN_DSP_CHECK_OFFSET(VrnDspAxesPropsStruct, Gap5, 5);
VRN_DSP_CHECK_OFFSET(VrnDspAxesPropsStruct, Scale, 8);

static_assert(std::is_trivially_copyable_v<VrnDspMouseSensePropsStruct>);
static_assert(sizeof(VrnDspMouseSensePropsStruct) == 32);
VRN_DSP_CHECK_OFFSET(VrnDspMouseSensePropsStruct, MouseFactor, 0);
VRN_DSP_CHECK_OFFSET(VrnDspMouseSensePropsStruct, WheelFactor, 8);
VRN_DSP_CHECK_OFFSET(VrnDspMouseSensePropsStruct, AlternativeFactor, 16);
VRN_DSP_CHECK_OFFSET(VrnDspMouseSensePropsStruct, AlternativeMode, 24);
VRN_DSP_CHECK_OFFSET(VrnDspMouseSensePropsStruct, Gap28, 28);

#undef VRN_DSP_CHECK_OFFSET

namespace
{

constexpr int kDefaultScaleSteps = 10;
constexpr double kDefaultScaleBase = 2.0;

VrnDspColor5Struct DefinedColour(unsigned char Red, unsigned char Green, unsigned char Blue)
{
    return VrnDspColor5Struct{Red, Green, Blue, 0, 1};
}

} // namespace

VrnDspGridShadowPropsStruct *VrnDspGridShadowPropsInit(VrnDspGridShadowPropsStruct *Props)
{
    Props->Relative = 0;
    Props->FixedSize = 1;
    Props->FixedPlaneSize = 5.0;
    Props->PlanesTransparency = 0.5;
    Props->ShowXYPlane = 1;
    Props->ShowXZPlane = 0;
    Props->ShowYZPlane = 0;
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

void VrnDspMouseSensePropsCopy(VrnDspMouseSensePropsStruct *Dest,
                               const VrnDspMouseSensePropsStruct *Src)
{
    std::memcpy(Dest, Src, sizeof(*Dest));
}

std::string VrnDspGridShadowPropsToHex(const VrnDspGridShadowPropsStruct &Props)
{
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
    if (!VrnDspHexDecode(Text, kVrnDspHexNameConfigPanel, Props, sizeof(*Props)))
        return false;
    Props->ImageFileName[sizeof(Props->ImageFileName) - 1] = '\0';
    return true;
}

bool VrnDspConfigPanelPropsFromGuiState(VrnDspConfigPanelPropsStruct *Props, const char *Text)
{
    if (!VrnDspConfigPanelPropsFromHex(Props, Text))
        return false;
    Props->SelectableObjectKinds &= kVrnDspObjKindsAll;
    std::memset(Props->ImageFileName, 0, sizeof(Props->ImageFileName));
    return true;
}
