// The settings records the scene database keeps, the panels edit, plug-ins
// receive and the GUI-state and scene files store as the hexadecimal text of
// their bytes. Their byte layout, gaps included, is a file format: every
// offset is checked below. Multi-byte values are little-endian, reals 64-bit
// IEEE doubles. Gap members are never set by the defaults; they travel
// through files as they are, and a value-initialised record ({}) has them
// zero. Colours are the program's one 5-byte colour; a record's colours
// start white and set until its defaults or a file give them.
#ifndef VRN_DSP_SETTINGS_PROPS_H
#define VRN_DSP_SETTINGS_PROPS_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "VrnDspColor.h"

// Grid planes, shadows and transform snapping (288 bytes).
struct VrnDspGridShadowPropsStruct {
    unsigned char Relative;  // planes placed relative to the scene
    unsigned char FixedSize; // planes take FixedPlaneSize
    unsigned char Gap2[6];
    double FixedPlaneSize;
    double PlanesTransparency; // 0 to 1
    unsigned char ShowXYPlane;
    unsigned char ShowXZPlane;
    unsigned char ShowYZPlane;
    unsigned char Gap27[5];
    // Two opposite corners (x, y, z, then x, y, z) from which the grid
    // object's polygon of each plane is built.
    double XYPlaneRect[6];
    double XZPlaneRect[6];
    double YZPlaneRect[6];
    double YZPlaneTranslation;
    double XZPlaneTranslation;
    double XYPlaneTranslation;
    VrnDspRGBColorStruct XYPlaneColor;
    VrnDspRGBColorStruct YZPlaneColor;
    VrnDspRGBColorStruct XZPlaneColor;
    VrnDspRGBColorStruct XYShadowColor;
    VrnDspRGBColorStruct YZShadowColor;
    VrnDspRGBColorStruct XZShadowColor;
    unsigned char Gap230[2];
    double TranslationSnapStep;
    double RotationSnapStep; // degrees
    double ScaleSnapFactor;  // ScaleBase to the power 1 / ScaleSteps
    double ScaleBase;        // the factor reached after ScaleSteps steps
    int32_t ScaleSteps;      // 0 to 1000
    VrnDspRGBColorStruct GridLineColor;
    unsigned char DrawGridLines;
    unsigned char Gap274[2];
    int32_t HighlightEveryNthLine;
    unsigned char SnapToGrid;
    unsigned char PerspectiveShadows; // 0: orthogonal shadows; not set by the defaults
    unsigned char Gap282[6];
};

// Highlight, selection, picking, transform controller, full-screen mode,
// tolerances and interpreter options of the configuration panel (464 bytes).
struct VrnDspConfigPanelPropsStruct {
    VrnDspRGBColorStruct HighlightColor[3]; // "High1" to "High3"
    unsigned char Gap15;
    double HighlightLineWidth[3];
    VrnDspRGBColorStruct SelectionColor[3]; // "Slct1" to "Slct3"
    unsigned char Gap55;
    double SelectionLineWidth[3];
    uint32_t SelectableGeometryKinds; // kVrnDspGeomKind* bits
    uint32_t SelectableObjectKinds;   // kVrnDspObjKind* bits
    unsigned char AutoHighlight;      // the object under the mouse
    unsigned char UpdateDependents;
    unsigned char KeptByte90;       // kept and saved; its use is open
    unsigned char MoveObjectOnDrag; // in the hierarchy
    unsigned char HighlightSelection;
    unsigned char SelectionOnHidden;
    unsigned char SelectionInHierarchy;
    unsigned char Gap95;
    int32_t CollapseHierarchyChildren; // collapse on load from this many children
    unsigned char Gap100[4];
    double KeptReal104; // kept and saved; its use is open
    double ControllerMinSize;
    double ControllerTransparency;
    double ControllerRelTessellation;
    double SelectionDistance;
    unsigned char FullScreenOpenPanels;
    unsigned char FullScreenUpdateWin; // "Update win": how output treats full-screen mode
    unsigned char Gap146[2];
    int32_t FullScreenDisplay; // display screen index
    unsigned char ControllerAxisParallel;
    unsigned char ControllerHideOnStart;
    unsigned char ImmediateDependencyUpdate;
    unsigned char Gap155[5];
    double SubdivisionTolerance;
    double NumericTolerance;
    double StepSize;
    double CameraTransitionSteps;
    char ImageFileName[256];     // NUL-terminated; emptied on every GUI-state load
    int32_t ImageFileNameEdited; // number of the next transition image; 1 on a new name
    unsigned char InterpInsertOnAssign;
    unsigned char InterpGenerateScript;
    unsigned char InterpSaveVisualAttrs; // not set by the defaults
    unsigned char InterpAutoSave;
    int32_t InterpreterType; // 1 built-in, else a registered id, -1 none
    int32_t ControllerShape; // 0 cube, 1 sphere
};

