/*
 * Holds the current and default parameter blocks of the file formats and decides which current
 * block a file name and a dialog style lead to. A name is cut to its extension, the extension
 * gives a format code, and the code with a direction gives the address of a block, or null. The
 * dialog's pair and the options button share this lookup, so a new format needs an extension
 * entry, a name and a case in the block switch. Callers get pointers to shared globals, so an edit
 * through one shows to later readers.
 */
#include "VrnDspFileTypeParams.h"

#include <algorithm>

// The member initialisers in the header give these their starting values, so a run begins with the
// defaults without a call to the reset function.
VrnDspLoadIGESFileParamsStruct VrnDspLoadIGESFileParams;
VrnDspLoadSTLFileParamsStruct VrnDspLoadSTLFileParams;
VrnDspSaveSTLFileParamsStruct VrnDspSaveSTLFileParams;
VrnDspLoadOBJFileParamsStruct VrnDspLoadOBJFileParams;
VrnDspSaveOBJFileParamsStruct VrnDspSaveOBJFileParams;
VrnDspLoadNCFileParamsStruct VrnDspLoadNCFileParams;
VrnDspSaveNCFileParamsStruct VrnDspSaveNCFileParams;
VrnDspSaveEPSFileParamsStruct VrnDspSaveEPSFileParams;
VrnDspSaveINPFileParamsStruct VrnDspSaveINPFileParams;
VrnDspSaveMSHFileParamsStruct VrnDspSaveMSHFileParams;

// A const object at namespace scope is local to its source file unless an extern declaration comes
// first; the header's declarations make these visible to other files. They have no initialiser
// here, so a member added to a block needs its own default value in the header.
const VrnDspLoadIGESFileParamsStruct VrnDspLoadIGESFileDefParams;
const VrnDspLoadSTLFileParamsStruct VrnDspLoadSTLFileDefParams;
const VrnDspSaveSTLFileParamsStruct VrnDspSaveSTLFileDefParams;
const VrnDspLoadOBJFileParamsStruct VrnDspLoadOBJFileDefParams;
const VrnDspSaveOBJFileParamsStruct VrnDspSaveOBJFileDefParams;
const VrnDspLoadNCFileParamsStruct VrnDspLoadNCFileDefParams;
const VrnDspSaveNCFileParamsStruct VrnDspSaveNCFileDefParams;
const VrnDspSaveEPSFileParamsStruct VrnDspSaveEPSFileDefParams;
const VrnDspSaveINPFileParamsStruct VrnDspSaveINPFileDefParams;
const VrnDspSaveMSHFileParamsStruct VrnDspSaveMSHFileDefParams;

void VrnDspResetAllFileTypeParams()
{
    // Assignment copies into the existing object and leaves its address alone, so a dialog pair
    // that points at a current block stays valid and sees the default values.
    VrnDspLoadIGESFileParams = VrnDspLoadIGESFileDefParams;
    VrnDspLoadSTLFileParams = VrnDspLoadSTLFileDefParams;
    VrnDspSaveSTLFileParams = VrnDspSaveSTLFileDefParams;
    VrnDspLoadOBJFileParams = VrnDspLoadOBJFileDefParams;
    VrnDspSaveOBJFileParams = VrnDspSaveOBJFileDefParams;
    VrnDspLoadNCFileParams = VrnDspLoadNCFileDefParams;
    VrnDspSaveNCFileParams = VrnDspSaveNCFileDefParams;
    VrnDspSaveEPSFileParams = VrnDspSaveEPSFileDefParams;
    VrnDspSaveINPFileParams = VrnDspSaveINPFileDefParams;
    VrnDspSaveMSHFileParams = VrnDspSaveMSHFileDefParams;
}

