// The two key tables. Their order is the order of the keys in the files;
// every description is empty.
#include "VrnDspConfigKeys.h"

#include <array>

namespace
{

// Variable is passed as an untyped pointer, so the compiler cannot check it against Type. The rows
// below keep this pairing: VornBType with BOOLEAN, int with INTEGER, double with REAL, char * with
// STRING and char ** with STRING_LIST. A wrong pair would compile and make the facility treat the
// variable's memory as another type.
VornConfigStruct Key(const char *Name, void *Variable, VornConfigType Type)
{
    return VornConfigStruct{Name, "", Variable, Type};
}

// The main file spans two records: of the 59 rows, 32 bind every field of the main settings and 27
// bind display defaults. A new key needs a field, a row and a higher kVrnDspConfigMainKeyCount.
// Too many rows fail to compile, but too few leave empty entries at the end that are still within
// the count handed to VornConfig.
std::array<VornConfigStruct, kVrnDspConfigMainKeyCount> BuildMainKeys()
{
    VrnDspConfigMainSettings &m = VrnDspConfigMain();
    // Display fields that only command-line flags write, such as DrawBoundary or BackgroundColour,
    // have no row, so the main file cannot set them.
    VrnDspConfigDisplayDefaults &d = VrnDspConfigDisplay();
    // The rows follow the file and not the records, which is why UseDisplayList and UseOpenGL32
    // stand among the main settings. The three isoline keys share one array: NumberOfIsolinesV
    // writes element 1, for example.
    return {{
        Key("AppName", &m.AppName, VORN_CFG_STRING),
        Key("AppObjectsDir", &m.AppObjectsDir, VORN_CFG_STRING),
        Key("AppHelpDir", &m.AppHelpDir, VORN_CFG_STRING),
        Key("KelmoTestingPath", &m.KelmoTestingPath, VORN_CFG_STRING),
        Key("KelmoWINGuiCfg", &m.KelmoWINGuiCfg, VORN_CFG_STRING),
        Key("KelmoUNXGuiCfg", &m.KelmoUNXGuiCfg, VORN_CFG_STRING),
        Key("GUIFontName", &m.GUIFontName, VORN_CFG_STRING),
        Key("ANTNestFontName", &m.ANTNestFontName, VORN_CFG_STRING),
        Key("AppToolBarsDir", &m.AppToolBarsDir, VORN_CFG_STRING),
        Key("AppExtensionsDir", &m.AppExtensionsDir, VORN_CFG_STRING),
        Key("AppAuxiliaryDir", &m.AppAuxiliaryDir, VORN_CFG_STRING),
        Key("AppShadersDir", &m.AppShadersDir, VORN_CFG_STRING),
        Key("RunDLLImmediate", &m.RunDLLImmediate, VORN_CFG_STRING),
        Key("ThumbnailProperties", &m.ThumbnailProperties, VORN_CFG_STRING),
        Key("ToolBarActive", &m.ToolBarActive, VORN_CFG_BOOLEAN),
        Key("HierarchyActive", &m.HierarchyActive, VORN_CFG_BOOLEAN),
        Key("HistoryActive", &m.HistoryActive, VORN_CFG_BOOLEAN),
        Key("InputWinHeight", &m.InputWinHeight, VORN_CFG_INTEGER),
        Key("OutputWinHeight", &m.OutputWinHeight, VORN_CFG_INTEGER),
        Key("TabWinWidth", &m.TabWinWidth, VORN_CFG_INTEGER),
        Key("UseDisplayList", &d.UseDisplayList, VORN_CFG_BOOLEAN),
        Key("UseOpenGL32", &d.UseOpenGL32, VORN_CFG_BOOLEAN),
        Key("SplashScreen", &m.SplashScreen, VORN_CFG_BOOLEAN),
        Key("AutoHighlight", &m.AutoHighlight, VORN_CFG_BOOLEAN),
        Key("KeyMouseBinding", &m.KeyMouseBinding, VORN_CFG_STRING_LIST),
        Key("GestureBinding", &m.GestureBinding, VORN_CFG_STRING_LIST),
        Key("MenuBinding", &m.MenuBinding, VORN_CFG_STRING_LIST),
        Key("ToolBarsBinding", &m.ToolBarsBinding, VORN_CFG_STRING_LIST),
        Key("IconBinding", &m.IconBinding, VORN_CFG_STRING_LIST),
        Key("ANColorBinding", &m.ANColorBinding, VORN_CFG_STRING_LIST),
        Key("CurveConstructors", &m.CurveConstructors, VORN_CFG_STRING_LIST),
        Key("SurfaceConstructors", &m.SurfaceConstructors, VORN_CFG_STRING_LIST),
        Key("DrawSolid", &d.DrawSolid, VORN_CFG_BOOLEAN),
        Key("DrawBackFace", &d.DrawBackFace, VORN_CFG_BOOLEAN),
        Key("DrawInternalEdges", &d.DrawInternalEdges, VORN_CFG_BOOLEAN),
        Key("DrawKnotLines", &d.DrawKnotLines, VORN_CFG_BOOLEAN),
        Key("DrawVerticesNormals", &d.DrawVerticesNormals, VORN_CFG_BOOLEAN),
        Key("DrawPlanesNormals", &d.DrawPlanesNormals, VORN_CFG_BOOLEAN),
        Key("Draw4PerFlat", &d.Draw4PerFlat, VORN_CFG_BOOLEAN),
        Key("DrawSurfaceMesh", &d.DrawSurfaceMesh, VORN_CFG_BOOLEAN),
        Key("DrawSurfacePoly", &d.DrawSurfacePoly, VORN_CFG_BOOLEAN),
        Key("DrawSurfaceWire", &d.DrawSurfaceWire, VORN_CFG_BOOLEAN),
        Key("DrawSurfaceSktc", &d.DrawSurfaceSktc, VORN_CFG_BOOLEAN),
        Key("FlipNormalsOrientation", &d.FlipNormalsOrientation, VORN_CFG_BOOLEAN),
        Key("DepthCue", &d.DepthCue, VORN_CFG_BOOLEAN),
        Key("NumberOfIsolinesU", &d.NumberOfIsolines[0], VORN_CFG_INTEGER),
        Key("NumberOfIsolinesV", &d.NumberOfIsolines[1], VORN_CFG_INTEGER),
        Key("NumberOfIsolinesW", &d.NumberOfIsolines[2], VORN_CFG_INTEGER),
        Key("LineWidth", &d.LineWidth, VORN_CFG_INTEGER),
        Key("ShadingModel", &d.ShadingModel, VORN_CFG_INTEGER),
        Key("NormalLength", &d.NormalLength, VORN_CFG_REAL),
        Key("ClippingPlanesMinZ", &d.ClippingPlanesMinZ, VORN_CFG_REAL),
        Key("ClippingPlanesMaxZ", &d.ClippingPlanesMaxZ, VORN_CFG_REAL),
        Key("PolylineFineness", &d.PolylineFineness, VORN_CFG_REAL),
        Key("PolylineZOffset", &d.PolylineZOffset, VORN_CFG_REAL),
        Key("PolygonFineness", &d.PolygonFineness, VORN_CFG_REAL),
        Key("PointWidth", &d.PointWidth, VORN_CFG_REAL),
        Key("VrnInterpKelmoStartFile", &m.VrnInterpKelmoStartFile, VORN_CFG_STRING),
        Key("KelmoTestScriptsFile", &m.KelmoTestScriptsFile, VORN_CFG_STRING),
    }};
}

// Every field of the GUI-state record has its row here. That matters for the texts and lists:
// VrnDspConfigResetDefaults frees them through this table, so a pointer field without a row would
// be overwritten there without being freed.
std::array<VornConfigStruct, kVrnDspConfigGuiKeyCount> BuildGuiKeys()
{
    VrnDspGuiConfigSettings &g = VrnDspGuiConfig();
    // RcntLoadedFiles and WindowsManagerSetups are only the stored form of their lists; the
    // configuration object works on copies made by TakeRecentFiles and TakeWindowSetups. The
    // Testing rows have variables of their own, so reading them leaves the normal window size and
    // position alone.
    return {{
        Key("AppWidth", &g.AppWidth, VORN_CFG_INTEGER),
        Key("AppHeight", &g.AppHeight, VORN_CFG_INTEGER),
        Key("AppPositionX", &g.AppPositionX, VORN_CFG_INTEGER),
        Key("AppPositionY", &g.AppPositionY, VORN_CFG_INTEGER),
        Key("GUIFontPointSize", &g.GUIFontPointSize, VORN_CFG_INTEGER),
        Key("OglSetup", &g.OglSetup, VORN_CFG_INTEGER),
        Key("OglManagerSetup", &g.OglManagerSetup, VORN_CFG_STRING),
        Key("ToolBarsPositions", &g.ToolBarsPositions, VORN_CFG_STRING),
        Key("GridShadowPanel", &g.GridShadowPanel, VORN_CFG_STRING),
        Key("AxesPanel", &g.AxesPanel, VORN_CFG_STRING),
        Key("ConfigPanel", &g.ConfigPanel, VORN_CFG_STRING),
        Key("CameraPropertiesOgl", &g.CameraPropertiesOgl, VORN_CFG_STRING_LIST),
        Key("MouseSensePanel", &g.MouseSensePanel, VORN_CFG_STRING),
        Key("OpenGLWinPanels", &g.OpenGLWinPanels, VORN_CFG_STRING_LIST),
        Key("OpenGLObjDefValPanel", &g.OpenGLObjDefValPanel, VORN_CFG_STRING),
        Key("AnimationPanel", &g.AnimationPanel, VORN_CFG_STRING),
        Key("RcntLoadedFiles", &g.RcntLoadedFiles, VORN_CFG_STRING_LIST),
        Key("WindowsManagerSetups", &g.WindowsManagerSetups, VORN_CFG_STRING_LIST),
        Key("TestingCameraPropertiesOgl", &g.TestingCameraPropertiesOgl, VORN_CFG_STRING),
        Key("TestingWindowManagerSetup", &g.TestingWindowManagerSetup, VORN_CFG_STRING),
        Key("TestingAppWidth", &g.TestingAppWidth, VORN_CFG_INTEGER),
        Key("TestingAppHeight", &g.TestingAppHeight, VORN_CFG_INTEGER),
        Key("TestingAppPositionX", &g.TestingAppPositionX, VORN_CFG_INTEGER),
        Key("TestingAppPositionY", &g.TestingAppPositionY, VORN_CFG_INTEGER),
    }};
}

} // namespace

// The pointer carries no length and the table has no end marker, so callers pass it together with
// kVrnDspConfigMainKeyCount.
VornConfigStruct *VrnDspConfigMainKeyTable()
{
    // Built on the first call, which also creates the records with their defaults, so a key is
    // never bound to a variable that does not exist yet. The defaults code must not ask for this
    // table while it sets a record up, or the two initialisations would wait on each other.
    static std::array<VornConfigStruct, kVrnDspConfigMainKeyCount> keys = BuildMainKeys();
    return keys.data();
}

VornConfigStruct *VrnDspConfigGuiKeyTable()
{
    // The rows hold addresses and not values, so one table serves reading and freeing for the
    // whole run and sees whatever the variables hold at that moment. This relies on
    // VrnDspGuiConfig handing out the same static record each time.
    static std::array<VornConfigStruct, kVrnDspConfigGuiKeyCount> keys = BuildGuiKeys();
    return keys.data();
}
