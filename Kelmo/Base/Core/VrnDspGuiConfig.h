// The GUI-state file "KelmoGui64.cfg" and where it lives. Reading and saving
// are VrnDspConfigClass's (VrnDspConfig.h); the settings records kept in it as
// hexadecimal text are decoded, and checked, by the records themselves.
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

#endif