namespace
{

// One extension and its code. Several extensions may share a code: "nc", "cnc" and "gcode" lead to
// the same blocks.
struct ExtensionCode {
    const char *Extension;
    int Code;
};

// In the order the extensions are tried.
constexpr ExtensionCode kExtensionCodes[] = {
    {"igs", VRN_DSP_FILE_TYPE_IGES}, {"iges", VRN_DSP_FILE_TYPE_IGES},
    {"stl", VRN_DSP_FILE_TYPE_STL},  {"obj", VRN_DSP_FILE_TYPE_OBJ},
    {"nc", VRN_DSP_FILE_TYPE_NC},    {"cnc", VRN_DSP_FILE_TYPE_NC},
    {"gcode", VRN_DSP_FILE_TYPE_NC}, {"msh", VRN_DSP_FILE_TYPE_MSH},
    {"inp", VRN_DSP_FILE_TYPE_INP},  {"eps", VRN_DSP_FILE_TYPE_EPS},
    {"ps", VRN_DSP_FILE_TYPE_EPS},
};

// The name used in messages and log lines comes from the code, not the extension, so a "ps" file
// is called EPS. An unknown code gives an empty string.
const char *FormatName(int Code)
{
    switch (Code) {
    case VRN_DSP_FILE_TYPE_STL:
        return "STL";
    case VRN_DSP_FILE_TYPE_IGES:
        return "IGES";
    case VRN_DSP_FILE_TYPE_OBJ:
        return "OBJ";
    case VRN_DSP_FILE_TYPE_NC:
        return "NC";
    case VRN_DSP_FILE_TYPE_MSH:
        return "MSH";
    case VRN_DSP_FILE_TYPE_INP:
        return "INP";
    case VRN_DSP_FILE_TYPE_EPS:
        return "EPS";
    default:
        return "";
    }
}

} // namespace

// "part.v2.stl" gives "stl", and a name that ends in "." gives an empty string, which matches no
// table entry.
std::string VrnDspFileNameExtension(const std::string &FileName)
{
    const size_t dot = FileName.rfind('.');
    return dot == std::string::npos ? FileName : FileName.substr(dot + 1);
}

int VrnDspFileTypeCodeOfExtension(const std::string &Extension)
{
    for (const ExtensionCode &entry : kExtensionCodes)
        if (Extension == entry.Extension)
            return entry.Code;
    return VRN_DSP_FILE_TYPE_NONE;
}

// The void pointer carries no type, so the caller must cast it back by both Code and Save: STL
// with Save true is a save block, with false a load block of another type. The casts give both
// branches of the conditional a common type; a branch paired with nullptr needs none.
void *VrnDspCurrentFileTypeBlock(int Code, bool Save)
{
    switch (Code) {
    case VRN_DSP_FILE_TYPE_STL:
        return Save ? static_cast<void *>(&VrnDspSaveSTLFileParams) : &VrnDspLoadSTLFileParams;
    case VRN_DSP_FILE_TYPE_IGES:
        return Save ? nullptr : &VrnDspLoadIGESFileParams;
    case VRN_DSP_FILE_TYPE_OBJ:
        return Save ? static_cast<void *>(&VrnDspSaveOBJFileParams) : &VrnDspLoadOBJFileParams;
    case VRN_DSP_FILE_TYPE_NC:
        return Save ? static_cast<void *>(&VrnDspSaveNCFileParams) : &VrnDspLoadNCFileParams;
    case VRN_DSP_FILE_TYPE_MSH:
        return Save ? &VrnDspSaveMSHFileParams : nullptr;
    case VRN_DSP_FILE_TYPE_INP:
        return Save ? &VrnDspSaveINPFileParams : nullptr;
    case VRN_DSP_FILE_TYPE_EPS:
        return Save ? &VrnDspSaveEPSFileParams : nullptr;
    default:
        return nullptr;
    }
}

