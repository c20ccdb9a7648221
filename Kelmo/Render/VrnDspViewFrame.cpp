/*
 * Keeps the state shared by the view windows and gives default behaviour for the operations they
 * call on their frame. One installed frame is reached through a global pointer that does not own
 * it. The list of views drives drawing, activation and camera changes, while status texts from the
 * frame's own input object or VrnDspShowStatus go through SetStatusMessage to the scene hooks.
 * Several operations are empty here and take effect only in a derived frame that overrides them.
 */
#include "GlHeaders.h"

#include "VrnDspViewFrame.h"

#include <wx/glcanvas.h>
#include <wx/menu.h>

#include "OglRendererBase.h"
#include "OglWindow.h"
#include "VrnDB.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspTestMode.h"

namespace
{

VrnDspViewFrame *InstalledFrame = nullptr;

} // namespace

VrnDspViewFrame *VrnDspGetViewFrame()
{
    return InstalledFrame;
}

void VrnDspSetViewFrame(VrnDspViewFrame *Frame)
{
    InstalledFrame = Frame;
}

void VrnDspShowStatus(const std::string &Text, int Field)
{
    if (InstalledFrame != nullptr)
        InstalledFrame->SetStatusMessage(Text, Field);
    else if (Field == 0)
        VrnDspGetFrameHooks().StatusMessage(Text.c_str());
}

VrnDspViewFrame::VrnDspViewFrame()
{
    // The sink calls a virtual method through this, so texts sent after construction reach a
    // derived frame's override.
    OwnInput.SetStatusSink([this](const std::string &Text) { SetStatusMessage(Text, 0); });
}

VrnDspViewFrame::~VrnDspViewFrame()
{
    ReleaseGraphics();
    // Another frame may have been installed since, and its pointer must survive this one's end.
    if (InstalledFrame == this)
        InstalledFrame = nullptr;
}

void VrnDspViewFrame::SetSharedContext(std::unique_ptr<wxGLContext> Made)
{
    Context = std::move(Made);
}

void VrnDspViewFrame::SetRenderer(std::unique_ptr<gr::IRenderer> Made)
{
    SceneRenderer = std::move(Made);
}

void VrnDspViewFrame::ReleaseGraphics()
{
    // One view is enough because the views share a context. A repeated call, such as the
    // destructor's after an explicit one, finds the renderer pointer already empty.
    if (!ViewList.empty())
        ViewList.front()->MakeCurrent();
    SceneRenderer.reset();
}

void VrnDspViewFrame::DrawAll()
{
    if (Suspended)
        return;
    // A copy: rendering may not change the list, but a view may go meanwhile.
    const std::vector<gr::OglWindow *> views = ViewList;
    for (gr::OglWindow *view : views)
        view->Render();
}

gr::OglWindow *VrnDspViewFrame::FindOglWindow(bool Active) const
{
    for (gr::OglWindow *view : Views())
        if (view->IsActive() == Active)
            return view;
    return Active && !Views().empty() ? Views().front() : nullptr;
}

void VrnDspViewFrame::SetActiveOglWindow(int WindowId)
{
    // The other views are switched off before the chosen one is switched on, so the change does
    // not pass through a state with two active views. An unknown id leaves none active, and
    // FindOglWindow(true) then falls back to the first view.
    for (gr::OglWindow *view : Views())
        if (view->GetId() != WindowId)
            view->SetActive(false);
    for (gr::OglWindow *view : Views())
        if (view->GetId() == WindowId)
            view->SetActive(true);
}

void VrnDspViewFrame::SetStatusMessage(const std::string &Text, int Field)
{
    if (Field == 0)
        VrnDspGetFrameHooks().StatusMessage(Text.c_str());
}

