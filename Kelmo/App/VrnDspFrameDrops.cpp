/*
 * Answers the drop target of the main window: each override looks up the shell's loader or the
 * frame's script pages at the moment of the drop, so a loader installed later is still found.
 * Where none is present it reports that, returns false or falls back to the base class. The
 * install function makes the host, sets the drop target on it and returns the host, which the
 * caller has to keep while drops can arrive.
 */
#include "VrnDspFrameDrops.h"

#include <wx/utils.h>

#include "VrnDspDropTargets.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnDspShellExtensions.h"

namespace
{

class FrameFileDrops : public VrnDspFileDropHost
{
  public:
    void SetBusy(bool Busy) override
    {
        // Busy cursors nest in wxWidgets, and ending one that was never begun is an error, hence
        // the wxIsBusy test.
        if (Busy)
            wxBeginBusyCursor();
        else if (wxIsBusy())
            wxEndBusyCursor();
    }
    void PlayTestScript(const std::string &Path) override
    {
        const VrnDspShellExtensions &shell = VrnDspGetShellExtensions();
        if (shell.PlayTestScript)
            shell.PlayTestScript(Path.c_str());
        else
            VrnDspReportNotAvailable("Playing GUI test scripts", Path.c_str());
    }
    bool LoadAntNestDocument(const std::string &Path) override
    {
        const VrnDspShellExtensions &shell = VrnDspGetShellExtensions();
        return shell.LoadAntNestFile && shell.LoadAntNestFile(Path.c_str());
    }
    bool LoadGeometry(const std::string &Path) override
    {
        const VrnDspShellExtensions &shell = VrnDspGetShellExtensions();
        // An installed loader has the last word: its false is returned, and the base class is not
        // tried after it.
        if (shell.LoadGeometryFile)
            return shell.LoadGeometryFile(Path.c_str());
        return VrnDspFileDropHost::LoadGeometry(Path);
    }
    std::string ScriptExtension() override
    {
        // Dropped scripts go only where the active scene has its script.
        VrnDspFrameClass *frame = VrnDspGetMainFrame();
        if (frame == nullptr || !frame->ScriptsHost() ||
            frame->ScriptsHost()->Pages().GetActiveScriptWindow() == nullptr)
            return std::string();
        return frame->ScriptsHost()->Pages().ScriptExtension();
    }
    void LoadScriptFile(const std::string &Path, bool Run) override
    {
        VrnDspFrameClass *frame = VrnDspGetMainFrame();
        if (frame != nullptr && frame->ScriptsHost())
            frame->ScriptsHost()->Pages().LoadScriptFile(Path, Run);
        else
            VrnDspFileDropHost::LoadScriptFile(Path, Run);
    }
};

} // namespace

std::unique_ptr<VrnDspFileDropHost> VrnDspInstallFrameFileDrops(VrnDspFrameClass &Frame)
{
    auto host = std::make_unique<FrameFileDrops>();
    // The window takes ownership of the drop target, but not of the host behind it.
    Frame.SetDropTarget(new VrnDspDragAndDropFileClass(&Frame, kVrnDspDropOnMainWindow, *host));
    // Object names dragged from the tree land on the panels' pickers and lists.
    VrnDspInstallObjectDropTargets();
    return host;
}
