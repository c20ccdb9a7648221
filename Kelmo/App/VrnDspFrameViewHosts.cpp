/*
 * Gives cameras, scene files and the modeler their way to the frame's windows, panels, scenes and
 * scripts. Small adapters implement the hook interfaces those parts call and forward the calls to
 * the frame. One object owns the adapters, registers plain pointers to them when it is built and
 * withdraws them when it is destroyed. The adapters refer back to the frame, so it has to outlive
 * them. Window numbers in these calls are positions in the frame's list of views.
 */
#include "GlHeaders.h"

#include "VrnDspFrameViewHosts.h"

#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/thread.h>

#include "OglWindow.h"
#include "VrnDspDbCameraHooks.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameSceneState.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspFrameMdlrViews.h"
#include "VrnDspGenericEvent.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspTreeHooks.h"
#include "VrnMdlrInputServices.h"
#include "VrnMdlrInputStacks.h"
#include "VrnMdlrViewHost.h"

namespace
{

// What cameras need of the view windows.
class CameraViews : public VrnDspCameraViewHooks
{
  public:
    explicit CameraViews(VrnDspFrameClass &Owner) : Frame(Owner) {}

    void UpdateCameraLightPanels(VrnDspDbObjectClass *Object) override
    {
        Frame.PropertyPanels().UpdateCameraLightPanels(Object);
    }
    void ObjectGoing(VrnDspDbObjectClass *Object) override
    {
        Frame.PropertyPanels().ForgetObject(Object);
    }
    void OpenCameraPanel(VrnDspDbObjectClass *Camera) override
    {
        Frame.PropertyPanels().OpenPanel(kVrnDspPanelTypeCamera, Camera, nullptr, true);
    }

    // Turns the active view into its position in the list. The -1 for no view, or for one not in
    // the list, can be passed straight to the other methods, since At answers null for it.
    int ActiveWindow() override
    {
        gr::OglWindow *view = Frame.FindOglWindow(true);
        if (view == nullptr)
            return -1;
        for (size_t i = 0; i < Frame.Views().size(); i++)
            if (Frame.Views()[i] == view)
                return static_cast<int>(i);
        return -1;
    }
    // On false Params has not been written, so the caller must not read it.
    bool GetWindowCamera(int Window, VrnDspCameraParamsStruct *Params) override
    {
        gr::OglWindow *view = At(Window);
        if (view == nullptr)
            return false;
        view->GetCamera(Params);
        return true;
    }
    void SetWindowCamera(int Window, const VrnDspCameraParamsStruct &Params) override
    {
        if (gr::OglWindow *view = At(Window))
            view->SetCamera(Params);
    }
    // A window that does not exist counts as not perspective.
    bool WindowPerspective(int Window) override
    {
        gr::OglWindow *view = At(Window);
        return view != nullptr && view->Props().Persp.GetValue();
    }
    // Sets the property without asking for a redraw, unlike SetWindowLens.
    void SetWindowPerspective(int Window, bool Perspective) override
    {
        if (gr::OglWindow *view = At(Window))
            view->Props().Persp.Value = Perspective ? 1 : 0;
    }
    void SetWindowLens(int Window, double Near, double Far, double FieldOfView) override
    {
        gr::OglWindow *view = At(Window);
        if (view == nullptr)
            return;
        view->Props().ClipPlnNear.Value = Near;
        view->Props().ClipPlnFar.Value = Far;
        view->Props().PerspAngle.Value = FieldOfView;
        // One refresh after the three values, so the view is not redrawn with a mixture of old and
        // new lens settings.
        view->Refresh(false);
    }
    void SaveWindowImage(int Window, const char *Path, int Number) override
    {
        if (gr::OglWindow *view = At(Window))
            view->SaveFrameIndexed(Path, Number);
    }
    void RefreshAllViews() override { Frame.RefreshAll(); }

