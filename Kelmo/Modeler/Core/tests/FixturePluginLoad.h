// A fixture plug-in loaded as the program's loader loads one: its
// registration runs with its file name as the registering plug-in, so the
// host's messages name it. The library stays loaded for the process (a
// second load registers its groups again).
#ifndef KELMO_MODELER_TESTS_FIXTURE_PLUGIN_LOAD_H
#define KELMO_MODELER_TESTS_FIXTURE_PLUGIN_LOAD_H

#include <dlfcn.h>
#include <filesystem>
#include <string>

#include "VrnMdlrPluginGuard.h"

inline bool LoadFixturePlugin(const std::string &Path)
{
    void *handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return false;
    auto registerGroups = reinterpret_cast<bool (*)()>(dlsym(handle, "_VrnMdlrDllRegister"));
    if (registerGroups == nullptr)
        return false;
    VrnMdlrSetRegisteringPlugin(std::filesystem::path(Path).filename().string());
    const bool registered = registerGroups();
    VrnMdlrSetRegisteringPlugin(std::string());
    return registered;
}

#endif
