// Finding and loading the plug-in libraries at start-up: every "*.so" below
// the extensions folder (sorted by path, so that function ids are the same on
// every machine), the builds of the other kind skipped (VrnDspPluginsToLoad),
// each library loaded and
// its export _VrnMdlrDllRegister called; the API library receives the
// program's service table once, before the first library. Libraries stay
// loaded until the process ends.
#ifndef VRN_DSP_PLUGIN_LOADER_H
#define VRN_DSP_PLUGIN_LOADER_H

#include <string>
#include <vector>

using VrnDspDllRegisterFunc = bool (*)();
inline constexpr const char *kVrnDspDllRegisterName = "_VrnMdlrDllRegister";

// The extensions folder: an absolute setting as it is, a relative one below
// the program's own folder (never the current folder, so that a folder the
// program is started in cannot slip libraries in). Empty when none exists.
std::string VrnDspFindExtensionsDir(const char *Configured);

// The plug-in files below Dir: names ending in ".so" in any letter case,
// recursively, sorted by path. Hidden files and folders are left out, and so
// is a link that leads out of Dir.
std::vector<std::string> VrnDspListPluginFiles(const std::string &Dir);
// A debug build: the path ends exactly in "D64.so" (letter case counts).
bool VrnDspIsDebugPluginName(const std::string &Path);

// The program's own build: a debug program (a Debug configuration, whose
// plug-ins are named "..._D64.so") loads debug plug-ins.
#ifdef KELMO_DEBUG_PROGRAM
inline constexpr bool kVrnDspDebugProgram = true;
#else
inline constexpr bool kVrnDspDebugProgram = false;
#endif

// Which of the listed files a program loads. A release program skips every
// debug build. A debug program loads debug builds and release builds alike,
// but of a plug-in found in both builds beside each other ("X_D64.so" next
// to "X_64.so") only the debug one, so that no plug-in registers twice.
std::vector<std::string> VrnDspPluginsToLoad(const std::vector<std::string> &Files,
                                             bool DebugProgram);

// Loads a library; null after logging "Loading error %d, DLL \"%s\": %s".
void *VrnDspLoadDll(const char *Path);
// The library's registration export, or null.
VrnDspDllRegisterFunc VrnDspGetDllRegisterFunc(void *Handle);

// Loads every plug-in below Dir and returns how many registered: the
// service table is handed over when Dir is a folder (also an empty one);
// nothing happens for a folder that does not exist.
int VrnDspLoadPluginDllsFrom(const std::string &Dir);
// Loads one plug-in file (any name) and calls its registration under the
// plug-in guard, so that its groups carry its file name; false, logged,
// when it does not load or register.
bool VrnDspLoadPluginFile(const std::string &File);
// Hands the program's service table to the plug-in API library (once is
// enough; again changes nothing).
void VrnDspHandServiceTable();
// The same for the configured extensions folder (`AppExtensionsDir`).
int VrnDspLoadPluginDlls();

#endif
