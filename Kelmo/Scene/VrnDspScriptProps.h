// Script property lines: display properties of a scene and its objects kept
// in a script file as comment lines of the script language,
//   #Def_Scene_OGL_OBJ_PROPS = "<props>";##
//   #Box_OGL_OBJ_PROPS = "<props>";
//   #Box_invisible = TRUE;##
// so that a script that rebuilds the geometry also restores its look. The
// text is only parsed, never run.
#ifndef VRN_DSP_SCRIPT_PROPS_H
#define VRN_DSP_SCRIPT_PROPS_H

#include <string>
#include <vector>

// The name under which a scene's own line is written.
inline constexpr const char *kVrnDspScriptSceneName = "Def_Scene";

// "\n#Def_Scene_OGL_OBJ_PROPS = \"<props>\";##\n".
std::string VrnDspScriptPropsSceneLine(const std::string &EncodedProps);
// The line of one object: its props, its `invisible` line when hidden, "##".
std::string VrnDspScriptPropsObjectLine(const std::string &Name, const std::string &EncodedProps,
                                        bool Hidden);

// Appends to Lines the text of every property line in Text: from the '#'
// that opens a line holding "OGL_OBJ_PROPS" up to its closing "##".
void VrnDspScriptPropsExtract(const std::string &Text, std::vector<std::string> &Lines);

// The first line that starts exactly with <Name>_OGL_OBJ_PROPS = "...": its
// quoted value, and whether the same line sets <Name>_invisible to TRUE (any
// case). False when no well-formed line is there.
bool VrnDspScriptPropsFind(const std::vector<std::string> &Lines, const std::string &Name,
                           std::string *Value, bool *Invisible);

#endif
