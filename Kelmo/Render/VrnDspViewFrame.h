// What the view windows and the renderer need of the main frame: the state
// the views share (GL context, renderer, scene mutex, the list of views, the
// gesture recorder), the input object the views hand their events to, and
// the frame operations they call.
// The main frame derives from this class and installs itself; every
// operation has a default that does the least the views need, so the views
// work, and are tested, in any frame that hosts them.
#ifndef KELMO_RENDER_VRN_DSP_VIEW_FRAME_H
#define KELMO_RENDER_VRN_DSP_VIEW_FRAME_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "VrnDspMouseGesture.h"
#include "VrnDspPickRecord.h"
#include "VrnDspViewInput.h"

class wxGLContext;
class wxMenu;
class wxWindow;
class VrnDspDbObjectClass;
class VrnDspDbObjectCameraClass;
class VrnDspOglWindowPropsClass;

namespace gr
{
class OglWindow;
class IRenderer;
} // namespace gr

// Cursor modes of SetWindowCursor.
enum VrnDspCursorMode : int {
    kVrnDspCursorArrow = 0,
    kVrnDspCursorControl = 1,
    kVrnDspCursorCtrlRotate = 2,
    kVrnDspCursorCtrlTranslate = 3,
    kVrnDspCursorCtrlScale = 4,
    kVrnDspCursorViewRotate = 5,
    kVrnDspCursorViewTranslate = 6,
    kVrnDspCursorViewScale = 7,
    kVrnDspCursorGesture = 8
};

class VrnDspViewFrame
{
  public:
    VrnDspViewFrame();
    virtual ~VrnDspViewFrame();
    VrnDspViewFrame(const VrnDspViewFrame &) = delete;
    VrnDspViewFrame &operator=(const VrnDspViewFrame &) = delete;

    // ---- what the views share
    // The GL context the views share: made by the first view.
    wxGLContext *SharedContext() const { return Context.get(); }
    void SetSharedContext(std::unique_ptr<wxGLContext> Made);
    // The renderer: made on the first paint.
    gr::IRenderer *Renderer() const { return SceneRenderer.get(); }
    void SetRenderer(std::unique_ptr<gr::IRenderer> Made);
    // Held around a render and around animation evaluation; a render that
    // cannot take it skips its frame.
    std::mutex &SceneMutex() { return SceneLock; }
    // The views, at most four, in the order they were made.
    const std::vector<gr::OglWindow *> &Views() const { return ViewList; }
    // A view adds itself when made and removes itself when it goes.
    void AddView(gr::OglWindow *View) { ViewList.push_back(View); }
    void RemoveView(gr::OglWindow *View) { std::erase(ViewList, View); }
    // The window arrangement: 0 no view, 1 one, 2 and 3 two, 4 four.
    int WindowSetup() const { return Setup; }
    VrnDspMouseGesture &Gesture() { return MouseGesture; }
    // Key-down events propagate instead of running bindings while set.
    bool PassKeys() const { return PassKeysOn; }
    void SetPassKeys(bool On) { PassKeysOn = On; }
    // RefreshAll and DrawAll do nothing while set.
    bool RedrawSuspended() const { return Suspended; }
    void SetRedrawSuspended(bool On) { Suspended = On; }
    // While on, a view given a new size keeps Width x Height.
    bool FixedViewSize(int *Width, int *Height) const
    {
        *Width = FixedWidth, *Height = FixedHeight;
        return FixedSizeMode;
    }
    void SetFixedViewSize(bool On, int Width, int Height)
    {
        FixedSizeMode = On, FixedWidth = Width, FixedHeight = Height;
    }

    // Releases the renderer with the GL context current (its GL objects
    // belong to the context); the frame calls it before the views go.
    void ReleaseGraphics();

    // ---- rendering
    // Asks for every view to be drawn: now, or (the program's frame, while a
    // script runs) at the next paint. Nothing while redraw is suspended.
    virtual void RefreshAll() { DrawAll(); }
    // Draws every view now (a paint; nothing while redraw is suspended).
    virtual void DrawAll();
    // Active: the first active view, else the first view. Not active: the
    // first view that is not active. Null when there is none.
    gr::OglWindow *FindOglWindow(bool Active) const;
    // Makes the view with that window id the active one, the others inactive.
    virtual void SetActiveOglWindow(int WindowId);

