// The frame's graphics windows: the arrangements of up to four view windows
// in the "Opengl" pane, the active window, full screen, offscreen windows
// and the cursors of the interaction modes.
#include "GlHeaders.h"

#include <wx/aui/aui.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "OglOffscreenWindow.h"
#include "OglWindow.h"
#include "VrnDspFrame.h"
#include "VrnDspLog.h"
#include "VrnDspModeCursors.h"

namespace
{

constexpr int kMaxWindows = 4;
constexpr int kModeCount = 8;
constexpr int kCursorHotSpot = 16;
const wxColour kCursorMaskColour(128, 128, 128);
const wxPoint kViewPosition(150, 0);
const wxSize kViewSize(814, 568);

int CheckedWindowCount(int Code)
{
    const int count = VrnDspWindowCountOf(Code);
    if (count >= 0)
        return count;
    KelmoLogPrintMsg("Invalid OpenGl windows Setup.\n", kKelmoLogError);
    return 0;
}

// The arrangement left after a window goes, by the count before.
int SetupAfterRemoval(int CountBefore)
{
    // Indexed by the count before minus one: 4 views give kSetups[3], which is 3, and 2 views give
    // 1.
    static constexpr int kSetups[] = {1, 1, 2, 3, 4};
    if (CountBefore < 1 || CountBefore > 5) {
        KelmoLogPrintMsg("Invalid number of OGL windows.\n", kKelmoLogError);
        return 0;
    }
    return kSetups[CountBefore - 1];
}

// A pane without any decoration the user could act on.
wxAuiPaneInfo PlainPane(int Number)
{
    return wxAuiPaneInfo()
        .Name(wxString::Format("Opengl%d", Number))
        .CaptionVisible(false)
        .CloseButton(false)
        .Floatable(false)
        .Movable(false)
        .Gripper(false)
        .PaneBorder(false);
}

} // namespace

// Adds or removes views one at a time until their number fits Code, then stores Code and lays the
// panes out. Meanwhile the stored setup holds interim values, because AddOglWindow reads it to
// decide whether one more view may open: going from one view to four sets it to 2, 3 and 4.
void VrnDspFrameClass::SetWindowsArrangement(int Code)
{
    int current = CheckedWindowCount(WindowSetup());
    const int wanted = CheckedWindowCount(Code);
    // A failed add ends the loop but Code is still stored below; LayoutOglWindows then places just
    // the views that exist.
    while (current < wanted) {
        if (AddOglWindow() == nullptr)
            break;
        current++;
        SetWindowSetup(std::min(current, kMaxWindows));
    }
    while (current > wanted) {
        gr::OglWindow *inactive = FindOglWindow(false);
        if (inactive == nullptr) {
            KelmoLogPrintMsg("Failed to reduce number of OGL windows.\n", kKelmoLogError);
            return;
        }
        SetWindowSetup(SetupAfterRemoval(static_cast<int>(Views().size())));
        // The list and the dock manager must let go of the view before Destroy, or they would keep
        // a pointer to a dead window.
        RemoveView(inactive);
        PaneSet.GraphicsManager->DetachPane(inactive);
        inactive->Destroy();
        current--;
    }
    SetWindowSetup(Code);
    LayoutOglWindows();
}

// Returns null when setup 4 is stored, when a setup is stored but no view exists, or when the pane
// is missing. The new view is not docked here; LayoutOglWindows does that.
gr::OglWindow *VrnDspFrameClass::AddOglWindow()
{
    if (WindowSetup() == kMaxWindows) {
        KelmoLogPrintMsg("Currently only upto 4 openGl windows can be opened.\n", kKelmoLogError);
        return nullptr;
    }
    if (WindowSetup() != 0 && (Views().empty() || Views().back() == nullptr)) {
        KelmoLogPrintMsg("Cannot get context of existing ogl window.\n", kKelmoLogError);
        return nullptr;
    }
    if (PaneSet.GraphicsPane == nullptr)
        return nullptr;
    // wxWidgets can make an OpenGL context current only for a window that is shown, so the frame
    // comes first.
    Show();
    // The view adds itself to the list of views.
    auto *view = new gr::OglWindow(PaneSet.GraphicsPane, kViewPosition, kViewSize);
    view->SetWindowProps(Db.DefaultWindowProps);
    view->SetFocus();
    view->MakeCurrent();
    // The new view is already in the list, so a size of 1 means it is the sole view.
    if (!FirstFrameReported && Views().size() == 1)
        view->Bind(wxEVT_PAINT, &VrnDspFrameClass::OnFirstViewPaint, this);
    view->SetActive(true);
    RefreshAll();
    return view;
}

