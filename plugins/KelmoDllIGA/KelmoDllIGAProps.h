// The rows of the analysis panel's lists: "name = value" pairs separated by
// ",", read without the program or the kernel.
#ifndef KELMO_DLL_IGA_PROPS_H
#define KELMO_DLL_IGA_PROPS_H

#include <map>
#include <string>

namespace KelmoIGA
{

// Splits Row at every ","; each piece needs an "=" (the first one without
// ends the parse with false, the pairs before it kept). Names and values are
// trimmed of spaces and double quotes, names turned to lower case; a later
// pair replaces an earlier one of the same name.
bool ParseProps(const std::string &Row, std::map<std::string, std::string> &Props);
// Base 10 over the whole text ("" is 0); false otherwise.
bool PropInt(const std::string &Text, int &Value);
// A single-precision number; text that is not one reads as 0.
double PropNumber(const std::string &Text);

// Face codes 1537..1542 by name ("u_min" ... "w_max"), 1536 for any other.
int FaceCode(const std::string &Name);
const char *FaceName(int Code);
// 0 "fix", 1 "prescribe", 3 for any other text.
int BoundaryType(const std::string &Name);

// A boundary row as a mouse pick writes it.
std::string BoundaryRow(const std::string &Obj, int Face, int Type, bool X, bool Y, bool Z,
                        double Value);

} // namespace KelmoIGA

#endif
