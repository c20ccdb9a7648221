// What the dialogs need of the main frame and the animation manager, which
// are built later. The frame installs its implementation once it exists;
// until then every operation does nothing: dialogs get no parent, the
// animation manager has no pane, nothing is refreshed.
#ifndef VRN_DSP_DIALOGS_HOST_H
#define VRN_DSP_DIALOGS_HOST_H

class wxWindow;
class VrnDspDbObjectClass;

// Kinds of the animation manager's current graph.
inline constexpr int kVrnDspAnimGraphNone = 0;
inline constexpr int kVrnDspAnimGraphSingleObject = 1;
inline constexpr int kVrnDspAnimGraphAllObjects = 2;
inline constexpr int kVrnDspAnimGraphWindowProps = 3;

class VrnDspDialogsHost
{
  public:
    virtual ~VrnDspDialogsHost() = default;

    // The program's main frame: the parent of the dialogs that take none.
    virtual wxWindow *GetMainFrame() { return nullptr; }
    // Brings the notebook page that holds Window to the front.
    virtual void ShowPanel(wxWindow *Window) { (void)Window; }
    // Updates the open panels and redraws every view.
    virtual void RefreshAll() {}

    // The animation manager's pane. False when there is none (nothing is
    // written); otherwise its graph shows [Start, End] and is redrawn.
    virtual bool SetAnimMngrTimeRange(double Start, double End)
    {
        (void)Start;
        (void)End;
        return false;
    }
    // Whether the pane exists, its graph kind and the object a single-object
    // graph shows (null otherwise).
    virtual bool HasAnimMngr() { return false; }
    virtual int GetAnimMngrGraphKind() { return kVrnDspAnimGraphNone; }
    virtual VrnDspDbObjectClass *GetAnimMngrObject() { return nullptr; }
    // Reopens the pane on the window display properties, or on one object.
    virtual void OpenAnimMngrOglProps() {}
    virtual void OpenAnimMngrSingleObject(VrnDspDbObjectClass *Object) { (void)Object; }
};

// The installed host, else a process-wide default one; never null.
VrnDspDialogsHost &VrnDspGetDialogsHost();
// The frame installs itself (keeping ownership) and removes itself with null.
void VrnDspSetDialogsHost(VrnDspDialogsHost *Host);

// Shorthand for the parent of the dialogs that always hang on the frame.
inline wxWindow *VrnDspMainFrameWindow()
{
    return VrnDspGetDialogsHost().GetMainFrame();
}

#endif
