// Finding the picture a scene file carries: the attribute line
//     [VORN_IMG_ICON "FFD8..."]
// whose value is a JPEG image in upper-case hexadecimal (two digits a byte,
// high digit first), as the program writes it when it saves a scene.
#ifndef KELMO_SHELL_THUMBNAIL_THUMB_EXTRACT_H
#define KELMO_SHELL_THUMBNAIL_THUMB_EXTRACT_H

#include <cstddef>
#include <string_view>

#include "ComInterfaces.h"

inline constexpr std::size_t kVrnThumbBlockBytes = 400000;
inline constexpr std::string_view kVrnThumbIconKeyword = "VORN_IMG_ICON";

// Scans Stream from its position in blocks of kVrnThumbBlockBytes, each
// overlapping the one before by the keyword's length (so a keyword across a
// block edge is found), and decodes the first icon value found: a 24-bit
// bottom-up bitmap the caller frees, or null when there is no keyword, the
// value is no valid hexadecimal or no JPEG image, or the stream fails.
ComBitmap *VrnThumbReadIconValue(IStream *Stream);

// Decodes Text (exactly 2 x Count characters of "0"-"9" and "A"-"F") into
// Count bytes. Another length is reported on the standard error stream
// naming Label and both counts; it and any other character decode nothing
// and give false.
bool VrnThumbHexDecode(const char *Label, std::string_view Text, unsigned char *Bytes,
                       std::size_t Count);

#endif
