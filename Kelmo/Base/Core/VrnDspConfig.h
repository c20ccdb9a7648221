// The configuration object: reads the main configuration file and the
// GUI-state file into the configuration variables (VrnDspConfigKeys.h),
// parses the command line (VrnDspCmdLine.h) and keeps the recent files and
// the saved window setups. Built at start-up before the main frame exists;
// one process-wide instance stays in force until the process ends.
#ifndef VRN_DSP_CONFIG_H
#define VRN_DSP_CONFIG_H

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VrnDspBindings.h"
#include "VrnDspMenuConfig.h"

class VrnDspConfigClass
{
  public:
    static constexpr size_t kMaxRecentFiles = 5;
    static constexpr size_t kMaxWindowSetups = 5;

    // Reads the main file found for Name (skipped when Name is null), then the
    // GUI-state file, parses Argc/Argv and takes the recent files and window
    // setups out of the GUI-state lists. Failures are logged at level 2 and
    // leave the defaults in force.
    VrnDspConfigClass(int Argc, char **Argv, const char *Name);
    virtual ~VrnDspConfigClass() = default;
    VrnDspConfigClass(const VrnDspConfigClass &) = delete;
    VrnDspConfigClass &operator=(const VrnDspConfigClass &) = delete;

    // Writes the GUI-state variables, with the recent files and window setups
    // of this object, to the GUI-state file. Called by the save-configuration
    // command after it has put the frame's state into the variables. Logs the
    // outcome; true when the file was written.
    bool SaveGuiConfig();

    // Full names of the files read, or null when reading failed.
    const char *MainFileName() const;
    const char *GuiFileName() const;
    // The GUI-state file that was looked for and does not exist yet (the
    // first start): the defaults apply and the first save writes it. Empty
    // when the file was there.
    const std::string &MissingGuiFile() const { return MissingGui; }

    // The status the program must end with because the command line was
    // rejected before the frame existed; no value when it may go on.
    std::optional<int> ExitStatus() const { return PendingExitStatus; }

    // Newest first, at most kMaxRecentFiles.
    std::vector<std::wstring> &RecentFiles() { return Recent; }
    // Setup names, most recent first, at most kMaxWindowSetups; each name's
    // docking layout is in WindowSetups.
    std::vector<std::wstring> &WindowSetupNames() { return SetupNames; }
    std::map<std::wstring, std::wstring> &WindowSetups() { return Setups; }

    // Key, mouse and gesture bindings (VrnDspBindings.h).
    VrnDspKeyBindingTable &KeyTable() { return Keys; }
    VrnDspGestureTable &GestureTable() { return Gestures; }
    const VrnDspKeyBindingTable &KeyTable() const { return Keys; }
    const VrnDspGestureTable &GestureTable() const { return Gestures; }
    // The action bound to a key or mouse code (VrnDspKeyText.h) in a window
    // type with these modifiers, or -1. An upper-case letter with Shift falls
    // back to the binding of its lower-case letter.
    int GetKeyAction(int WindowType, bool Shift, bool Control, bool Alt, bool Tab,
                     int KeyCode) const;
    int GetGestureAction(const std::wstring &Name) const;
    // Runs a command-table action on the frame; true when a command row
    // handled it. A non-empty Text hands the row's argument kind back in
    // ArgumentKind; a non-zero kind calls the row's value handler with Text.
    bool RunAction(int Id, int &ArgumentKind, const char *Text);
    bool RunAction(int Id);
    // The id of the last action run through RunAction, -1 before any.
    int LastAction() const { return LastActionId; }

    // The configured-menu tree of `MenuBinding` (VrnDspMenuConfig.h), null
    // until parsed or when no entry could be read.
    void ParseMenuBinding();
    const VrnDspMenuEntryStruct *MenuTree() const { return Menu.get(); }
    // The menu tab writes the kinds its actions resolve to.
    VrnDspMenuEntryStruct *MenuTree() { return Menu.get(); }

    // Recent files (newest first) and window setups (most recent first); each
    // change refreshes the menu-tab control that shows the list. A file added
    // again moves to the front; false when nothing changed.
    bool AddRecentFile(const std::wstring &Name);
    bool RemoveRecentFile(const std::wstring &Name);
    // 1 when stored, 0 when the user declined to overwrite an existing setup.
    int SaveWindowSetup(const std::wstring &Name, const std::string &Layout);
    void LoadWindowSetup(const std::wstring &Name);
    bool DuplicateWindowSetup(const std::wstring &Name);
    bool RenameWindowSetup(const std::wstring &Name);
    bool DeleteWindowSetup(const std::wstring &Name);

  private:
    void ReadMainFile(const char *Name);
    void ReadGuiFile();
    void TakeRecentFiles();
    void TakeWindowSetups();
    void PutRecentFiles();
    void PutWindowSetups(const std::string &CurrentLayout, const std::string &CurrentSetup);

    std::optional<std::string> MainFile;
    std::optional<std::string> GuiFile;
    std::string MissingGui;
    std::optional<int> PendingExitStatus;
    std::vector<std::wstring> Recent;
    std::vector<std::wstring> SetupNames;
    std::map<std::wstring, std::wstring> Setups;
    VrnDspKeyBindingTable Keys;
    VrnDspGestureTable Gestures;
    int LastActionId = -1;
    std::unique_ptr<VrnDspMenuEntryStruct> Menu;

    void RefreshRecentFiles();
    void RefreshWindowSetups();
};

// The configuration object in force, or null before one is built.
VrnDspConfigClass *VrnDspGetConfig();
void VrnDspSetConfig(std::unique_ptr<VrnDspConfigClass> Config);

// Start-up: every argument after the program name that contains ".cfg"
// builds a configuration object from that name, the last one staying in
// force; without such an argument one is built from the program's own file
// name (none for an empty one). Returns the status the program must end with
// when a command line was rejected.
std::optional<int> VrnDspConfigCreateFromCommandLine(int Argc, char **Argv);

// The program's file name without its directory ("/" or else "\\").
std::string VrnDspConfigProgramBaseName(const char *Argv0);

// The scene-thumbnail setting "edge, quality"; a text without two numbers
// gives an edge of 256 (and quality 90).
struct VrnDspThumbnailSetting {
    int Edge = 256;
    int Quality = 90;
};
VrnDspThumbnailSetting VrnDspConfigThumbnailSetting();

#endif
