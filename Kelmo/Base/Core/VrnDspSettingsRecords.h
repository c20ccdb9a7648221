// The settings records that the scene database keeps, the panels edit and
// the GUI-state and scene files store as the hexadecimal text of their bytes.
// Their byte layout, gaps included, is a file format: every offset is checked
// below. Multi-byte values are little-endian, reals 64-bit IEEE doubles.
// Gap members are never set by the defaults; they travel through files as
// they are, and a value-initialised record ({}) has them zero.
#ifndef VRN_DSP_SETTINGS_RECORDS_H
#define VRN_DSP_SETTINGS_RECORDS_H

#include <cstddef>
#include <cstdint>
#include <string>

// A colour of the settings records: alpha is 0 until a colour is explicitly
// given; Defined is 1 for every colour the defaults set.
struct VrnDspColor5Struct {
    unsigned char Red;
    unsigned char Green;
    unsigned char Blue;
    unsigned char Alpha;
    unsigned char Defined;
};
static_assert(sizeof(VrnDspColor5Struct) == 5 && alignof(VrnDspColor5Struct) == 1);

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
    VrnDspColor5Struct XYPlaneColor;
    VrnDspColor5Struct YZPlaneColor;
    VrnDspColor5Struct XZPlaneColor;
    VrnDspColor5Struct XYShadowColor;
    VrnDspColor5Struct YZShadowColor;
    VrnDspColor5Struct XZShadowColor;
    unsigned char Gap230[2];
    double TranslationSnapStep;
    double RotationSnapStep; // degrees
    double ScaleSnapFactor;  // ScaleBase to the power 1 / ScaleSteps
    double ScaleBase;        // the factor reached after ScaleSteps steps
    int32_t ScaleSteps;      // 0 to 1000
    VrnDspColor5Struct GridLineColor;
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
    VrnDspColor5Struct HighlightColor[3]; // "High1" to "High3"
    unsigned char Gap15;
    double HighlightLineWidth[3];
    VrnDspColor5Struct SelectionColor[3]; // "Slct1" to "Slct3"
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
