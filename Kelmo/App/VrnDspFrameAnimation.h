// Animation on the main frame: the playback record and the player the render
// loop steps, the scene moved to an animation time, what playback saves (images,
// geometry, a movie), the animation panel and the animation manager pane. The
// frame owns one and hands it out through Animation(); it reaches the frame
// only through the frame's public methods.
#ifndef VRN_DSP_FRAME_ANIMATION_H
#define VRN_DSP_FRAME_ANIMATION_H

#include <functional>
#include <memory>
#include <string>

#include <wx/weakref.h>

#include "VrnDspAnimPlayback.h"
#include "VrnDspBsList.h"
#include "VrnDspOglWindowProps.h"

class wxWindow;
class VrnDspFrameClass;
class VrnDspDbObjectClass;
class VrnDspAnimMngrHost;
class VrnDspAnimMngrMainPanelClass;
class VrnDspPanelAnimationClass;
class VrnDspAnimatableObjectClass;
struct VrnDspAnimStateStruct;
struct VrnDspAviRecorderStruct;

// The animation player as the render loop sees it: whether it plays (and
// its time range) and one step of it. The animation control installs it.
class VrnDspAnimationStepper
{
  public:
    virtual ~VrnDspAnimationStepper() = default;
    virtual bool Playing(double *Start, double *End) const = 0;
    virtual void Step() = 0;
};

// The view modes of the animation manager.
enum VrnDspAnimManagerMode : int {
    kVrnDspAnimMngrWindowProps = 0,
    kVrnDspAnimMngrAllObjects = 1,
    kVrnDspAnimMngrSingleObject = 2
};

class VrnDspFrameAnimationClass
{
  public:
    explicit VrnDspFrameAnimationClass(VrnDspFrameClass &Owner);
    ~VrnDspFrameAnimationClass();
    VrnDspFrameAnimationClass(const VrnDspFrameAnimationClass &) = delete;
    VrnDspFrameAnimationClass &operator=(const VrnDspFrameAnimationClass &) = delete;

    // The commands of the animation panel and of the manager's three views.
    void InstallCommands();

    // ---- the animation time
    // The time the scene was last moved to, and whether any was.
    double GetAnimationTime() const { return AnimationTime; }
    bool IsAnimationTimeSet() const { return AnimationTimeSet; }
    void SetAnimationTime(double Time)
    {
        AnimationTime = Time;
        AnimationTimeSet = true;
    }
    // Moves the scene to animation time Time under the scene mutex; the
    // active windows save their next frame to ImagePrefix (when given) or
    // into Recorder.
    void EvalAnimationAt(double Time, const char *ImagePrefix, VrnDspAviRecorderStruct *Recorder);
    // Set by every evaluation of the scene at an animation time; cleared
    // when playback pauses at its end or ends.
    bool IsAnimationActive() const { return AnimationActive; }

    // ---- playback
    // Makes the record (fresh defaults) when there is none; with Bind the
    // player updates Panel.
    void InitAnimationState(bool Bind, wxWindow *Panel);
    // Prepares the record for Object (null: the scene) and starts playing.
    void PrepareAnimationPlay(VrnDspDbObjectClass *Object);
    void ResumeAnimation();
    void PauseAnimation();
    // Stops playing, frees the record and what evaluation left on the
    // active scene's objects, and redraws.
    void EndAnimation();
    // Moves the time to fraction X of the range (shown by the next step).
    void SetAnimationTimeFraction(double X, bool KeepSlider);
    // The playback record, none until prepared.
    VrnDspAnimStateStruct *AnimationState() const { return AnimState.get(); }
    // The player runs again from the next loop turn (one step of a paused play).
    void RequestPlaybackStep() { AnimPlayback.Running = 1; }
    // The player the render loop steps (not owned; the frame's own when
    // playback is prepared and none is installed).
    void SetAnimationPlayer(VrnDspAnimationStepper *Player) { AnimationPlayer = Player; }
    // Whether the installed player plays, and its time range.
    bool Playing(double *Start, double *End) const;
    // One step of the installed player (the render loop's).
    void StepPlayer();

    // ---- what playback saves
    // Forgets the image and geometry prefixes and the movie name; a movie
    // being recorded is finished (headers written, file closed).
    void ClearAnimSaveTargets();
    // Starts recording the movie Path of the active view; false when it
    // cannot be made (nothing changes then).
    bool StartAnimMovie(const std::string &Path);
    // The movie being recorded, or null.
    VrnDspAviRecorderStruct *RecordingMovie() const;

