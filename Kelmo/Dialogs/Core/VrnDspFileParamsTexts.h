// The two texts a user types into the parameter blocks, checked before they
// are taken: they end up in a printf-style writer and in PostScript output.
#ifndef VRN_DSP_FILE_PARAMS_TEXTS_H
#define VRN_DSP_FILE_PARAMS_TEXTS_H

#include <string>

// A real-number format of the text writers: exactly one floating conversion
// (flags, width, precision; no "*", no "%n"), other "%" only as "%%"; or
// empty, which the writers take as "%.6f".
bool VrnDspIsRealFormatAccepted(const std::string &Format);

// A PostScript font name as the EPS writer takes it: 1 to 127 letters,
// digits, "-", "_" and ".".
bool VrnDspIsPostScriptFontName(const std::string &Name);
// The PostScript name of a font's face name: its white space left out
// ("Times New Roman" -> "TimesNewRoman").
std::string VrnDspPostScriptNameOfFace(const std::string &FaceName);

// What is logged when a typed text is refused and the previous one kept.
std::string VrnDspRefusedRealFormatMessage(const std::string &Typed, const std::string &Kept);
std::string VrnDspRefusedFontNameMessage(const std::string &Typed, const std::string &Kept);

#endif
