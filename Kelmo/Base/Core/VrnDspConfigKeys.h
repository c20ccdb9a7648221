// The process-wide variables of the two configuration files and the key
// tables that bind them to key names for the kernel's configuration facility
// (VornConfig / VornConfigSave). Texts and text lists are owned by that
// facility's rules: VornMalloc'ed or null, replaced with VornFree on reading.
#ifndef VRN_DSP_CONFIG_KEYS_H
#define VRN_DSP_CONFIG_KEYS_H

#include "misc.h"

// The display defaults that configuration keys and command-line flags write.
// The least the keys and flags need: the full display-state record, which
// these values seed, belongs to the display state of the renderers.
struct VrnDspConfigDisplayDefaults {
    VornBType DrawSolid = 0;
    VornBType DrawBackFace = 1;
    VornBType DrawInternalEdges = 0;
    VornBType DrawKnotLines = 0; // the kernel's default, read when the defaults are set
    VornBType DrawVerticesNormals = 0;
    VornBType DrawPlanesNormals = 0;
    VornBType Draw4PerFlat = 1;
    VornBType DrawSurfaceMesh = 0;
    VornBType DrawSurfacePoly = 0;
    VornBType DrawSurfaceWire = 1;
    VornBType DrawSurfaceSktc = 0;
    VornBType FlipNormalsOrientation = 0;
    VornBType DepthCue = 0;
    int NumberOfIsolines[3] = {8, 8, 8}; // u, v, w
    int LineWidth = 1;
    int ShadingModel = 3; // 0 none, 1 background, 2 flat, 3 Gouraud, 4 Phong
    double NormalLength = 0.1;
    double ClippingPlanesMinZ = -10.0;
    double ClippingPlanesMaxZ = 10.0;
    double PolylineFineness = 0.001;
    double PolylineZOffset = 0.005;
    double PolygonFineness = 0.005;
    double PointWidth = 0.05;
    VornBType UseDisplayList = 1;
    VornBType UseOpenGL32 = 1;

    // Written by command-line flags only.
    int DrawBoundary = 0;                    // -W bit 1
    int DrawSilhouettes = 0;                 // -W bit 2
    int DrawReflectionLines = 0;             // -W bit 4
    int PolygonOptimal = 20;                 // -F: non-zero means optimal (by tolerance)
    int PolylineOptimal = 1;                 // -f: 1 means optimal, else uniform
    int AntiAlias = 0;                       // -a; raised to 1 after every parse
    double RelLowRes = 1.0;                  // -E
    int ClipAtPoles = 0;                     // handed to the kernel after every parse
    int BackgroundColour[3] = {30, 50, 115}; // -b, red green blue
    int TopRightColour[3] = {100, 135, 220};
    int BottomLeftColour[3] = {150, 160, 234};
    int BottomRightColour[3] = {155, 170, 230};
};

// The other keys of the main configuration file.
struct VrnDspConfigMainSettings {
    char *AppName = nullptr;
    char *AppObjectsDir = nullptr;
    char *AppHelpDir = nullptr;
    char *KelmoTestingPath = nullptr;
    char *KelmoWINGuiCfg = nullptr; // read and written; the Linux key below is in effect
    char *KelmoUNXGuiCfg = nullptr; // folder of the GUI-state file
    char *GUIFontName = nullptr;
    char *ANTNestFontName = nullptr;
    char *AppToolBarsDir = nullptr;
    char *AppExtensionsDir = nullptr;
    char *AppAuxiliaryDir = nullptr;
    char *AppShadersDir = nullptr;
    char *RunDLLImmediate = nullptr;
    char *ThumbnailProperties = nullptr;
    VornBType ToolBarActive = 0;
    VornBType HierarchyActive = 1;
    VornBType HistoryActive = 1;
    int InputWinHeight = 0;
    int OutputWinHeight = 0;
    int TabWinWidth = 230;
    VornBType SplashScreen = 1;
    VornBType AutoHighlight = 1;
    char **KeyMouseBinding = nullptr;
    char **GestureBinding = nullptr;
    char **MenuBinding = nullptr;
    char **ToolBarsBinding = nullptr;
    char **IconBinding = nullptr;
    char **ANColorBinding = nullptr;
    char **CurveConstructors = nullptr;
    char **SurfaceConstructors = nullptr;
    char *VrnInterpKelmoStartFile = nullptr;
    char *KelmoTestScriptsFile = nullptr;
};

// The keys of the GUI-state file. The hexadecimal texts hold settings records,
// which decode them (VrnDspSettingsRecords.h, VrnDspDisplayPropsHex.h).
struct VrnDspGuiConfigSettings {
    int AppWidth = 1200;
    int AppHeight = 950;
    int AppPositionX = 0;
    int AppPositionY = 0;
    int GUIFontPointSize = 0;
    int OglSetup = 1;
    char *OglManagerSetup = nullptr;
    char *ToolBarsPositions = nullptr;
    char *GridShadowPanel = nullptr;
    char *AxesPanel = nullptr;
    char *ConfigPanel = nullptr;
    char **CameraPropertiesOgl = nullptr;
    char *MouseSensePanel = nullptr;
    char **OpenGLWinPanels = nullptr;
    char *OpenGLObjDefValPanel = nullptr;
    char *AnimationPanel = nullptr;
    char **RcntLoadedFiles = nullptr;
    char **WindowsManagerSetups = nullptr;
    char *TestingCameraPropertiesOgl = nullptr;
    char *TestingWindowManagerSetup = nullptr;
    int TestingAppWidth = 1200;
    int TestingAppHeight = 950;
    int TestingAppPositionX = 0;
    int TestingAppPositionY = 0;
};

// The process-wide variables, holding their defaults until a file is read.
VrnDspConfigDisplayDefaults &VrnDspConfigDisplay();
VrnDspConfigMainSettings &VrnDspConfigMain();
VrnDspGuiConfigSettings &VrnDspGuiConfig();

// Frees every text and list of the three and restores all defaults.
void VrnDspConfigResetDefaults();

// The key tables, in file order, bound to the variables above.
inline constexpr int kVrnDspConfigMainKeyCount = 59;
inline constexpr int kVrnDspConfigGuiKeyCount = 24;
VornConfigStruct *VrnDspConfigMainKeyTable();
VornConfigStruct *VrnDspConfigGuiKeyTable();

#endif