  private:
    // With four views, 0 to 3 give an entry, while -1 and 4 give null. Callers test the result, so
    // a bad window number does nothing.
    gr::OglWindow *At(int Window) const
    {
        return Window >= 0 && static_cast<size_t>(Window) < Frame.Views().size()
                   ? Frame.Views()[static_cast<size_t>(Window)]
                   : nullptr;
    }
    VrnDspFrameClass &Frame;
};

// The window arrangement and scenes as scene files see them; the tree
// items' states as the Explorer's hooks keep them.
class SceneFileWindows : public VrnDspTreeSceneFileHooks
{
  public:
    explicit SceneFileWindows(VrnDspFrameClass &Owner) : Frame(Owner) {}

    int WindowSetup() override { return Frame.WindowSetup(); }
    std::vector<VrnDspWindowStateText> EncodeWindows() override
    {
        return VrnDspEncodeWindowStates(Frame);
    }
    // A null text is the last one read again.
    void DecodeWindowProps(int Window, const char *Text, const VPObjectStruct *AnimProps) override
    {
        // If window 0 comes with a text and window 1 with null, window 1 is decoded from window
        // 0's text. Before a first text has been read, null stands for an empty one.
        if (Text != nullptr)
            LastWindowText = Text;
        VrnDspDecodeWindowState(Frame, Window, LastWindowText, AnimProps);
    }
    void DecodeCameras(const std::vector<std::string> &Texts) override
    {
        VrnDspDecodeWindowCameras(Frame, Texts);
    }
    std::optional<std::string> SceneIcon() override { return VrnDspEncodeSceneIcon(Frame); }
    std::string PanesLayout() override
    {
        return Frame.Panes().MainManager != nullptr
                   ? Frame.Panes().MainManager->SavePerspective().utf8_string()
                   : std::string();
    }
    void LoadPanesLayout(const char *Layout) override
    {
        // A missing or empty layout is skipped, which leaves the panes as they stand. The final
        // true makes the manager apply the loaded layout at once.
        if (Frame.Panes().MainManager != nullptr && Layout != nullptr && *Layout != '\0')
            Frame.Panes().MainManager->LoadPerspective(wxString::FromUTF8(Layout), true);
    }
    void SetWindowSetup(int Setup) override { Frame.SetWindowsArrangement(Setup); }
    int WindowCount() override { return static_cast<int>(Frame.Views().size()); }
    std::string ViewsLayout() override
    {
        return Frame.Panes().GraphicsManager != nullptr
                   ? Frame.Panes().GraphicsManager->SavePerspective().utf8_string()
                   : std::string();
    }
    void LoadViewsLayout(const char *Layout) override
    {
        if (Frame.Panes().GraphicsManager != nullptr && Layout != nullptr && *Layout != '\0')
            Frame.Panes().GraphicsManager->LoadPerspective(wxString::FromUTF8(Layout), true);
    }
    VrnDspDbObjectSceneClass *CreateDefaultScene() override
    {
        return Frame.CreateScene(true, nullptr, static_cast<int>(Frame.Database().Scenes.size()),
                                 true);
    }
    void CentreViewsOn(VrnDspDbObjectClass *Object) override { Frame.FitViewToObject(Object); }
    bool SaveScriptPage(const char *SceneName, const char *Path) override
    {
        // False also covers a missing name, path or scripts host, so the caller learns that no
        // page was saved.
        return SceneName != nullptr && Path != nullptr && Frame.ScriptsHost() &&
               Frame.ScriptsHost()->Pages().SaveScenePage(SceneName, Path);
    }
    std::string ScriptExtension() override
    {
        return Frame.ScriptsHost() ? Frame.ScriptsHost()->Pages().ScriptExtension()
                                   : std::string(".vrn");
    }
    void OpenScriptPage(const char *SceneName, int /*Index*/) override
    {
        // A page is opened only when none has this name, so asking twice for the same scene does
        // not give it two pages.
        if (SceneName != nullptr && Frame.ScriptsHost() &&
            Frame.ScriptsHost()->Pages().FindNotebookPage(SceneName) == nullptr)
            Frame.ScriptsHost()->Pages().NewScriptWindow(SceneName, wxID_ANY);
    }
    void RenderAllWindows() override { Frame.RenderAllWindows(); }
    void RefreshAnimationManager() override
    {
        // Reopened only if it already shows the list of every object; otherwise loading a scene
        // would bring up a window the user had not opened.
        if (Frame.Animation().AnimManagerShows(kVrnDspAnimMngrAllObjects))
            VrnDspOpenAnimMngrAllObjects(&Frame);
    }

