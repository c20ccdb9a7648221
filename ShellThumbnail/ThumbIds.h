// The identity of the thumbnail server: its one class, the shell handler it
// registers as, and the file extension it serves.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_IDS_H
#define KELMO_SHELL_THUMBNAIL_THUMB_IDS_H

#include "ComTypes.h"

inline constexpr CLSID CLSID_ZizezoThumbProvider = {
    0x50D9450F, 0x2A80, 0x4F08, {0x93, 0xB9, 0x2E, 0xB5, 0x26, 0x47, 0x7D, 0x1B}};

inline constexpr const char *kVrnThumbHandlerName = "Zizezo Thumbnail Handler";
inline constexpr const char *kVrnThumbThreadingModel = "Apartment";
inline constexpr const char *kVrnThumbFileExtension = ".ktd";

#endif