void VrnDspViewFrame::SetWindowCursor(int Mode, wxWindow *Window)
{
    if (Window == nullptr)
        return;
    static constexpr wxStockCursor kCursors[] = {
        wxCURSOR_ARROW,      wxCURSOR_HAND,     wxCURSOR_POINT_LEFT, wxCURSOR_SIZING,
        wxCURSOR_SIZENWSE,   wxCURSOR_BULLSEYE, wxCURSOR_SIZING,     wxCURSOR_MAGNIFIER,
        wxCURSOR_PENCIL};
    // A mode outside the table, such as -1 or 9, gets the arrow; the table needs one entry for
    // each mode up to kVrnDspCursorGesture.
    const int mode = Mode >= 0 && Mode <= kVrnDspCursorGesture ? Mode : kVrnDspCursorArrow;
    Window->SetCursor(wxCursor(kCursors[mode]));
}

void VrnDspViewFrame::ShowInputState(bool, bool, bool, bool, int) {}

void VrnDspViewFrame::ReportHoverObject(VrnDspDbObjectClass *) {}

void VrnDspViewFrame::ReportPickPosition(const VrnDspPickRecordStruct *) {}

void VrnDspViewFrame::SetHierarchyItemColour(VrnDspDbObjectClass *, int, int, int) {}

void VrnDspViewFrame::ColourObjectNameInScript(VrnDspDbObjectClass *, int) {}

void VrnDspViewFrame::ClearTreeSelection() {}

void VrnDspViewFrame::ExecuteAction(int ActionId, int Kind, const char *Value)
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    if (ActionId < kVrnDspFirstMdlrFunctionId && config != nullptr &&
        VrnDspFindRunnableCommand(ActionId) != nullptr) {
        int kind = Kind;
        config->RunAction(ActionId, kind, Value);
        return;
    }
    // Ids from kVrnDspFirstMdlrFunctionId up are neither run nor reported by this default.
    if (ActionId < kVrnDspFirstMdlrFunctionId)
        KelmoLogErrPrintf("Could not find the action to take - action %d.\n", ActionId);
}

bool VrnDspViewFrame::AlternativeSensitivity() const
{
    const VrnDBClass *db = VrnDspGetDB();
    return db != nullptr && db->MouseSense.AlternativeMode != 0;
}

void VrnDspViewFrame::ToggleAlternativeSensitivity()
{
    if (VrnDBClass *db = VrnDspGetDB())
        db->MouseSense.AlternativeMode = db->MouseSense.AlternativeMode ? 0 : 1;
    UpdateMouseSensePanel();
}

void VrnDspViewFrame::UpdateMouseSensePanel() {}

void VrnDspViewFrame::StoreViewInCamera(VrnDspDbObjectCameraClass *) {}

void VrnDspViewFrame::SetAllWindowsView(VrnDspDbObjectCameraClass *Camera)
{
    if (Camera == nullptr)
        return;
    for (gr::OglWindow *view : Views())
        view->SetCamera(Camera->Params);
}

void VrnDspViewFrame::OpenOglWindowPanel(VrnDspOglWindowPropsClass *) {}

void VrnDspViewFrame::ShowObjectPopupMenu(wxWindow *) {}

int VrnDspViewFrame::PopupChoiceMenu(wxMenu *Menu, wxWindow *Window)
{
    // Test mode returns before the menu opens, since the popup would wait for a user's choice.
    if (Menu == nullptr || Window == nullptr || VrnDspTestMode::IsOn())
        return -1;
    const int chosen = Window->GetPopupMenuSelectionFromUser(*Menu);
    return chosen == wxID_NONE ? -1 : chosen;
}

void VrnDspViewFrame::CloseFrame() {}

bool VrnDspViewFrame::AnimationPlaying(double *, double *)
{
    // The two times are not written here, so a caller may read them only after a true result.
    return false;
}

int VrnDspWindowCountOf(int Code)
{
    static constexpr int kCounts[] = {0, 1, 2, 2, 4};
    return Code >= 0 && Code <= 4 ? kCounts[Code] : -1;
}