// Docks from scratch: every view is detached, then added again by its place in the list. Setup 2
// puts the second view at the bottom, setup 3 puts it on the right, and setup 4 fills up to four
// panes. The screen follows at Update.
void VrnDspFrameClass::LayoutOglWindows()
{
    if (PaneSet.GraphicsManager == nullptr)
        return;
    for (gr::OglWindow *view : Views())
        PaneSet.GraphicsManager->DetachPane(view);
    // If the setup asks for four and three views exist, the count is 3, so no index runs past the
    // list.
    const int count = std::min(VrnDspWindowCountOf(WindowSetup()), static_cast<int>(Views().size()));
    if (count <= 0)
        return;
    // The docked halves start at half of the pane, so the split is even.
    const wxSize half = PaneSet.GraphicsPane->GetClientSize() / 2;
    // CenterPane resets the pane's flags and turns the border on, so PaneBorder(false) has to come
    // after it.
    PaneSet.GraphicsManager->AddPane(Views()[0], PlainPane(1).CenterPane().PaneBorder(false));
    if (WindowSetup() == 2 && count >= 2) {
        PaneSet.GraphicsManager->AddPane(Views()[1], PlainPane(2).Bottom().BestSize(-1, half.y));
    } else if (WindowSetup() == 3 && count >= 2) {
        // wxAUI by default limits a new dock to a third of the managed window; a pane of half the
        // width needs more.
        PaneSet.GraphicsManager->SetDockSizeConstraint(0.5, 0.5);
        PaneSet.GraphicsManager->AddPane(Views()[1], PlainPane(2).Right().BestSize(half.x, -1));
    } else if (WindowSetup() == 4) {
        PaneSet.GraphicsManager->SetDockSizeConstraint(0.5, 0.5);
        if (count >= 2)
            PaneSet.GraphicsManager->AddPane(Views()[1], PlainPane(2).CenterPane().PaneBorder(false));
        for (int i = 2; i < count; i++)
            PaneSet.GraphicsManager->AddPane(Views()[i], PlainPane(i + 1).Right().Row(0).Position(i - 2).BestSize(
                                                   half.x, half.y));
    }
    for (gr::OglWindow *view : Views())
        view->SetActive(false);
    PaneSet.GraphicsManager->Update();
}

// On moves the active view into a frame of its own; off brings it back and docks it again.
// FullScreenFrame doubles as the state: while it is set, another request to switch on does
// nothing.
void VrnDspFrameClass::SetFullScreenWindow(bool On)
{
    if (On) {
        gr::OglWindow *view = nullptr;
        for (gr::OglWindow *candidate : Views())
            if (candidate->IsActive()) {
                view = candidate;
                break;
            }
        if (view == nullptr || FullScreenFrame != nullptr)
            return;
        FullScreenFrame = new wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                      wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame");
        FullScreenParent = view->GetParent();
        PaneSet.GraphicsManager->DetachPane(view);
        // The dock manager's layout holds the window in a sizer of its own
        // until it lays the panes out again.
        PaneSet.GraphicsManager->Update();
        if (wxSizer *holder = view->GetContainingSizer())
            holder->Detach(view);
        view->Reparent(FullScreenFrame);
        auto *sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        FullScreenFrame->SetSizer(sizer);
        // The configuration numbers the displays from 1.
        const unsigned int displays = wxDisplay::GetCount();
        // With two displays, a setting of 2 gives index 1, while 0 or 3 is out of range and gives
        // index 0.
        const int wanted = Db.ConfigPanelSettings.FullScreenDisplay - 1;
        const unsigned int index =
            wanted >= 0 && static_cast<unsigned int>(wanted) < displays ? static_cast<unsigned int>(wanted) : 0;
        FullScreenFrame->SetSize(wxDisplay(index).GetGeometry());
        FullScreenFrame->Show();
        FullScreenFrame->ShowFullScreen(true, wxFULLSCREEN_ALL);
        FullViewMode = true;
        const wxSize size = view->GetClientSize();
        FullScreenWidth = size.GetWidth();
        FullScreenHeight = size.GetHeight();
        return;
    }
    FullViewMode = false;
    if (FullScreenFrame != nullptr) {
        FullScreenFrame->Hide();
        FullScreenFrame->ShowFullScreen(false);
        // Destroying a frame destroys its children, so the view has to leave the sizer and the
        // frame first.
        for (gr::OglWindow *view : Views())
            if (view->GetParent() == FullScreenFrame) {
                FullScreenFrame->GetSizer()->Detach(view);
                view->Reparent(FullScreenParent != nullptr ? FullScreenParent : PaneSet.GraphicsPane);
            }
        FullScreenFrame->Destroy();
        FullScreenFrame = nullptr;
        FullScreenParent = nullptr;
    }
    // -1 means no page is waiting. Resetting it keeps the same page from being selected again at
    // the next switch.
    if (DeferredOutputPage != -1) {
        SelectOutputPage(DeferredOutputPage);
        DeferredOutputPage = -1;
    }
    Refresh();
    LayoutOglWindows();
}

