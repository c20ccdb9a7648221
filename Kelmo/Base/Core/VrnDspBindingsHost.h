// What the bindings, configured menus, recent files, window setups and help
// pages need of the parts above them, as the least interfaces they ask for:
// - the command table of the application shell (filled at start-up),
// - the plug-in function registry of the modelling-function host,
// - a few operations of the main frame (status text, combo controls, docking
//   layouts, recently used icons, the HTML information window).
// Each has a harmless default until the shell, the host or the frame installs
// its own.
#ifndef VRN_DSP_BINDINGS_HOST_H
#define VRN_DSP_BINDINGS_HOST_H

#include <functional>
#include <string>
#include <vector>

// Action ids from this one up are plug-in modelling functions.
inline constexpr int kVrnDspFirstMdlrFunctionId = 11000;
// The recently-used tool of the "RecentlyUsedIcons" tool bar.
inline constexpr int kVrnDspRecentlyUsedToolId = 1000;
// Menu-tab combo controls that show the two lists of the configuration object.
inline constexpr int kVrnDspRecentFilesControlId = 123;  // VRN_DSP_LOAD_RECENT_FILES
inline constexpr int kVrnDspWindowSetupsControlId = 132; // VRN_DSP_WINDOW_MANAGER_LOAD_RCNT_SETUP

// One row of the command table. Handlers act on the frame; a row with neither
// handler cannot be run.
struct VrnDspActionStruct {
    std::string Name; // "VRN_DSP_..."
    int Id = -1;
    // 0 none, 2 check box, 3 radio box, 4 selection, 5 text, 6 integer, 7 real, 8 vector.
    int ArgumentKind = 0;
    std::function<void()> Handler;
    std::function<void(const char *)> ValueHandler;
    std::string Description;

    bool IsRunnable() const { return Handler || ValueHandler; }
};

// The command table; empty until the application shell installs it.
void VrnDspSetCommandTable(std::vector<VrnDspActionStruct> Table);
const std::vector<VrnDspActionStruct> &VrnDspGetCommandTable();

// What these services read of a registered plug-in modelling function.
struct VrnDspMdlrFunctionInfo {
    int Id = -1;
    const char *const *Icon = nullptr; // XPM text lines, may be null
    std::string StrId;
    std::string MenuName;
    std::string Description;
};

// The modelling-function host's registry of plug-in function rows.
class VrnDspMdlrFunctionRegistry
{
  public:
    virtual ~VrnDspMdlrFunctionRegistry() = default;
    // The registered row with that id, or null.
    virtual const VrnDspMdlrFunctionInfo *FindById(int Id) = 0;
    // The first registered row (groups in registration order) whose string
    // id equals Name exactly, or null.
    virtual const VrnDspMdlrFunctionInfo *FindByStrId(const char *Name) = 0;
};

// Null until the host installs its registry (it keeps ownership).
VrnDspMdlrFunctionRegistry *VrnDspGetMdlrFunctionRegistry();
void VrnDspSetMdlrFunctionRegistry(VrnDspMdlrFunctionRegistry *Registry);

// Frame operations these services call once the frame exists. The defaults
// do nothing, so the services work before the frame installs its own.
class VrnDspBindingsFrame
{
  public:
    virtual ~VrnDspBindingsFrame() = default;
    // Shows a text in a status-bar field (and logs it as a status message).
    virtual void SetStatusText(const std::string &, int) {}
    virtual void AddRecentlyUsedIcon(int) {}
    // Back to the arrow cursor after a failed command.
    virtual void RestoreNormalCursor() {}
    // Fills the menu-tab combo control with that id.
    virtual void SetMenuComboItems(int, const std::vector<std::wstring> &) {}
    // Gives a docking layout to the main docking manager.
    virtual void LoadPerspective(const std::string &, bool) {}
    // Shows an HTML page in the information window (Width by Height pixels).
    // A page with Reuse set goes into the window kept under Key.
    virtual void ShowHtmlPage(const std::string &, const std::string &, const std::string &, int,
                              int, bool)
    {
    }
};

// The installed frame operations, or the do-nothing defaults.
VrnDspBindingsFrame &VrnDspGetBindingsFrame();
// The frame installs itself (it keeps ownership) and removes itself with null.
void VrnDspSetBindingsFrame(VrnDspBindingsFrame *Frame);

#endif
