// The animation manager on the frame: the host its graphs and windows reach
// the program through, and the maker the frame's openers (commands 261-263)
// call, which makes the manager once and afterwards hands it a new graph.
#include <wx/aui/aui.h>

#include "OglWindow.h"
#include "VrnDspAnimGraph.h"
#include "VrnDspAnimMngrHelp.h"
#include "VrnDspAnimMngrHost.h"
#include "VrnDspAnimMngrMainPanel.h"
#include "VrnDspAnimMngrOglWindow.h"
#include "VrnDspAnimMngrPanel.h"
#include "VrnDspBindings.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameAnimation.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspPanelAnimation.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "VrnDspWxDlgMessages.h"

namespace
{

// Translates the kind a graph reports into the mode the manager opens with. Any kind other than
// the two named falls back to the single-object mode.
int ModeOfKind(int Kind)
{
    switch (Kind) {
    case kVrnDspAnimGraphWindowProps:
        return kVrnDspAnimMngrWindowProps;
    case kVrnDspAnimGraphAllObjects:
        return kVrnDspAnimMngrAllObjects;
    default:
        return kVrnDspAnimMngrSingleObject;
    }
}

// Adapter that keeps no state of its own beyond the frame reference: each question is answered
// from the frame or the configuration at the moment of the call. The frame must therefore outlive
// this host.
class FrameAnimMngrHost : public VrnDspAnimMngrHost
{
  public:
    explicit FrameAnimMngrHost(VrnDspFrameClass &Owner) : Frame(Owner) {}
    bool AnimationActive() const override { return Frame.Animation().IsAnimationActive(); }
    bool EditingKeyFrames() const override { return Frame.TransformPanelInAnimationMode(); }
    VrnDspDbObjectSceneClass *ActiveScene() override { return Frame.Database().GetActiveScene(); }
    VrnDspOglWindowPropsClass *ActiveWindowProps() override
    {
        // The result points into the window found now and is not owned by the caller, so it should
        // be fetched again rather than kept. With no window found the answer is null.
        gr::OglWindow *view = Frame.FindOglWindow(true);
        return view != nullptr ? &view->Props() : nullptr;
    }
    void RepaintActiveWindow() override
    {
        if (gr::OglWindow *view = Frame.FindOglWindow(true))
            view->Refresh(false);
    }
    void EditWindowPropAnimation(const char *Name) override
    {
        Frame.Animation().EditWindowPropAnimation(Name);
    }
    void EditPropertyAnimation(VrnDspAnimatableObjectClass &Property) override
    {
        // The dialog is modal and lives on the stack, so the graph's call returns only after the
        // user has closed it.
        VrnDspWxDlgAnimCreateClass dialog(&Property, nullptr);
        dialog.ShowModal();
    }
    void OpenActiveWindowOglPanel() override { Frame.PropertyPanels().OpenActiveWindowOglPanel(); }
    void OpenObjectRenderPanel(VrnDspDbObjectClass *Object) override
    {
        VrnDspOpenObjectPanel(Object, kVrnDspCmdRenderOptions);
    }
    void OpenKeyFrameEditor(VrnDspDbObjectClass *Object) override
    {
        // With a transform panel already present, the object is neither hidden nor added to the
        // transform set here, so the refused request leaves it as it was.
        if (Frame.TransformPanel() != nullptr) {
            Frame.OpenTransformPanel(true, true, Object, nullptr, nullptr, true); // reports it
            return;
        }
        // The object is hidden and put in the transform set before the panel opens on it.
        // ShowAnimMngrObjectWhileTesting later flips this same visibility during a test play.
        Object->SetVisible(0, false);
        Frame.Database().AddToTransformSet(Object, kKeyFrameTransformMode);
        Frame.OpenTransformPanel(true, true, Object, nullptr, nullptr, true);
    }
    void ReopenManager(int Kind, VrnDspDbObjectClass *Object) override
    {
        Frame.Animation().OpenAnimManagerMode(ModeOfKind(Kind), Object);
    }
    void Information(const std::string &Text) override
    {
        VrnDspWxDlgInfoClass dialog(Text.c_str(), &Frame);
        dialog.ShowModal();
    }
    bool Confirm(const std::string &First, const std::string &Second,
                 const std::string &Third) override
    {
        VrnDspWxDlgConfirmClass dialog(&Frame, First, Second, Third, false);
        // Cancelling or closing the dialog counts as a refusal, since only wxID_OK gives true.
        return dialog.ShowModal() == wxID_OK;
    }
    void FocusFrame() override { Frame.SetFocus(); }
    void RefreshAll() override { Frame.RefreshAll(); }
    double AnimationTime() const override { return Frame.Animation().GetAnimationTime(); }
    void SetAnimationTimeFraction(double X) override
    {
        Frame.Animation().SetAnimationTimeFraction(X, false);
    }
    bool AnimationPanelOpen() const override
    {
        return Frame.Animation().AnimationPanelPage() != nullptr;
    }
    void OpenAnimationPanel() override { Frame.Animation().OpenAnimationPanel(); }
    void StopAnimation() override { Frame.Animation().StopAnimation(); }
    void ShowHelp() override { VrnDspShowAnimMngrHelp(); }
    // CallAfter queues the close for the event loop, so the handler now running returns before its
    // panel goes away. The lambda holds the frame, not this host.
    void CloseManager() override
    {
        // Not under the button that asked for it.
        Frame.CallAfter([frame = &Frame] { frame->Animation().CloseAnimManager(); });
    }
    void ManagerHidden() override
    {
        // Playback stops before the key-frame editor is restored and closed. The call through
        // TransformPanel() relies on animation mode implying that a panel exists.
        Frame.Animation().StopAnimation();
        if (Frame.TransformPanelInAnimationMode())
            Frame.TransformPanel()->RestoreAndClose();
    }
    void ShowActionStatus(int Action) override
    {
        // An action with no table row, or with a null or empty description, leaves the present
        // status text standing.
        const VrnDspCommandRow *row = VrnDspFindCommandRow(Action);
        if (row != nullptr && row->Description != nullptr && *row->Description != '\0')
            Frame.SetStatusMessage(row->Description, 0);
    }
    int KeyAction(int KeyCode, bool Shift, bool Control, bool Alt) override
    {
        // Keys are looked up among the bindings of the animation window. Without a configuration
        // every key reports as unbound.
        const VrnDspConfigClass *config = VrnDspGetConfig();
        return config != nullptr
                   ? config->GetKeyAction(kVrnDspWindowAnimation, Shift, Control, Alt, false, KeyCode)
                   : kVrnDspUnboundAction;
    }