// The axes panel's settings (16 bytes).
struct VrnDspAxesPropsStruct {
    int32_t VariantIndex;
    unsigned char Visible;
    unsigned char Gap5[3];
    double Scale;
};

// The mouse panel's sensitivity settings (32 bytes).
struct VrnDspMouseSensePropsStruct {
    double MouseFactor;
    double WheelFactor;
    double AlternativeFactor;
    int32_t AlternativeMode; // the alternative factor is in force
    unsigned char Gap28[4];
};

// Selectable geometry kinds (SelectableGeometryKinds).
inline constexpr uint32_t kVrnDspGeomKindPoly = 0x1;
inline constexpr uint32_t kVrnDspGeomKindPoint = 0x4;
inline constexpr uint32_t kVrnDspGeomKindVector = 0x8;
inline constexpr uint32_t kVrnDspGeomKindPlane = 0x10;
inline constexpr uint32_t kVrnDspGeomKindCurve = 0x40;
inline constexpr uint32_t kVrnDspGeomKindSurface = 0x80;
inline constexpr uint32_t kVrnDspGeomKindString = 0x100;
inline constexpr uint32_t kVrnDspGeomKindControlPoint = 0x400;
inline constexpr uint32_t kVrnDspGeomKindTrimSurface = 0x800;
inline constexpr uint32_t kVrnDspGeomKindTrivariate = 0x1000;
inline constexpr uint32_t kVrnDspGeomKindTriSurface = 0x4000;
inline constexpr uint32_t kVrnDspGeomKindModel = 0x8000;
inline constexpr uint32_t kVrnDspGeomKindMultivariate = 0x10000;
inline constexpr uint32_t kVrnDspGeomKindVModel = 0x20000;
inline constexpr uint32_t kVrnDspGeomKindsAll = 0x3DDDD;
// The default also holds 0x2, 0x20, 0x200 and 0x2000, which no check box shows.
inline constexpr uint32_t kVrnDspGeomKindsDefault = 0x3DFFF;

// Selectable scene-object kinds (SelectableObjectKinds).
inline constexpr uint32_t kVrnDspObjKindGeometry = 0x2;
inline constexpr uint32_t kVrnDspObjKindCamera = 0x8;
inline constexpr uint32_t kVrnDspObjKindLight = 0x10;
inline constexpr uint32_t kVrnDspObjKindAxes = 0x20;
inline constexpr uint32_t kVrnDspObjKindGrid = 0x80;
inline constexpr uint32_t kVrnDspObjKindController = 0x400;
inline constexpr uint32_t kVrnDspObjKindsAll = 0x4BA;
inline constexpr uint32_t kVrnDspObjKindsDefault = 0xC7FF;

