// The refresh after every change and the render loop: quiet re-runs of the
// panels that ask for them, every view drawn once, the animation player's
// step and the frames per second.
#include "GlHeaders.h"

#include <algorithm>
#include <mutex>

#include <wx/aui/auibook.h>

#include "OglWindow.h"
#include "VornInterpStop.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameAnimation.h"
#include "VrnDspLog.h"
#include "VrnDspPanelMdlrUpdater.h"
#include "VrnDspPickIndex.h"
#include "VrnDspStatusBar.h"
#include "VrnDspUtf8Wx.h"
#include "anim.h"
#include "geom.h"

void VrnDspFrameClass::RefreshAll()
{
    if (StartupState < kVrnDspFrameRegistered || RedrawSuspended())
        return;
    // A script asks for a refresh at every assignment: drawing each time
    // made a script of n objects draw n times n objects. While one runs the
    // views are only marked; their paints are served when the script lets
    // the program answer (every few tens of milliseconds) and once after it.
    if (VornScriptRunning()) {
        for (gr::OglWindow *view : Views())
            if (view != nullptr)
                view->Refresh(false);
        return;
    }
    DrawAll();
}

void VrnDspFrameClass::DrawAll()
{
    if (StartupState < kVrnDspFrameRegistered || RedrawSuspended())
        return;
    // While a script runs the window system is answered every few tens of
    // milliseconds; drawing a big scene at each answer would take most of
    // the script's time. Draws are spaced by three times the last one's
    // length (at least a fifth of a second); the one skipped is owed.
    using Clock = std::chrono::steady_clock;
    const bool scriptRunning = VornScriptRunning();
    if (scriptRunning && Clock::now() < NextScriptDraw) {
        DrawOwed = true;
        return;
    }
    DrawOwed = false;
    const Clock::time_point began = Clock::now();
    std::vector<VrnDspPanelMdlrUpdaterClass *> panels;
    for (wxAuiNotebook *notebook : Notebooks)
        for (size_t i = 0; notebook != nullptr && i < notebook->GetPageCount(); i++)
            if (auto *panel = dynamic_cast<VrnDspPanelMdlrUpdaterClass *>(notebook->GetPage(i)))
                panels.push_back(panel);
    for (VrnDspPanelMdlrUpdaterClass *panel : panels) {
        const VrnMdlrFuncTableStruct *row = panel->UpdaterFuncTable();
        if (row != nullptr && (row->Flags & VRN_MDLR_FLAG_REFRESH_RERUN) != 0)
            panel->Update(nullptr, false, VRN_MDLR_EVENT_QUIET, 0);
    }
    RenderAllWindows();
    if (scriptRunning)
        NextScriptDraw = Clock::now() + std::max<Clock::duration>(std::chrono::milliseconds(200),
                                                                  3 * (Clock::now() - began));
}

void VrnDspFrameClass::RenderAllWindows()
{
    if (StartupState < kVrnDspFrameRegistered || RedrawSuspended())
        return;
    Anim->StepPlayer();
    int polygons = 0;
    // A copy: a window may go while another one draws.
    const std::vector<gr::OglWindow *> views = Views();
    for (gr::OglWindow *view : views) {
        if (view == nullptr)
            break;
        view->Render(&polygons);
    }
    const int framesPerSecond = FpsCounter.FrameDrawn();
    if (PaneSet.StatusBar != nullptr) {
        const wxString text = VrnDspUtf8ToWx(
            VrnDspFormatText("Rendered polygons: %d, FPS: %d", polygons, framesPerSecond).c_str());
        PaneSet.StatusBar->SetStatusText(text, 2);
        SetStatusText(text, 2);
    }
    if (FullViewMode && PaneSet.GraphicsPane != nullptr)
        PaneSet.GraphicsPane->ClearBackground();
}