  private:
    VrnDspFrameClass &Frame;
    // A copy of its own, because the text passed to DecodeWindowProps need not outlive that call.
    std::string LastWindowText;
};

// A pushed generic event reaches the frame's handler on the GUI thread,
// which passes it on to the active view.
class GenericEvents : public VrnMdlrGenericEventHost
{
  public:
    explicit GenericEvents(VrnDspFrameClass &Owner) : Frame(Owner) {}

    // May be called from any thread, as wxQueueEvent only adds to the queue. It takes ownership of
    // the new wrapper, so nothing here deletes it. The handler runs after this returns, so the
    // caller cannot count on the event having been handled.
    void Post(VrnMdlrGenericEventStruct *Event) override
    {
        // Queued from every thread, the GUI thread too: the loop dispatches
        // it once the pusher has returned. A yield here (the pusher is often
        // a view's mouse handler) could run for as long as the toolkit has
        // events waiting, and the pushed events waited with it.
        wxQueueEvent(&Frame, new wxKelmoGenericEventClass(Event));
    }

  private:
    VrnDspFrameClass &Frame;
};

} // namespace

// Hooks are registered by address, so the adapters must not move while installed; holding them
// behind a pointer keeps those addresses fixed.
struct VrnDspFrameViewHostsClass::Adapters {
    explicit Adapters(VrnDspFrameClass &Frame)
        : Cameras(Frame), SceneFiles(Frame), Generic(Frame), PluginViews(VrnDspMakeFrameMdlrViews(Frame))
    {
    }
    CameraViews Cameras;
    SceneFileWindows SceneFiles;
    GenericEvents Generic;
    std::unique_ptr<VrnMdlrViewHost> PluginViews;
};

VrnDspFrameViewHostsClass::VrnDspFrameViewHostsClass(VrnDspFrameClass &Frame)
    : Installed(std::make_unique<Adapters>(Frame))
{
    // The adapters are complete by now, built in the initialiser list, so a hook called right
    // after registration finds a finished object. The input stacks are the frame's own and are
    // only pointed to.
    VrnDspSetCameraViewHooks(&Installed->Cameras);
    VrnDspSetSceneFileHooks(&Installed->SceneFiles);
    VrnMdlrSetGenericEventHost(&Installed->Generic);
    VrnMdlrSetInputStacks(&Frame.GetInputStacks());
    VrnMdlrSetViewHost(Installed->PluginViews.get());
}

// InstallTreePanes calls this after creating the tree panes, so that SceneFiles is the registered
// object from then on, whatever was registered in between. Repeating the call is harmless, as it
// sets the same pointer.
void VrnDspFrameViewHostsClass::InstallSceneFileHooks()
{
    VrnDspSetSceneFileHooks(&Installed->SceneFiles);
}

// The body runs before Installed is destroyed, so each pointer is withdrawn while its adapter
// still exists. The order is the reverse of registration.
VrnDspFrameViewHostsClass::~VrnDspFrameViewHostsClass()
{
    VrnMdlrSetViewHost(nullptr);
    VrnMdlrSetInputStacks(nullptr);
    VrnMdlrSetGenericEventHost(nullptr);
    VrnDspSetSceneFileHooks(nullptr);
    VrnDspSetCameraViewHooks(nullptr);
}
