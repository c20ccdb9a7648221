/*
 * Finds plug-in libraries below one folder, picks the builds that suit the program, then loads and
 * registers them one after another. VrnDspLoadPluginDlls runs the whole chain from the configured
 * folder, and VrnDspLoadPluginFile handles a single file. The service table must be handed over
 * before registration starts. A library that fails is logged and not counted, and the loop goes on
 * with the next.
 */
#include "VrnDspPluginLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "KelmoDllExtensions.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspLog.h"
#include "VrnDspProcess.h"
#include "VrnMdlrPluginGuard.h"
#include "VrnMdlrServices.h"

namespace fs = std::filesystem;

namespace
{

constexpr const char *kDebugSuffix = "D64.so";

// The program's two flags that the API library receives; it keeps them.
bool ExtensionFlag1 = false;
bool ExtensionFlag2 = false;

bool HasLibraryExtension(const fs::path &Path)
{
    std::string extension = Path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".so";
}

bool IsHidden(const fs::path &Path)
{
    const std::string name = Path.filename().string();
    return !name.empty() && name[0] == '.';
}

// Path, with every link resolved, lies inside Root (itself resolved).
bool StaysInside(const fs::path &Path, const fs::path &Root)
{
    std::error_code error;
    const fs::path resolved = fs::canonical(Path, error);
    if (error)
        return false;
    auto mismatch = std::mismatch(Root.begin(), Root.end(), resolved.begin(), resolved.end());
    return mismatch.first == Root.end();
}

} // namespace

std::string VrnDspFindExtensionsDir(const char *Configured)
{
    if (Configured == nullptr || *Configured == '\0')
        return std::string();
    fs::path path(Configured);
    if (path.is_relative())
        path = fs::path(VrnDspExecutableDir()) / path;
    std::error_code error;
    return fs::is_directory(path, error) ? path.lexically_normal().string() : std::string();
}

std::vector<std::string> VrnDspListPluginFiles(const std::string &Dir)
{
    std::vector<std::string> files;
    std::error_code error;
    // Resolved once here because StaysInside compares against a resolved root. The returned paths
    // therefore start with the resolved folder, not with Dir as it was given.
    const fs::path root = fs::canonical(Dir, error);
    if (error)
        return files;
    fs::recursive_directory_iterator entry(root, fs::directory_options::skip_permission_denied,
                                           error);
    // The increment sets error afresh, so a failed check on one entry doesn't end the walk, but a
    // failed step does. Files collected up to then are still returned.
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (IsHidden(entry->path())) {
            // Skipping the entry alone would not be enough: the next increment would still descend
            // into a hidden folder.
            if (entry->is_directory(error))
                entry.disable_recursion_pending();
            continue;
        }
        if (!HasLibraryExtension(entry->path()) || !entry->is_regular_file(error))
            continue;
        if (entry->is_symlink(error) && !StaysInside(entry->path(), root))
            continue;
        files.push_back(entry->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool VrnDspIsDebugPluginName(const std::string &Path)
{
    const std::string suffix = kDebugSuffix;
    return Path.size() >= suffix.size() &&
           Path.compare(Path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<std::string> VrnDspPluginsToLoad(const std::vector<std::string> &Files,
                                             bool DebugProgram)
{
    std::vector<std::string> chosen;
    const std::string release = "64.so";
    for (const std::string &file : Files) {
        // Must be tested first, since a name ending in "D64.so" also ends in "64.so" and would
        // otherwise pass as a release build.
        if (VrnDspIsDebugPluginName(file)) {
            if (DebugProgram)
                chosen.push_back(file);
            continue;
        }
        // Swaps the ending to look for the twin: "p/X_64.so" becomes "p/X_" plus "D64.so". The
        // folder is part of the string, so a debug build in another folder is no twin. The size
        // check keeps the subtraction from wrapping on short names.
        const bool hasDebugTwin =
            DebugProgram && file.size() >= release.size() &&
            file.compare(file.size() - release.size(), release.size(), release) == 0 &&
            std::find(Files.begin(), Files.end(),
                      file.substr(0, file.size() - release.size()) + kDebugSuffix) != Files.end();
        if (!hasDebugTwin)
            chosen.push_back(file);
    }
    return chosen;
}

void *VrnDspLoadDll(const char *Path)
{
    // Clears any older error text, so that the reason logged below belongs to this dlopen.
    dlerror();
    errno = 0;
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps one
    // plug-in's symbols from resolving those of libraries loaded later.
    void *handle = dlopen(Path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Saved before dlerror and the logging, which may change errno.
        const int code = errno;
        const char *reason = dlerror();
        KelmoLogErrPrintf("Loading error %d, DLL \"%s\": %s\n", code, Path,
                          reason != nullptr ? reason : "unknown error");
    }
    return handle;
}

VrnDspDllRegisterFunc VrnDspGetDllRegisterFunc(void *Handle)
{
    // dlsym takes a null handle as the default search scope on Linux and could return a symbol
    // from some other library.
    if (Handle == nullptr)
        return nullptr;
    return reinterpret_cast<VrnDspDllRegisterFunc>(dlsym(Handle, kVrnDspDllRegisterName));
}

bool VrnDspLoadPluginFile(const std::string &File)
{
    void *handle = VrnDspLoadDll(File.c_str());
    if (handle == nullptr) {
        KelmoLogErrPrintf("Failed to load Kelmo DLL extension \"%s\".\n", File.c_str());
        return false;
    }
    KelmoLogInfoPrintf("Loaded Kelmo DLL extension \"%s\":\n", File.c_str());
    VrnDspDllRegisterFunc registerFunc = VrnDspGetDllRegisterFunc(handle);
    const std::string plugin = fs::path(File).filename().string();
    bool registered = false;
    // The name is set only around the registration call and cleared on the line after it, so that
    // later registrations are not credited to this plug-in. The flag stays false when the export
    // is absent or its call does not complete.
    VrnMdlrSetRegisteringPlugin(plugin);
    if (registerFunc != nullptr)
        VrnMdlrGuardPluginCall(plugin, "registration", [&] { registered = registerFunc(); });
    VrnMdlrSetRegisteringPlugin(std::string());
    if (!registered)
        KelmoLogErrPrintf("\tFailed to register Kelmo DLL ext. \"%s\".\n", File.c_str());
    return registered;
}

int VrnDspLoadPluginDllsFrom(const std::string &Dir)
{
    std::error_code error;
    if (Dir.empty() || !fs::is_directory(Dir, error))
        return 0;
    const std::vector<std::string> files =
        VrnDspPluginsToLoad(VrnDspListPluginFiles(Dir), kVrnDspDebugProgram);
    VrnDspHandServiceTable();
    int loaded = 0;
    for (const std::string &file : files)
        if (VrnDspLoadPluginFile(file))
            loaded++;
    return loaded;
}

void VrnDspHandServiceTable()
{
    _KelmoMdlrDllExtensionsRegister(&ExtensionFlag1, &ExtensionFlag2, VrnMdlrServiceTable());
}

int VrnDspLoadPluginDlls()
{
    return VrnDspLoadPluginDllsFrom(VrnDspFindExtensionsDir(VrnDspConfigMain().AppExtensionsDir));
}
