// The steps of the program's start-up and exit that need no window: the
// thread count, the data folders, the files named on the command line, the
// single action of `RunDLLImmediate`, and the program's temporary folder.
#ifndef VRN_DSP_STARTUP_STEPS_H
#define VRN_DSP_STARTUP_STEPS_H

#include <string>
#include <vector>

// VORN_PARALLEL: its value read as a decimal integer (0 for one that is not a
// number) goes to the kernel's parallel execution, and to OpenMP's thread
// count when above 0. Nothing when Value is null.
void VrnDspApplyParallelSetting(const char *Value);

// A data folder that does not exist, with its message (the format already
// filled with the path), in the order the folders are checked: the root (the
// auxiliary folder without its last component), the auxiliary, tool-bar,
// extensions and objects folders.
struct VrnDspMissingDataDir {
    std::string Path;
    std::string Message;
};
std::vector<VrnDspMissingDataDir> VrnDspFindMissingDataDirs();

// What a command-line argument names, by the first of these substrings its
// lower-cased text holds.
enum class VrnDspCmdLineFileKind {
    None,       // flags, ".cfg" files, option values, anything else
    Geometry,   // ".ktd" ".vtd" ".vbd" ".igs" ".iges" ".obj" ".nc" ".cnc" ".gcode" ".stl" ".bstl"
    AntNest,    // ".anxml"
    Script,     // ".vrn" ".py"
    TestScript  // ".tst"
};
VrnDspCmdLineFileKind VrnDspClassifyCmdLineFile(const char *Argument);

// The single action of `RunDLLImmediate`.
enum class VrnDspSingleAction {
    None,          // no action configured
    Run,           // a modelling function without a menu control: run it
    NotARegular,   // a menu-control function: reported, start-up goes on
    EndProgram     // not a registered function: reported, the program ends
};
// Decides for Name, reporting as it goes ("Configuration: illegal command"
// for an unknown name, "Configuration: Single action must be a regular
// modeler function." otherwise when it is not one). FunctionId receives the
// function's id for Run.
VrnDspSingleAction VrnDspDecideSingleAction(const char *Name, int &FunctionId);

// The program's temporary folder: the configured `AppHelpDir` found through
// the search path, else below the program's own folder.
std::string VrnDspFindTempDir();
// Creates the folder (readable by its owner only) when it is not there.
bool VrnDspCreateTempDir(const std::string &Path);
// Whether Path may be emptied: an existing folder that is no link, owned by
// this user, named like the configured folder's last component, and neither
// the root, the home folder nor a folder that holds the home folder.
bool VrnDspTempDirIsOwn(const std::string &Path);
// Deletes the regular files directly in the folder (never following links,
// never entering sub-folders); nothing unless VrnDspTempDirIsOwn. Returns
// how many were deleted.
int VrnDspPurgeTempDir(const std::string &Path);

#endif