  private:
    // The interactive-transformation mode of an object whose key frames are edited.
    static constexpr int kKeyFrameTransformMode = 3;
    VrnDspFrameClass &Frame;
};

// Object matters only in the single-object case; the other two modes ignore it. For example, a
// graph kind of kVrnDspAnimGraphAllObjects becomes kVrnDspAnimMngrAllObjects in ModeOfKind and
// ends here in VrnDspNewAllObjectsGraph. The caller owns the graph.
std::unique_ptr<VrnDspAnimGraphClass> NewGraph(VrnDspAnimGraphHost &Host, int Mode,
                                               VrnDspDbObjectClass *Object)
{
    switch (Mode) {
    case kVrnDspAnimMngrWindowProps:
        return VrnDspNewWindowPropsGraph(Host);
    case kVrnDspAnimMngrAllObjects:
        return VrnDspNewAllObjectsGraph(Host);
    default:
        return VrnDspNewSingleObjectGraph(Host, Object);
    }
}

} // namespace

// Searches the direct children of the pane's holder on every call instead of caching a pointer, so
// there is none to go stale when the panel is destroyed. Returns null when there is no holder or
// no such child.
VrnDspAnimMngrMainPanelClass *VrnDspFrameAnimationClass::AnimManagerPanel() const
{
    wxWindow *holder = AnimManagerPane.get();
    if (holder == nullptr)
        return nullptr;
    for (wxWindow *child : holder->GetChildren())
        if (auto *panel = dynamic_cast<VrnDspAnimMngrMainPanelClass *>(child))
            return panel;
    return nullptr;
}

void VrnDspFrameAnimationClass::InstallAnimManagerMaker()
{
    // The host is made once and kept if this runs again, because graphs and panels are built with
    // a reference to it.
    if (AnimManagerHost == nullptr)
        AnimManagerHost = std::make_shared<FrameAnimMngrHost>(Frame);
    AnimManagerPanelMaker = [this](wxWindow *Parent, int Mode, VrnDspDbObjectClass *Object) -> wxWindow * {
        std::unique_ptr<VrnDspAnimGraphClass> graph = NewGraph(*AnimManagerHost, Mode, Object);
        // An open manager takes over the new graph and keeps its window; Parent is not used then,
        // and the caller gets the same window back.
        if (VrnDspAnimMngrMainPanelClass *existing = AnimManagerPanel()) {
            existing->SetGraph(std::move(graph));
            return existing;
        }
        // The new panel belongs to its wxWidgets parent, which destroys it, hence the plain new.
        // AnimManagerPanel() finds it next time only if Parent is the holder in AnimManagerPane.
        return new VrnDspAnimMngrMainPanelClass(Parent, *AnimManagerHost, std::move(graph));
    };
}

// Does nothing while no manager exists, so callers need not check first. The time range is fitted
// before the render so that the drawing already uses it.
void VrnDspFrameAnimationClass::UpdateAnimManager(bool Fit)
{
    VrnDspAnimMngrMainPanelClass *manager = AnimManagerPanel();
    if (manager == nullptr)
        return;
    if (Fit)
        manager->GraphWindow->FitTimeRange();
    manager->GraphWindow->Render(false);
    manager->ButtonPanel->UpdateControls();
}

void VrnDspFrameAnimationClass::ShowAnimManagerObjectWhileTesting(bool Visible)
{
    // The key-frame editor hides the object behind its ghosts; a test play
    // must show the object itself moving, and the ghosts alone come back
    // when it stops.
    VrnDspAnimMngrMainPanelClass *manager = AnimManagerPanel();
    // Visibility is touched only while the key-frame editor is active and the manager has an
    // object. Otherwise the end of a test play, which passes false, would hide an object that has
    // no ghosts to stand in for it.
    if (manager == nullptr || manager->Object == nullptr || !Frame.TransformPanelInAnimationMode())
        return;
    manager->Object->SetVisible(Visible ? 1 : 0, false);
    Frame.RefreshAll();
}