void VrnDspSetFileType(VrnDspFileTypeParamsStruct &Pair, const std::string &FileName, int Style)
{
    const int code = VrnDspFileTypeCodeOfExtension(VrnDspFileNameExtension(FileName));
    void *block = nullptr;
    // The save bit is tested first, so it wins when both bits are set. With neither bit the block
    // stays null.
    if (code != VRN_DSP_FILE_TYPE_NONE && (Style & kVrnDspFileDialogSave) != 0)
        block = VrnDspCurrentFileTypeBlock(code, true);
    else if (code != VRN_DSP_FILE_TYPE_NONE && (Style & kVrnDspFileDialogOpen) != 0)
        block = VrnDspCurrentFileTypeBlock(code, false);
    Pair.Params = block;
    // The code is kept only together with a block. "part.igs" in a save dialog has the IGES code
    // but no save block, so the pair becomes (null, 0).
    Pair.FileType = block != nullptr ? code : VRN_DSP_FILE_TYPE_NONE;
}

// Path is taken by value, so the caller's string is not changed.
std::string VrnDspForwardSlashes(std::string Path)
{
    std::replace(Path.begin(), Path.end(), '\\', '/');
    return Path;
}

const std::vector<std::string> &VrnDspSaveFilterExtensions()
{
    // The position is the meaning here: filter index 4 is "stl" and 12, the last, is "gcode". A
    // change of order must be made in the save wildcard too. The table is built on the first call
    // and lives until the program ends, so the returned reference stays valid.
    static const std::vector<std::string> extensions = {
        "ktd", "vtd", "igs", "iges", "stl", "obj", "msh", "inp", "ps", "eps", "wrl", "nc", "gcode"};
    return extensions;
}

const std::vector<std::string> &VrnDspOpenChoiceExtensions()
{
    static const std::vector<std::string> extensions = {
        "ktd", "vtd", "vbd", "igs", "iges", "obj", "nc", "cnc", "gcode", "stl", "bstl"};
    return extensions;
}

std::optional<std::string> VrnDspFileOptionsExtension(int Style, int FilterIndex,
                                                      const std::string &SelectedName)
{
    if ((Style & kVrnDspFileDialogOpen) != 0) {
        // This test must come before the extension is taken, because a name without "." would come
        // back whole and "part" would pass for an extension.
        if (SelectedName.find('.') == std::string::npos)
            return std::nullopt;
        return VrnDspFileNameExtension(SelectedName);
    }
    const std::vector<std::string> &filters = VrnDspSaveFilterExtensions();
    // An index outside the table (none selected, or a longer wildcard than the
    // program builds) names no known filter: the user picks the type.
    if (FilterIndex < 0 || FilterIndex >= static_cast<int>(filters.size()))
        return std::nullopt;
    return filters[static_cast<size_t>(FilterIndex)];
}

VrnDspFileOptionsAction VrnDspFileOptionsFor(const std::string &Extension, int Style)
{
    VrnDspFileOptionsAction action;
    const bool open = (Style & kVrnDspFileDialogOpen) != 0;
    // Open wins here when both bits are set, so save is true only for a pure save dialog and can
    // serve below as the direction.
    const bool save = !open && (Style & kVrnDspFileDialogSave) != 0;
    if (!open && !save)
        return action;
    const int code = VrnDspFileTypeCodeOfExtension(Extension);
    // An extension may be offered by the dialogs and still have no code: "ktd" ends here with "No
    // File Options for ktd File."
    if (code == VRN_DSP_FILE_TYPE_NONE) {
        action.What = VrnDspFileOptionsAction::Message;
        action.Text = "No File Options for " + Extension + " File.";
    } else if (VrnDspCurrentFileTypeBlock(code, save) == nullptr) {
        // The format is known but has no block in this direction: "igs" in a save dialog gives "No
        // Save Options for IGES File."
        action.What = VrnDspFileOptionsAction::Message;
        action.Text = std::string(save ? "No Save Options for " : "No Load Options for ") +
                      FormatName(code) + " File.";
    } else {
        // Code and Save together name a block that exists, as the branch above has ruled out null.
        // Text stays empty.
        action.What = VrnDspFileOptionsAction::ParamsDialog;
        action.Code = code;
        action.Save = save;
    }
    return action;
}

std::string VrnDspFileOptionsLogLine(int Code, bool Save, bool Done)
{
    return std::string(Save ? "Save" : "Load") + " Options " + FormatName(Code) + " File " +
           (Done ? "Done.\n" : "Canceled.\n");
}
