// The parameter coding: the text (kernel string attribute 382) that a
// created object carries, naming the function that made it and coding every
// parameter value of the call. It is saved in scene files, so it is a file
// format: "F<StrId>;", one item per parameter ("R1;", "G\"name\";",
// "LV2,0 0 0,1 2 3;" ...) and the options item "X..;". Texts are quoted with
// '"' and '\\' escaped, except the entries of string and object tables,
// which are written as they are (an entry holding '"' is refused).
#ifndef VRN_MDLR_PARAM_CODING_H
#define VRN_MDLR_PARAM_CODING_H

#include <string>

#include "VrnMdlrDefs.h"

struct VPObjectStruct;

// A quoted text is read up to this many characters; a longer one fails.
inline constexpr size_t kVrnMdlrMaxQuotedText = 511;

// A copy of Text with '\\' put before every '"' and '\\'.
std::string VrnMdlrEscapeText(const char *Text);
// The same as a new kernel string (the caller frees it with VornFree).
char *VrnMdlrEscapeString(const char *Text);

// The coding of the record's function and local data, options item last
// (the options are first taken from the record's panel when it has one).
std::string VrnMdlrEncodeParamsText(VrnMdlrFuncInfoStruct *FI);
// The same as a new kernel string (the caller frees it with VornFree).
char *VrnMdlrEncodeParams(VrnMdlrFuncInfoStruct *FI);
// The item of parameter Index alone, as the coding writes it ("" for a
// parameter that holds no value).
std::string VrnMdlrEncodeParamItem(VrnMdlrFuncInfoStruct *FI, int Index);

// Decodes the items after "F<StrId>;" into the record's local data (which
// must exist) and its option states. False when a value does not read; the
// values read before stay.
bool VrnMdlrDecodeParams(const char *Text, VrnMdlrFuncInfoStruct *FI,
                         const VrnMdlrFuncTableStruct *Row);

// True when an item of letter Letter fits a parameter of type word Word;
// otherwise the message about a ktd file with a parameter of another kind is
// logged (naming Label) and false returned. Expected receives the letter the
// kind takes ('\0' when it accepts any).
bool VrnMdlrSetParamDefault(VrnMdlrExprType Word, const char *Label, char Letter,
                            char *Expected);

// Records Result as a dependent of every object its parameters name.
void VrnMdlrAddParamDependencies(VPObjectStruct *Result, const VrnMdlrFuncInfoStruct *FI);

// The string id of a coding's function (between the leading 'F' and the
// first ';'); false when the text has no such item or it is longer than
// kVrnMdlrMaxQuotedText.
bool VrnMdlrCodingStrId(const char *Coding, std::string *StrId);

#endif
