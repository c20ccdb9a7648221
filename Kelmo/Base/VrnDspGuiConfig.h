// The GUI-state file "KelmoGui64.cfg": where it lives and which of its texts
// hold settings records. Reading and saving are VrnDspConfigClass's
// (VrnDspConfig.h); the records' own hexadecimal codecs belong to the records.
#ifndef VRN_DSP_GUI_CONFIG_H
#define VRN_DSP_GUI_CONFIG_H

#include <string>

inline constexpr const char *kVrnDspGuiConfigFileName = "KelmoGui64.cfg";

// The folder named by the KelmoUNXGuiCfg value: the first "HOME" in it is
// replaced by $HOME when that is set, else the first "USER" by $USER. An
// empty value (or an empty result) gives the per-user default folder.
std::string VrnDspGuiConfigFolder(const char *KeyValue);
// $XDG_CONFIG_HOME/Kelmo when that is an absolute path, else
// <home>/.config/Kelmo; never the file-system root.
std::string VrnDspGuiConfigDefaultFolder();
// The folder above followed by "/KelmoGui64.cfg".
std::string VrnDspGuiConfigFilePath(const char *KeyValue);
// The GUI-state file of the current KelmoUNXGuiCfg value.
std::string VrnDspGuiConfigCurrentFilePath();

// A settings record stored as text, two upper-case hexadecimal digits per byte.
struct VrnDspGuiHexRecord {
    const char *Key;  // the GUI-state key, or the list key for per-window records
    const char *Name; // the record's name in messages
    int Digits;       // the exact length of a usable text
};

inline constexpr VrnDspGuiHexRecord kVrnDspGuiHexConfigPanel{"ConfigPanel", "Configuration", 928};
inline constexpr VrnDspGuiHexRecord kVrnDspGuiHexGridShadow{"GridShadowPanel", "Grid & Shadow", 576};
inline constexpr VrnDspGuiHexRecord kVrnDspGuiHexAxes{"AxesPanel", "Axes", 32};
inline constexpr VrnDspGuiHexRecord kVrnDspGuiHexMouse{"MouseSensePanel", "Mouse", 64};
inline constexpr VrnDspGuiHexRecord kVrnDspGuiHexObjectProps{"OpenGLObjDefValPanel",
                                                             "Open GL Object", 13264};
inline constexpr VrnDspGuiHexRecord kVrnDspGuiHexWindowProps{"OpenGLWinPanels",
                                                             "Open GL Windows", 2368};
inline constexpr VrnDspGuiHexRecord kVrnDspGuiHexCamera{"CameraPropertiesOgl",
                                                        "Camera Properties", 272};

// True when Text can be decoded into the record: exactly Record.Digits
// characters, each 0-9 or A-F. Otherwise logs at level 2
// "Inconsistent decoded configuration data (<name>) ignored. <expected>
// expected, found <n>" (n: the text's length, or the number of hexadecimal
// digits in a text of the right length) and the record keeps its defaults.
// A null or empty text is a record the file does not hold: false, no message.
bool VrnDspGuiConfigHexUsable(const VrnDspGuiHexRecord &Record, const char *Text);

#endif
