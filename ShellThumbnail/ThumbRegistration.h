// Registering the server for the current user: the four registry values of
// its class and of the ".ktd" handler, and the desktop's files that make
// the desktop run the thumbnailer beside the library on scene files.
// Unregistering removes exactly these.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_REGISTRATION_H
#define KELMO_SHELL_THUMBNAIL_THUMB_REGISTRATION_H

#include <filesystem>
#include <string>
#include <vector>

#include "ComTypes.h"

inline constexpr const char *kVrnThumbThumbnailerName = "kelmo-thumbnailer";

struct VrnThumbRegistryEntry {
    std::string Key;  // below HKEY_CURRENT_USER
    std::string Name; // empty: the key's default value
    std::string Data;
};

// The four values, in the order they are written, for the library at Library.
std::vector<VrnThumbRegistryEntry> VrnThumbRegistryEntries(const std::string &Library);

// Writes the values into the per-user registry file and the MIME package
// and thumbnailer entry (naming kelmo-thumbnailer beside Library) below the
// XDG data folder, then has the desktop's MIME database rebuilt. The first
// failing step ends it with its result.
HRESULT VrnThumbRegisterServer(const std::filesystem::path &Library);

// Deletes the class key tree and the handler key tree, and the two desktop
// files; what is missing counts as removed.
HRESULT VrnThumbUnregisterServer();

#endif
