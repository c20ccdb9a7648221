// Records kept in the GUI-state file and in scene files as hexadecimal text:
// two upper-case digits per byte, in byte order, no separators.
#ifndef VRN_DSP_HEX_CODEC_H
#define VRN_DSP_HEX_CODEC_H

#include <cstddef>
#include <string>

// The text of Size bytes.
std::string VrnDspHexEncode(const void *Bytes, size_t Size);

// Fills Size bytes from Text when it holds exactly 2 * Size hexadecimal
// digits (either case). Otherwise Bytes is left untouched, "Inconsistent
// decoded configuration data (RecordName) ignored. E expected, found F" is
// logged at level 2, with F the length of the text, and the result is false. A null or empty text means nothing was stored: no
// message, false.
bool VrnDspHexDecode(const char *Text, const char *RecordName, void *Bytes, size_t Size);

// The names that the inconsistency message gives to each record.
inline constexpr const char *kVrnDspHexNameConfigPanel = "Configuration";
inline constexpr const char *kVrnDspHexNameGridShadow = "Grid & Shadow";
inline constexpr const char *kVrnDspHexNameAxes = "Axes";
inline constexpr const char *kVrnDspHexNameMouseSense = "Mouse";
inline constexpr const char *kVrnDspHexNameObjectProps = "Open GL Object";
inline constexpr const char *kVrnDspHexNameWindowProps = "Open GL Windows";
inline constexpr const char *kVrnDspHexNameCamera = "Camera Properties";

#endif
