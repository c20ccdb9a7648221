// The animation panel (command 173) and the ways playback is
// stopped from outside the player: the panel's stop, deleting objects (the
// database's editing hooks), closing the animation manager pane; and what a
// pause gives back to the property panels that playback disabled.
#include <algorithm>

#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/spinctrl.h>

#include "VrnDspAnimControl.h"
#include "VrnDspCommandTable.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameAnimation.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspLog.h"
#include "VrnDspPanelAnimation.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelOpenGlWin.h"
#include "VrnDspPropertyPanelKinds.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

constexpr double kPanelTimeStep = 0.001;

} // namespace

// The weak reference turns null when the page is destroyed, so null covers both a panel never
// opened and one already gone.
VrnDspPanelAnimationClass *VrnDspFrameAnimationClass::AnimationPanelPage() const
{
    return dynamic_cast<VrnDspPanelAnimationClass *>(AnimPanelPage.get());
}

// A panel that is already open gives a warning but is still brought to the front, and the manager
// is refitted as for a new one.
void VrnDspFrameAnimationClass::OpenAnimationPanel()
{
    VrnDspPanelAnimationClass *panel = AnimationPanelPage();
    if (panel != nullptr) {
        KelmoLogPrintMsg("Animation panel already open.\n", kKelmoLogWarning);
    } else {
        // AnimationActive stays set after a pause in mid-play, so that refuses the panel too. The
        // second test catches a play that is prepared but has not made its first step.
        if (AnimationActive ||
            (AnimState != nullptr && AnimState->Stopped == 0 && AnimPlayback.Running != 0)) {
            KelmoLogPrintMsg("Cannot open animation panel during animation.\n", kKelmoLogError);
            return;
        }
        wxAuiNotebook *notebook = Frame.PanelNotebook();
        if (notebook == nullptr)
            return;
        panel = new VrnDspPanelAnimationClass(notebook, Frame);
        AnimPanelPage = panel;
        notebook->AddPage(panel, wxEmptyString, true);
        // These bounds stand unless the scene's animations supply others.
        double start = 0.0, end = 1.0;
        VrnDspSceneAnimTimeRange(Frame.Database().GetActiveScene(), &start, &end);
        // Guarantees the record that the lines below use without a check, and binds the new panel
        // to it.
        InitAnimationState(true, panel);
        if (AnimState->TMin != start || AnimState->TMax != end) {
            AnimState->TMin = start;
            AnimState->TMax = end;
            // A time outside the new range is pulled to its nearer end: T = 5 with a range of 0 to
            // 2 becomes 2.
            AnimState->T = std::clamp(AnimState->T, start, end);
        }
        AnimState->Dt = kPanelTimeStep;
        panel->Repeats->SetValue(std::max(1, AnimState->RepeatCount));
        panel->UpdateFromAnimation();
    }
    Frame.ShowPanel(panel, Frame.FindNotebookOf(panel));
    UpdateAnimManager(true);
    ShowAnimManagerObjectWhileTesting(true);
}

void VrnDspFrameAnimationClass::StopAnimation()
{
    VrnDspPanelAnimationClass *panel = AnimationPanelPage();
    if (panel == nullptr)
        return;
    if (AnimState != nullptr && (AnimManagerPane == nullptr || AnimPlayback.Running == 0))
        AnimState->Stopped = 1;
    // This frees the record, so a panel that stays open has none until playback is prepared again.
    EndAnimation();
    if (AnimationPanel == panel)
        AnimationPanel = nullptr;
    if (panel->StaysOpen()) {
        UpdateAnimManager(false);
        ShowAnimManagerObjectWhileTesting(false);
        return;
    }
    // Forgotten before the delayed close, so that opening the panel again in the meantime makes a
    // new one instead of finding the page about to go.
    AnimPanelPage = nullptr;
    UpdateAnimManager(false);
    ShowAnimManagerObjectWhileTesting(false);
    // Closed once the current event is done: the stop may come from one of
    // the panel's own buttons, which must not be destroyed under it.
    Frame.CallAfter([frame = &Frame, page = wxWeakRef<wxWindow>(panel)] {
        // The page may be destroyed before this runs, hence the weak reference, and its notebook
        // is looked up only now in case it has changed.
        if (page)
            if (wxAuiNotebook *notebook = frame->FindNotebookOf(page))
                frame->ClosePanel(page, notebook);
    });
}

// The object and mode are forgotten even when the pane is already gone.
void VrnDspFrameAnimationClass::CloseAnimManager()
{
    AnimManagerObject = nullptr;
    AnimManagerMode = -1;
    wxWindow *pane = AnimManagerPane;
    wxAuiManager *manager = Frame.Panes().MainManager;
    if (pane == nullptr || manager == nullptr)
        return;
    // Cleared before the layout changes, so that code asking for the pane meanwhile finds it
    // closed. The local pointer keeps it for the steps below.
    AnimManagerPane = nullptr;
    if (manager->GetPane(pane).IsOk()) {
        // Detaching does not destroy the window, but it must come first, or the dock manager would
        // keep a pane whose window is gone.
        manager->DetachPane(pane);
        manager->Update();
    }
    pane->Destroy();
}

void VrnDspFrameAnimationClass::ShowAnimationTime(double Time, bool KeepSlider)
{
    VrnDspPanelAnimationClass *panel = AnimationPanelPage();
    if (panel == nullptr || AnimState == nullptr)
        return;
    panel->SetTimeField(Time);
    // Equal bounds would divide by zero, so the slider then stays put. With a range of 2 to 6,
    // time 3 gives (3 - 2) / 4 = 0.25, a quarter of kSliderSteps, cut to a whole number.
    if (!KeepSlider && AnimState->TMax != AnimState->TMin)
        panel->SetSliderPosition(static_cast<int>(
            (Time - AnimState->TMin) / (AnimState->TMax - AnimState->TMin) *
            VrnDspPanelAnimationClass::kSliderSteps));
}

// Collects the window's panel and the objects' panels afresh on each call, so panels opened since
// the last call are included.
void VrnDspFrameAnimationClass::EnablePropertyPanelsForPlayback(bool Enable)
{
    VrnDspPropertyPanelsClass &panels = Frame.PropertyPanels();
    std::vector<wxWindow *> windows;
    windows.push_back(panels.WindowOglPanel());
    for (wxWindow *panel : panels.ObjectOglPanels())
        windows.push_back(panel);
    for (wxWindow *window : windows)
        VrnDspFrameClass::EnableWindowTree(window, Enable);
}
