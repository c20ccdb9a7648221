// The display-property records as hexadecimal text (GUI-state file keys
// OpenGLWinPanels and OpenGLObjDefValPanel). The records hold pointers, so
// their bytes are never written; the text is a layout of our own, member by
// member in table order, little-endian, without padding:
//
//   Bool        1 byte: the value (0 or 1)
//   Enum, Int  12 bytes: value, minimum, maximum (32-bit signed each)
//   Real       24 bytes: value, minimum, maximum (IEEE double each)
//   RGBA        5 bytes: red, green, blue, alpha, set flag
//
// Names and kinds follow from the position. Animation curves and owners are
// not written and a decoded record keeps its own: curves travel as kernel
// objects in scene files, and no pointer is ever restored from a file.
// The window record takes 177 bytes (354 digits), the object record 964
// bytes (1928 digits).
#ifndef VRN_DSP_DISPLAY_PROPS_HEX_H
#define VRN_DSP_DISPLAY_PROPS_HEX_H

#include <cstddef>
#include <string>

class VrnDspOglWindowPropsClass;
class VrnDspOglObjectPropsClass;

size_t VrnDspOglWindowPropsHexDigits();
size_t VrnDspOglObjectPropsHexDigits();

std::string VrnDspOglWindowPropsToHex(const VrnDspOglWindowPropsClass &Props);
std::string VrnDspOglObjectPropsToHex(const VrnDspOglObjectPropsClass &Props);

// Replaces the members' values by those of the text when it has exactly the
// record's digit count and only hexadecimal digits; otherwise the record is
// left as it is (a freshly built one keeps its defaults) and the
// inconsistency message is logged. True when the text was taken.
bool VrnDspOglWindowPropsFromHex(VrnDspOglWindowPropsClass *Props, const char *Text);
bool VrnDspOglObjectPropsFromHex(VrnDspOglObjectPropsClass *Props, const char *Text);

#endif
