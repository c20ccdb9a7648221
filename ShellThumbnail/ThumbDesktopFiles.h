// The desktop's side of the registration: the MIME type of scene files
// (a shared-mime-info package) and the thumbnailer entry that tells the
// desktop which program makes their thumbnails, both per user below the
// XDG data folder.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_DESKTOP_FILES_H
#define KELMO_SHELL_THUMBNAIL_THUMB_DESKTOP_FILES_H

#include <filesystem>
#include <optional>
#include <string>

inline constexpr const char *kVrnThumbMimeType = "application/x-kelmo-scene";

// $XDG_DATA_HOME when it is absolute, else ~/.local/share; empty when
// neither it nor HOME is set.
std::filesystem::path VrnThumbDataHome();
// <DataHome>/mime/packages/kelmo-scene.xml
std::filesystem::path VrnThumbMimePackageFile(const std::filesystem::path &DataHome);
// <DataHome>/thumbnailers/kelmo.thumbnailer
std::filesystem::path VrnThumbThumbnailerFile(const std::filesystem::path &DataHome);

std::string VrnThumbMimePackage();
// The thumbnailer entry running the program at Thumbnailer (an absolute
// path, quoted as desktop entries require); none when the path holds a
// control character, which no entry can carry.
std::optional<std::string> VrnThumbThumbnailerEntry(const std::string &Thumbnailer);

// Runs update-mime-database on <DataHome>/mime, as an argument vector,
// when the program is found on PATH; false when it is not found or fails.
bool VrnThumbUpdateMimeDatabase(const std::filesystem::path &DataHome);

#endif
