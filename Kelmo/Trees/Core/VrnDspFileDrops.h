// What the program does with files dropped on its windows and with names
// dropped on its parameter lists. On the main window: GUI test scripts are
// played (after asking), Ant Nest documents read, anything else loaded as
// geometry into the active scene and put first among the recent files. On a
// script window: files of the window's interpreter are loaded into new
// script windows and run when the user says so. The work itself is the
// frame's, reached through VrnDspFileDropHost.
#ifndef VRN_DSP_FILE_DROPS_H
#define VRN_DSP_FILE_DROPS_H

#include <string>
#include <vector>

class VrnDBClass;

// The question asked for each script file dropped on a script window, and
// for each test script dropped on the main window.
inline constexpr const char *kVrnDspRunDroppedScriptQuestion =
    "Do you want to execute this script file after loading it?";
inline constexpr const char *kVrnDspPlayDroppedTestQuestion =
    "Do you want to play this GUI test script?";

class VrnDspFileDropHost
{
  public:
    virtual ~VrnDspFileDropHost() = default;
    // The wait cursor on or off around a load.
    virtual void SetBusy(bool /*Busy*/) {}
    virtual void PlayTestScript(const std::string &Path);
    // False when there is no Ant Nest window to read the document into.
    virtual bool LoadAntNestDocument(const std::string & /*Path*/) { return false; }
    // Plain geometry into the active scene; false when it could not be read.
    virtual bool LoadGeometry(const std::string &Path);
    virtual void AddRecentFile(const std::string &Path);
    // The extension (with its '.') of the files the active scene's script
    // window reads; empty when there is no such window.
    virtual std::string ScriptExtension() { return std::string(); }
    virtual void LoadScriptFile(const std::string &Path, bool Run);
};

// A dropped file's extension with its '.': from the last '.' of the file
// name (the folders are no part of it); empty without one.
std::string VrnDspDroppedFileExtension(const std::string &Path);

// Files dropped on the main window and on a script window.
void VrnDspDropFilesOnMain(const std::vector<std::string> &Files, VrnDspFileDropHost &Host);
void VrnDspDropFilesOnScript(const std::vector<std::string> &Files, VrnDspFileDropHost &Host);

// The kinds of parameter list a name may be dropped on.
enum VrnDspDropListKind : int {
    kVrnDspDropOnCurveList = 1,
    kVrnDspDropOnSurfaceList = 2,
    kVrnDspDropOnTrivariateList = 3
};
// True when the first scene that has an object of that name holds one whose
// kernel object is of the list's kind (curve, surface, trivariate).
bool VrnDspDroppedNameFits(VrnDBClass *Db, const std::string &Name, int ListKind);

#endif