    // ---- status, cursors, reports
    // Field 0 also goes to the scene's status hook (and the log).
    virtual void SetStatusMessage(const std::string &Text, int Field);
    virtual void SetWindowCursor(int Mode, wxWindow *Window);
    virtual void ShowInputState(bool Shift, bool Control, bool Alt, bool Tab, int ButtonCode);
    virtual void ReportHoverObject(VrnDspDbObjectClass *Object);
    virtual void ReportPickPosition(const VrnDspPickRecordStruct *Pick);
    virtual void SetHierarchyItemColour(VrnDspDbObjectClass *Object, int Red, int Green, int Blue);
    virtual void ColourObjectNameInScript(VrnDspDbObjectClass *Object, int ColourKind);
    virtual void ClearTreeSelection();

    // ---- input and actions
    // What the views hand their mouse and key input to: the installed
    // interaction object, else a plain one of this frame's own.
    VrnDspViewInput &Input() { return InstalledInput != nullptr ? *InstalledInput : OwnInput; }
    // Input (not owned) takes the views' input; null goes back to the plain one.
    void SetInput(VrnDspViewInput *Input) { InstalledInput = Input; }
    // Command-table ids through the configured command runner; other ids
    // below 11000 are reported.
    virtual void ExecuteAction(int ActionId, int Kind, const char *Value);
    // The mouse-sensitivity record's alternative mode.
    bool AlternativeSensitivity() const;
    void ToggleAlternativeSensitivity();
    virtual void UpdateMouseSensePanel();

    // ---- cameras and panels
    virtual void StoreViewInCamera(VrnDspDbObjectCameraClass *Camera);
    // Every view takes the camera's view.
    virtual void SetAllWindowsView(VrnDspDbObjectCameraClass *Camera);
    virtual void OpenOglWindowPanel(VrnDspOglWindowPropsClass *Props);
    // The object's panel: Id 175 the options panel of its kind (camera,
    // light, axes, grid), 225 its render options; false when none opened
    // (nothing here).
    virtual bool OpenObjectPanel(int /*Id*/, VrnDspDbObjectClass * /*Object*/) { return false; }
    // Asks for a file name and saves the object there (nothing here).
    virtual void SaveObjectAs(VrnDspDbObjectClass * /*Object*/) {}
    // The object popup menu of the selection (or of the selected polygons).
    virtual void ShowObjectPopupMenu(wxWindow *Window);
    // Pops Menu up at the mouse; the chosen id, -1 when none (test mode: -1).
    virtual int PopupChoiceMenu(wxMenu *Menu, wxWindow *Window);
    // Asks the frame to close (a view could not make its GL context).
    virtual void CloseFrame();
    // Object (null only with On false) goes under interactive transformation
    // with the transform panel, or the transformation ends; nothing here.
    virtual void SetTransformObject(bool /*On*/, bool /*ThreeD*/, VrnDspDbObjectClass * /*Object*/) {}

    // ---- animation
    // True while an animation plays, with its time range.
    virtual bool AnimationPlaying(double *Start, double *End);

  protected:
    void SetWindowSetup(int Code) { Setup = Code; }

  private:
    std::unique_ptr<wxGLContext> Context;
    std::unique_ptr<gr::IRenderer> SceneRenderer;
    std::mutex SceneLock;
    std::vector<gr::OglWindow *> ViewList;
    int Setup = 0;
    VrnDspMouseGesture MouseGesture;
    bool PassKeysOn = false;
    bool Suspended = false;
    bool FixedSizeMode = false;
    int FixedWidth = 0, FixedHeight = 0;
    VrnDspViewInput OwnInput;
    VrnDspViewInput *InstalledInput = nullptr;
};

// The number of view windows of an arrangement code (0, 1, 2, 2, 4 for
// codes 0 to 4); -1 for any other code.
int VrnDspWindowCountOf(int Code);

// The installed frame, or null before the frame exists and after it is gone.
VrnDspViewFrame *VrnDspGetViewFrame();
void VrnDspSetViewFrame(VrnDspViewFrame *Frame);

// A status-bar text through the installed frame; field 0 without a frame
// goes to the scene's status hook.
void VrnDspShowStatus(const std::string &Text, int Field);

#endif
