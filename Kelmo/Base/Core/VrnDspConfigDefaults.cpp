// The configuration variables and their defaults.
#include "VrnDspConfigKeys.h"
#include "vg.h"

namespace
{

// Restores the kernel's graphics state after reading its defaults, so asking
// changes nothing for the kernel's other callers.
VornBType KernelDefaultDrawKnotLines()
{
    // The caller's state has to be saved before the reset overwrites it; the defaults are then
    // read into a second record, and the first one is put back.
    VGGraphicsStateStruct current;
    VGGraphicsStateStruct defaults;
    VGGraphicsStateGet(&current);
    VGGraphicsStateResetDefault();
    VGGraphicsStateGet(&defaults);
    VGGraphicsStateSet(&current);
    return defaults.DrawKnotLines;
}

void SetDisplayDefaults(VrnDspConfigDisplayDefaults &Display)
{
    Display = VrnDspConfigDisplayDefaults{};
    Display.DrawKnotLines = KernelDefaultDrawKnotLines();
}

// Overwrites every field without freeing what it held, so texts already in the record must be
// released first, as VrnDspConfigResetDefaults does. Each text is a VornStrdup copy rather than a
// literal because the configuration facility frees the old value when a key is read. The lists
// stay null.
void SetMainDefaults(VrnDspConfigMainSettings &Main)
{
    Main = VrnDspConfigMainSettings{};
    Main.AppName = VornStrdup("Kelmo");
    Main.AppObjectsDir = VornStrdup("KelmoData/Objects");
    Main.AppHelpDir = VornStrdup("KelmoData/Temp");
    Main.KelmoTestingPath = VornStrdup("");
    Main.KelmoWINGuiCfg = VornStrdup("");
    Main.KelmoUNXGuiCfg = VornStrdup("");
    Main.GUIFontName = VornStrdup("");
    Main.ANTNestFontName = VornStrdup("Times New Roman");
    Main.AppToolBarsDir = VornStrdup("KelmoData/ToolBars");
    Main.AppExtensionsDir = VornStrdup("KelmoData/Extensions");
    Main.AppAuxiliaryDir = VornStrdup("KelmoData/Auxiliary");
    Main.AppShadersDir = VornStrdup("KelmoData/Shaders");
    Main.RunDLLImmediate = VornStrdup("");
    // The same numbers as the member defaults of VrnDspThumbnailSetting, which apply when this
    // text cannot be scanned; change both together.
    Main.ThumbnailProperties = VornStrdup("256, 90");
    Main.VrnInterpKelmoStartFile = VornStrdup("Kelmo/Kelmoinit.vrn");
    Main.KelmoTestScriptsFile = VornStrdup("Kelmo/Scripts/test.vrn");
}

void SetGuiDefaults(VrnDspGuiConfigSettings &Gui)
{
    Gui = VrnDspGuiConfigSettings{};
    Gui.OglManagerSetup = VornStrdup("");
    Gui.ToolBarsPositions = VornStrdup("");
    Gui.GridShadowPanel = VornStrdup("");
    Gui.AxesPanel = VornStrdup("");
    Gui.ConfigPanel = VornStrdup("");
    Gui.MouseSensePanel = VornStrdup("");
    Gui.OpenGLObjDefValPanel = VornStrdup("");
    Gui.AnimationPanel = VornStrdup("");
    Gui.TestingCameraPropertiesOgl = VornStrdup("");
    Gui.TestingWindowManagerSetup = VornStrdup("");
}

} // namespace

VrnDspConfigDisplayDefaults &VrnDspConfigDisplay()
{
    // The defaults are set on a local record and copied in, since calling this accessor from its
    // own initialiser would re-enter an unfinished static.
    static VrnDspConfigDisplayDefaults display = [] {
        VrnDspConfigDisplayDefaults defaults;
        SetDisplayDefaults(defaults);
        return defaults;
    }();
    return display;
}

VrnDspConfigMainSettings &VrnDspConfigMain()
{
    static VrnDspConfigMainSettings main = [] {
        VrnDspConfigMainSettings defaults;
        SetMainDefaults(defaults);
        return defaults;
    }();
    return main;
}

VrnDspGuiConfigSettings &VrnDspGuiConfig()
{
    static VrnDspGuiConfigSettings gui = [] {
        VrnDspGuiConfigSettings defaults;
        SetGuiDefaults(defaults);
        return defaults;
    }();
    return gui;
}

void VrnDspConfigResetDefaults()
{
    // Freeing comes first: the setters below overwrite the pointers, and the old texts and lists
    // would be lost. The display record holds no pointers, so only its values need restoring. The
    // setters assign into the existing records, so the addresses kept in the key tables stay
    // valid.
    VornConfigFreeValues(VrnDspConfigMainKeyTable(), kVrnDspConfigMainKeyCount);
    VornConfigFreeValues(VrnDspConfigGuiKeyTable(), kVrnDspConfigGuiKeyCount);
    SetDisplayDefaults(VrnDspConfigDisplay());
    SetMainDefaults(VrnDspConfigMain());
    SetGuiDefaults(VrnDspGuiConfig());
}
