// The frame's script windows: the script pages of its "Input" notebook with
// what they need of the frame (new scenes, the active scene, highlights,
// dropped files), and what the rest of the program asks of them (the
// database's editing hooks for script pages, the notebook's close boxes,
// the script commands, script files named on the command line, modelling
// calls recorded as script lines).
#ifndef VRN_DSP_FRAME_SCRIPTS_H
#define VRN_DSP_FRAME_SCRIPTS_H

#include <memory>
#include <string>

#include "VrnDspScriptPages.h"
#include "VrnMdlrDefs.h"

class wxWindow;
class VrnDspFrameScriptsClass;

class VrnDspFrameClass;
class VrnDspDbEditingHooks;

// Before an exit: unsaved scene work (and then each unsaved script page)
// is asked about with "Yes" (save first), "No" (drop it) or "Cancel". True
// when the exit may go on.
bool VrnDspAskAboutUnsavedWork(wxWindow *Parent, VrnDspFrameScriptsClass *Scripts);

class VrnDspFrameScriptsClass
{
  public:
    // Takes the frame's script notebook (which must exist) and installs the
    // hooks; the destructor removes them.
    explicit VrnDspFrameScriptsClass(VrnDspFrameClass &Frame);
    ~VrnDspFrameScriptsClass();
    VrnDspFrameScriptsClass(const VrnDspFrameScriptsClass &) = delete;
    VrnDspFrameScriptsClass &operator=(const VrnDspFrameScriptsClass &) = delete;

    VrnDspScriptPagesClass &Pages() { return *ScriptPages; }
    // The commands of script windows: new, load, test scripts, save, save as.
    void InstallCommands();
    // Closing the program: every script page, from the last to the first, is
    // selected and closed, asking whether to save an unsaved one. False when
    // an unsaved page stayed (its save was asked for and not done).
    bool CloseAllScripts();
    // Before an exit: each unsaved script page is asked about with "Yes"
    // (saved first), "No" (dropped) or "Cancel". False, with nothing dropped,
    // when a page was answered "Cancel" or its save did not happen.
    bool AskAboutUnsavedScripts();
    // A completed modelling call as a script line in the active scene's
    // script, run there so that the script's variable is set.
    void RecordMdlrFuncInScript(int FuncId, VrnMdlrFuncInfoStruct *FI, int MenuWidgetKind);

  private:
    class PagesHost;
    class EditingHooks;
    class NotebookHost;
    VrnDspFrameClass &Frame;
    std::unique_ptr<PagesHost> Host;
    std::unique_ptr<VrnDspScriptPagesClass> ScriptPages;
    std::unique_ptr<EditingHooks> Editing;
    std::unique_ptr<NotebookHost> Notebook;
    VrnDspDbEditingHooks *PreviousEditing = nullptr;
};

#endif
