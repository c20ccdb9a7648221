// Script files as the script windows write and read them: an include line
// of the start-up script first, then the window's text, then (optionally)
// the scene's property section. Loading takes both additions off again, but
// only when they are exactly what writing put there, so a user's own
// include line or comments survive.
#ifndef VRN_DSP_SCRIPT_FILE_H
#define VRN_DSP_SCRIPT_FILE_H

#include <string>

// "include(\"<name>\");\n" with the start-up script's path after its first
// "/" ("Kelmo/Kelmoinit.vrn" gives "Kelmoinit.vrn").
std::string VrnDspScriptHeaderLine(const std::string &StartupScript);

// Writes Header, Body and Props to Path through a temporary file in the
// same folder that then replaces Path, so a failed write leaves the old
// file whole. False when anything fails.
bool VrnDspScriptWriteFile(const std::string &Path, const std::string &Header,
                           const std::string &Body, const std::string &Props);
// The text of the script file at Path without the Header line (when the
// file begins with it) and without the property section (from the line
// break before the scene's property line to the end). False when the file
// cannot be read.
bool VrnDspScriptReadFile(const std::string &Path, const std::string &Header, std::string *Body);

#endif