// Builds a small window under OffscreenHolder and records it in OffscreenWindows once it has a
// context. Null means there was no holder or no context. ReleaseOffscreenWindow is the counterpart
// that destroys it.
gr::OglOffscreenWindow *VrnDspFrameClass::CreateOffscreenWindow(const wxGLContextAttrs *ContextAttributes)
{
    if (OffscreenHolder == nullptr)
        return nullptr;
    auto *window = new gr::OglOffscreenWindow(OffscreenHolder, wxPoint(0, 0), wxSize(4, 4),
                                              ContextAttributes);
    // A plug-in asked for it: a failure goes back to the plug-in, and the
    // frame (with possibly unsaved scenes) stays.
    if (window->Context() == nullptr) {
        KelmoLogPrintMsg("Failed to create Open GL context.\n", kKelmoLogError);
        window->Destroy();
        return nullptr;
    }
    OffscreenWindows.push_back(window);
    return window;
}

// The pointer is compared with the recorded windows before it is used, so an unknown or null one
// just gives false.
bool VrnDspFrameClass::ReleaseOffscreenWindow(gr::OglOffscreenWindow *Window)
{
    auto found = std::find(OffscreenWindows.begin(), OffscreenWindows.end(), Window);
    if (found == OffscreenWindows.end())
        return false;
    OffscreenWindows.erase(found);
    Window->Destroy();
    return true;
}

bool VrnDspFrameClass::IsMouseOverOglWindow() const
{
    const wxWindow *under = wxFindWindowAtPoint(wxGetMousePosition());
    for (const gr::OglWindow *view : Views())
        if (under == view)
            return true;
    return false;
}

// Modes count from 1 and slots from 0, so mode 8 lands in slot 7. Until this has run,
// SetWindowCursor finds no valid bitmap and uses the arrow.
void VrnDspFrameClass::LoadModeCursorImages()
{
    for (int mode = 1; mode <= kModeCount; mode++)
        ModeCursorImages[static_cast<size_t>(mode - 1)] = wxBitmap(VrnDspModeCursorXpm(mode));
}

void VrnDspFrameClass::SetWindowCursor(int Mode, wxWindow *Window)
{
    if (Window == nullptr)
        return;
    if (Mode < 1 || Mode > kModeCount || !ModeCursorImages[static_cast<size_t>(Mode - 1)].IsOk()) {
        Window->SetCursor(wxCursor(wxCURSOR_ARROW));
        return;
    }
    wxImage image = ModeCursorImages[static_cast<size_t>(Mode - 1)].ConvertToImage();
    // The mask and the hot spot travel inside the image, so they must be set before the cursor is
    // made from it.
    image.SetMaskColour(kCursorMaskColour.Red(), kCursorMaskColour.Green(), kCursorMaskColour.Blue());
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, kCursorHotSpot);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, kCursorHotSpot);
    Window->SetCursor(wxCursor(image));
}
