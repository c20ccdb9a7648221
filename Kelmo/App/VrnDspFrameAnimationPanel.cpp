// The frame's animation panel (command 173) and the ways playback is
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

VrnDspPanelAnimationClass *VrnDspFrameClass::AnimationPanelPage() const
{
    return dynamic_cast<VrnDspPanelAnimationClass *>(AnimPanelPage.get());
}

void VrnDspFrameClass::OpenAnimationPanel()
{
    VrnDspPanelAnimationClass *panel = AnimationPanelPage();
    if (panel != nullptr) {
        KelmoLogPrintMsg("Animation panel already open.\n", kKelmoLogWarning);
    } else {
        if (AnimationActive ||
            (AnimState != nullptr && AnimState->Stopped == 0 && AnimPlayback.Running != 0)) {
            KelmoLogPrintMsg("Cannot open animation panel during animation.\n", kKelmoLogError);
            return;
        }
        wxAuiNotebook *notebook = PanelNotebook();
        if (notebook == nullptr)
            return;
        panel = new VrnDspPanelAnimationClass(notebook, *this);
        AnimPanelPage = panel;
        notebook->AddPage(panel, wxEmptyString, true);
        double start = 0.0, end = 1.0;
        VrnDspSceneAnimTimeRange(Db.GetActiveScene(), &start, &end);
        InitAnimationState(true, panel);
        if (AnimState->TMin != start || AnimState->TMax != end) {
            AnimState->TMin = start;
            AnimState->TMax = end;
            AnimState->T = std::clamp(AnimState->T, start, end);
        }
        AnimState->Dt = kPanelTimeStep;
        panel->Repeats->SetValue(std::max(1, AnimState->RepeatCount));
        panel->UpdateFromAnimation();
    }
    ShowPanel(panel, FindNotebookOf(panel));
    UpdateAnimManager(true);
    ShowAnimManagerObjectWhileTesting(true);
}

void VrnDspFrameClass::StopAnimation()
{
    VrnDspPanelAnimationClass *panel = AnimationPanelPage();
    if (panel == nullptr)
        return;
    if (AnimState != nullptr && (AnimManagerPane == nullptr || AnimPlayback.Running == 0))
        AnimState->Stopped = 1;
    EndAnimation();
    if (AnimationPanel == panel)
        AnimationPanel = nullptr;
    if (panel->StaysOpen()) {
        UpdateAnimManager(false);
        ShowAnimManagerObjectWhileTesting(false);
        return;
    }
    AnimPanelPage = nullptr;
    UpdateAnimManager(false);
    ShowAnimManagerObjectWhileTesting(false);
    // Closed once the current event is done: the stop may come from one of
    // the panel's own buttons, which must not be destroyed under it.
    CallAfter([this, page = wxWeakRef<wxWindow>(panel)] {
        if (page)
            if (wxAuiNotebook *notebook = FindNotebookOf(page))
                ClosePanel(page, notebook);
    });
}

void VrnDspFrameClass::CloseAnimManager()
{
    AnimManagerObject = nullptr;
    AnimManagerMode = -1;
    wxWindow *pane = AnimManagerPane;
    if (pane == nullptr || MainManager == nullptr)
        return;
    AnimManagerPane = nullptr;
    if (MainManager->GetPane(pane).IsOk()) {
        MainManager->DetachPane(pane);
        MainManager->Update();
    }
    pane->Destroy();
}

void VrnDspFrameClass::ShowAnimationTime(double Time, bool KeepSlider)
{
    VrnDspPanelAnimationClass *panel = AnimationPanelPage();
    if (panel == nullptr || AnimState == nullptr)
        return;
    panel->SetTimeField(Time);
    if (!KeepSlider && AnimState->TMax != AnimState->TMin)
        panel->SetSliderPosition(static_cast<int>(
            (Time - AnimState->TMin) / (AnimState->TMax - AnimState->TMin) *
            VrnDspPanelAnimationClass::kSliderSteps));
}

void VrnDspFrameClass::EnablePropertyPanelsForPlayback(bool Enable)
{
    VrnDspPropertyPanelsClass &panels = PropertyPanels();
    std::vector<wxWindow *> windows;
    windows.push_back(panels.WindowOglPanel());
    for (wxWindow *panel : panels.ObjectOglPanels())
        windows.push_back(panel);
    for (wxWindow *window : windows)
        EnableWindowTree(window, Enable);
}

void VrnDspFrameClass::InstallAnimationPanelCommand()
{
    VrnDspSetCommandHandler(kVrnDspCmdAnimationPanel, [this] { OpenAnimationPanel(); });
}