    // ---- the animation panel
    // kVrnDspCmdAnimationPanel: shows the panel (made once, its range that of the
    // scene's animations); refused while playback runs.
    void OpenAnimationPanel();
    // Ends playback and closes the animation panel unless it is kept open;
    // nothing while the panel is not open.
    void StopAnimation();
    VrnDspPanelAnimationClass *AnimationPanelPage() const;
    // The display-property panels (the window's and the objects') are
    // disabled while playback moves the values they edit, and usable again
    // when it pauses or ends.
    void EnablePropertyPanelsForPlayback(bool Enable);

    // ---- the animation manager pane
    // Shows Panel (taken over) in the manager pane under Title: the pane is
    // made once, docked at the bottom; a later view replaces the earlier one.
    void OpenAnimManager(wxWindow *Panel, const std::string &Title);
    // Opens the manager in a view mode (VrnDspAnimManagerMode) through the
    // installed panel maker; false when none is installed or it made none.
    bool OpenAnimManagerMode(int Mode, VrnDspDbObjectClass *Object);
    // Closes the manager pane, forgetting the object it showed.
    void CloseAnimManager();
    // The open manager, or null.
    VrnDspAnimMngrMainPanelClass *AnimManagerPanel() const;
    // Redraws the manager's graph window (refitting its range with Fit) and
    // updates its buttons; nothing while it is closed.
    void UpdateAnimManager(bool Fit);
    // The manager's pane: none until opened, destroyed on close.
    wxWindow *GetAnimManagerPane() const { return AnimManagerPane.get(); }
    // The object the manager shows in single-object mode.
    VrnDspDbObjectClass *GetAnimManagerObject() const { return AnimManagerObject; }
    // Whether the manager's pane is open in view mode Mode (VrnDspAnimManagerMode).
    bool AnimManagerShows(int Mode) const
    {
        return AnimManagerPane != nullptr && AnimManagerMode == Mode;
    }
    // Makes the manager's view of a mode on Parent (the animation views install it).
    using AnimManagerPanelMakerFunc =
        std::function<wxWindow *(wxWindow *Parent, int Mode, VrnDspDbObjectClass *Object)>;
    void SetAnimManagerPanelMaker(AnimManagerPanelMakerFunc Maker)
    {
        AnimManagerPanelMaker = std::move(Maker);
    }
    // Edits the animation of the active window's display property Name in
    // the property animation dialog (nothing without a window or member).
    void EditWindowPropAnimation(const char *Name);
    // A new list of the active window's display properties that have an
    // animation curve, in member order; the entries are members of a scratch
    // record, valid until it is next overwritten. Empty without a window.
    VrnDspBsList<VrnDspAnimatableObjectClass *> *CollectAnimatedWindowProps();

  private:
    // The render loop's player over this record.
    class FramePlayer;
    // The window the manager's views are made on (made when missing; docked
    // by OpenAnimManager); null without a dock manager.
    wxWindow *AnimManagerHolder();
    void OpenAnimMngrForSelection();
    // The panel's time field (and, unless KeepSlider, its slider) show Time.
    void ShowAnimationTime(double Time, bool KeepSlider);
    // Installs the maker of the manager: made once, later given a new graph.
    void InstallAnimManagerMaker();
    // Shows (a test play opens) or hides again (it stops) the manager's
    // object while the transform panel edits its key frames.
    void ShowAnimManagerObjectWhileTesting(bool Visible);
    void StopAnimMovie();

    VrnDspFrameClass &Frame;
    double AnimationTime = 0.0;
    bool AnimationTimeSet = false;
    bool AnimationActive = false;
    VrnDspAnimationStepper *AnimationPlayer = nullptr; // not owned
    std::unique_ptr<VrnDspAnimStateStruct> AnimState;
    VrnDspAnimPlayback AnimPlayback;
    wxWindow *AnimationPanel = nullptr; // the panel the player updates; not owned
    wxWeakRef<wxWindow> AnimManagerPane;
    VrnDspDbObjectClass *AnimManagerObject = nullptr;
    int AnimManagerMode = -1; // the view mode the pane shows (VrnDspAnimManagerMode)
    AnimManagerPanelMakerFunc AnimManagerPanelMaker;
    // Scratch copy of the active window's display properties: what
    // CollectAnimatedWindowProps lists lives here.
    VrnDspOglWindowPropsClass ScratchWindowProps;
    std::unique_ptr<VrnDspAnimationStepper> OwnAnimationPlayer;
    wxWeakRef<wxWindow> AnimPanelPage; // the open animation panel
    std::shared_ptr<VrnDspAnimMngrHost> AnimManagerHost;
    std::shared_ptr<VrnDspAviRecorderStruct> AnimMovie;
};

#endif