// The layouts are a file format: every offset the files rely on is checked.
#define VRN_DSP_CHECK_SETTINGS_OFFSET(Record, Member, Offset)                                               \
    static_assert(offsetof(Record, Member) == (Offset), #Record "::" #Member)

static_assert(std::is_standard_layout_v<VrnDspGridShadowPropsStruct> &&
              std::is_trivially_copyable_v<VrnDspGridShadowPropsStruct>);
static_assert(sizeof(VrnDspGridShadowPropsStruct) == 288);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, Relative, 0);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, FixedSize, 1);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, Gap2, 2);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, FixedPlaneSize, 8);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, PlanesTransparency, 16);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, ShowXYPlane, 24);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, ShowXZPlane, 25);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, ShowYZPlane, 26);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, Gap27, 27);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, XYPlaneRect, 32);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, XZPlaneRect, 80);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, YZPlaneRect, 128);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, YZPlaneTranslation, 176);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, XZPlaneTranslation, 184);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, XYPlaneTranslation, 192);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, XYPlaneColor, 200);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, YZPlaneColor, 205);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, XZPlaneColor, 210);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, XYShadowColor, 215);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, YZShadowColor, 220);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, XZShadowColor, 225);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, Gap230, 230);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, TranslationSnapStep, 232);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, RotationSnapStep, 240);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, ScaleSnapFactor, 248);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, ScaleBase, 256);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, ScaleSteps, 264);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, GridLineColor, 268);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, DrawGridLines, 273);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, Gap274, 274);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, HighlightEveryNthLine, 276);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, SnapToGrid, 280);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, PerspectiveShadows, 281);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspGridShadowPropsStruct, Gap282, 282);

static_assert(std::is_standard_layout_v<VrnDspConfigPanelPropsStruct> &&
              std::is_trivially_copyable_v<VrnDspConfigPanelPropsStruct>);
static_assert(sizeof(VrnDspConfigPanelPropsStruct) == 464);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, HighlightColor, 0);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, Gap15, 15);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, HighlightLineWidth, 16);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, SelectionColor, 40);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, Gap55, 55);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, SelectionLineWidth, 56);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, SelectableGeometryKinds, 80);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, SelectableObjectKinds, 84);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, AutoHighlight, 88);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, UpdateDependents, 89);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, KeptByte90, 90);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, MoveObjectOnDrag, 91);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, HighlightSelection, 92);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, SelectionOnHidden, 93);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, SelectionInHierarchy, 94);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, Gap95, 95);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, CollapseHierarchyChildren, 96);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, Gap100, 100);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, KeptReal104, 104);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, ControllerMinSize, 112);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, ControllerTransparency, 120);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, ControllerRelTessellation, 128);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, SelectionDistance, 136);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, FullScreenOpenPanels, 144);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, FullScreenUpdateWin, 145);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, Gap146, 146);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, FullScreenDisplay, 148);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, ControllerAxisParallel, 152);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, ControllerHideOnStart, 153);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, ImmediateDependencyUpdate, 154);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, Gap155, 155);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, SubdivisionTolerance, 160);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, NumericTolerance, 168);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, StepSize, 176);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, CameraTransitionSteps, 184);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, ImageFileName, 192);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, ImageFileNameEdited, 448);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, InterpInsertOnAssign, 452);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, InterpGenerateScript, 453);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, InterpSaveVisualAttrs, 454);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, InterpAutoSave, 455);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, InterpreterType, 456);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspConfigPanelPropsStruct, ControllerShape, 460);

static_assert(std::is_trivially_copyable_v<VrnDspAxesPropsStruct>);
static_assert(sizeof(VrnDspAxesPropsStruct) == 16);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspAxesPropsStruct, VariantIndex, 0);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspAxesPropsStruct, Visible, 4);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspAxesPropsStruct, Gap5, 5);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspAxesPropsStruct, Scale, 8);

static_assert(std::is_trivially_copyable_v<VrnDspMouseSensePropsStruct>);
static_assert(sizeof(VrnDspMouseSensePropsStruct) == 32);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspMouseSensePropsStruct, MouseFactor, 0);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspMouseSensePropsStruct, WheelFactor, 8);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspMouseSensePropsStruct, AlternativeFactor, 16);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspMouseSensePropsStruct, AlternativeMode, 24);
VRN_DSP_CHECK_SETTINGS_OFFSET(VrnDspMouseSensePropsStruct, Gap28, 28);

#undef VRN_DSP_CHECK_SETTINGS_OFFSET

#endif
