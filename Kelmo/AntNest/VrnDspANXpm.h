// Pictures of Ant Nest functions as XPM lines (the strings of an XPM
// file): made from a toolkit image, written beside a document and read
// back, and the safe file name a document gives each picture.
#ifndef VRN_DSP_AN_XPM_H
#define VRN_DSP_AN_XPM_H

#include <string>
#include <vector>

class wxImage;

// The image as XPM lines; empty when it cannot be converted.
std::vector<std::string> VrnDspANImageToXpm(const wxImage &Image);

// Writes the lines as an XPM file; false when it cannot be written.
bool VrnDspANWriteXpm(const std::vector<std::string> &Lines, const std::string &Path);

// An XPM file's lines as written, or any image the toolkit reads converted
// to XPM; empty when the file is missing or unreadable.
std::vector<std::string> VrnDspANReadImageAsXpm(const std::string &Path);

// The picture of the function Title beside the document: the document's
// folder, its name cut at its last ".", the title with every character
// other than letters, digits, "_" and "-" made "_", then ".xpm".
std::string VrnDspANImagePath(const std::string &DocumentPath, const std::string &Title);

// The name older documents used (the path cut at its first "." + the title
// + ".xpm"), or empty when that name lies outside the document's folder.
std::string VrnDspANLegacyImagePath(const std::string &DocumentPath, const std::string &Title);

#endif
