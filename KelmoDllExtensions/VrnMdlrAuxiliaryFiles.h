// The data files a plug-in ships in a folder below the host's auxiliary data
// folder (tiles, masks, ...), listed through the host.
#ifndef VRN_MDLR_AUXILIARY_FILES_H
#define VRN_MDLR_AUXILIARY_FILES_H

#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "misc.h"

struct VrnMdlrAuxiliaryFiles {
    std::string Folder;             // the folder listed, for messages
    std::vector<std::string> Paths; // in the host's order; empty when none
};

// The host's auxiliary data folder, found through the kernel's search path
// when it is relative, without a trailing "/" (empty when the host has none).
inline std::string VrnMdlrAuxiliaryFolder(VrnMdlrFuncInfoStruct *FI)
{
    const VrnMdlrSystemPropsStruct *props = KelmoMdlrDllGetKelmoSystemProps(FI);
    std::string folder = props != nullptr && props->AuxiliaryDir != nullptr ? props->AuxiliaryDir : "";
    char full[1024] = {};
    if (!folder.empty() && searchpath(folder.c_str(), full) != nullptr)
        folder = full;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The files matching Patterns (the host's "*.a|*.b" form) in the folder Sub
// (starting with "/") below the auxiliary folder.
inline VrnMdlrAuxiliaryFiles VrnMdlrListAuxiliaryFiles(VrnMdlrFuncInfoStruct *FI, const char *Sub,
                                                       const char *Patterns)
{
    VrnMdlrAuxiliaryFiles out;
    out.Folder = VrnMdlrAuxiliaryFolder(FI) + Sub;
    char **files = KelmoMdlrDllGetAllFilesNamesInDirectory(FI, out.Folder.c_str(), Patterns, 7);
    for (int i = 0; files != nullptr && files[i] != nullptr; i++) {
        out.Paths.emplace_back(files[i]);
        VornFree(files[i]);
    }
    VornFree(files);
    return out;
}

#endif
