// Animation playback on the frame: its record made and prepared for an
// object or the scene, pause, resume and end, moving the time, the player the
// render loop steps, and the animation manager pane with its commands.
#include "GlHeaders.h"

#include <mutex>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/sizer.h>

#include "OglWindow.h"
#include "VrnDspAnimFrameFiles.h"
#include "VrnDspAnimMngrHelp.h"
#include "VrnDspAviRecorder.h"
#include "VrnDspCommandTable.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameAnimation.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspLog.h"
#include "VrnDspPanelAnimation.h"
#include "VrnDspPickIndex.h"
#include "VrnDspShellExtensions.h"
#include "VrnDspTreePanes.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "VrnMdlrFunctionControl.h"
#include "anim.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

constexpr int kManagerWidth = 1000;
constexpr int kManagerHeight = 160;

} // namespace

// The player the render loop steps: this record, one step at a time.
class VrnDspFrameAnimationClass::FramePlayer : public VrnDspAnimationStepper
{
  public:
    // The player keeps only a reference, which stays good because the record it points to also
    // owns the player through OwnAnimationPlayer.
    explicit FramePlayer(VrnDspFrameAnimationClass &Owner) : Anim(Owner) {}
    // Start and End must not be null here; the owner's Playing puts locals in place of null
    // pointers first. On false both are left untouched.
    bool Playing(double *Start, double *End) const override
    {
        const VrnDspAnimStateStruct *state = Anim.AnimState.get();
        // Stopped is not looked at, so a paused play still counts as playing while Running is set.
        // That is how a time chosen during a pause gets its one step.
        if (Anim.AnimPlayback.Running == 0 || state == nullptr)
            return false;
        *Start = state->TMin;
        *End = state->TMax;
        return true;
    }
    void Step() override
    {
        // Whether the step advances and the time it starts from must both be read before
        // AnimPlayback.Step, which is handed the record itself and may change it.
        VrnDspAnimStateStruct *state = Anim.AnimState.get();
        // Only steps that move the time save files; a time shown once while
        // stopped does not.
        const bool advancing = state != nullptr && state->Stopped == 0;
        // A step saves the geometry of the time it starts from (a play
        // resumed at its far end starts again from its start); the last
        // step saves the end pose too, so a play keeps both of its ends.
        double before = state != nullptr ? state->T : 0.0;
        // With a range of 0 to 2, a forward play at T = 2 takes 0 as its starting time, and a
        // backward play at T = 0 takes 2. A time inside the range is kept.
        if (state != nullptr && (state->Backward != 0 ? before <= state->TMin : before >= state->TMax))
            before = state->Backward != 0 ? state->TMax : state->TMin;
        bool ended = false;
        const std::optional<double> time = Anim.AnimPlayback.Step(state, &ended);
        if (!time)
            return;
        // One file index numbers every file of the play, geometry first.
        std::string image;
        // With both prefixes set and FrameCounter at 4, an ordinary step writes geometry 4 and
        // image 5 and leaves the counter at 6. If it is the last step, the end pose becomes
        // geometry 6 and the counter ends at 7.
        if (advancing && !state->GeometryPrefix.empty())
            VrnDspAnimWriteGeometryFrame(
                Anim.Frame.Database().GetActiveScene(),
                VrnDspAnimFrameFileName(state->GeometryPrefix, state->FrameCounter++), before);
        if (advancing && !state->ImagePrefix.empty())
            image = VrnDspAnimFrameFileName(state->ImagePrefix, state->FrameCounter++);
        if (advancing && ended && !state->GeometryPrefix.empty())
            VrnDspAnimWriteGeometryFrame(
                Anim.Frame.Database().GetActiveScene(),
                VrnDspAnimFrameFileName(state->GeometryPrefix, state->FrameCounter++), *time);
        VrnDspAviRecorderStruct *movie = advancing ? Anim.RecordingMovie() : nullptr;
        // The flag has to be set before EvalAnimationAt hands the recorder to the view, so that
        // the view already finds it when it takes the last frame.
        if (movie != nullptr && ended)
            movie->StopAfterFrame = 1; // the movie is finished with the play
        Anim.EvalAnimationAt(*time, image.empty() ? nullptr : image.c_str(), movie);
        const VrnMdlrAnimTimingStruct timing{state->TMin, state->TMax, state->Dt, *time};
        VrnMdlrRunAnimationUpdateFuncs(&timing);
        // The panel shows the new time and the next file index.
        if (VrnDspPanelAnimationClass *panel = Anim.AnimationPanelPage())
            panel->UpdateFromAnimation();
        // Stopped is read again because the step may have changed it. Disabling on each advancing
        // step, not once at the start, also catches a panel opened during the play, while a single
        // step of a paused play leaves the panels usable.
        if (advancing && !ended && state->Stopped == 0)
            Anim.EnablePropertyPanelsForPlayback(false);
        // This must follow EvalAnimationAt, which sets AnimationActive again. The record is kept,
        // unlike in EndAnimation, so ResumeAnimation can start the same play once more.
        if (ended) {
            Anim.AnimationActive = false;
            Anim.PauseAnimation();
            Anim.UpdateAnimManager(false);
        }
    }

  private:
    VrnDspFrameAnimationClass &Anim;
};

VrnDspFrameAnimationClass::VrnDspFrameAnimationClass(VrnDspFrameClass &Owner) : Frame(Owner) {}

VrnDspFrameAnimationClass::~VrnDspFrameAnimationClass() = default;

// Callers that only want the yes or no may pass null for either bound; a local then takes the
// value the player writes.
bool VrnDspFrameAnimationClass::Playing(double *Start, double *End) const
{
    double start = 0.0, end = 0.0;
    return AnimationPlayer != nullptr &&
           AnimationPlayer->Playing(Start != nullptr ? Start : &start, End != nullptr ? End : &end);
}

// Does nothing until a player is installed or InitAnimationState has put the frame's own in place.
void VrnDspFrameAnimationClass::StepPlayer()
{
    if (AnimationPlayer != nullptr)
        AnimationPlayer->Step();
}

// The scene mutex covers the evaluation, the display list marks and the stored time together, so
// another holder of the mutex never meets moved objects with the old time. It is released before
// the views are touched. The time is stored even when there is no scene to move, and the record's
// own T is not changed here.
void VrnDspFrameAnimationClass::EvalAnimationAt(double Time, const char *ImagePrefix,
                                                VrnDspAviRecorderStruct *Recorder)
{
    {
        const std::lock_guard<std::mutex> lock(Frame.SceneMutex());
        VrnDspDbObjectSceneClass *scene = Frame.Database().GetActiveScene();
        if (scene != nullptr && scene->GeomRoot != nullptr &&
            scene->GeomRoot->KernelObj != nullptr) {
            // The call returns the setting it replaces, which is put back after the evaluation so
            // that other users of the kernel keep the matrix order they chose.
            const VornBType reverse = GMAnimSetReverseHierarchyMatProd(FALSE);
            GMAnimEvalAnimation(Time, scene->GeomRoot->KernelObj);
            VrnDspNoteSceneChange(); // the animation's matrices moved the objects
            GMAnimSetReverseHierarchyMatProd(reverse);
            // Only the direct children of the root are looked at, and only those with animated
            // display attributes get their display list rebuilt. An object that merely moves is
            // not marked.
            for (VrnDspDbObjectClass *object : scene->GeomRoot->Children)
                if (object->KernelObj != nullptr && GMAnimHasDispPropAttrib(object->KernelObj))
                    object->DrawState.LstNeedsUpd = true;
        }
        AnimationTime = Time;
        AnimationTimeSet = true;
    }
    AnimationActive = true;
    // The active view saves what the step asks for.
    gr::OglWindow *target = Frame.FindOglWindow(true);
    // The window found need not be active. One that is not gets no save request; the step still
    // moves and redraws the scene, and the warning at the end reports the lost save.
    if (target != nullptr && !target->IsActive())
        target = nullptr;
    // The request goes to the view before the refresh below, so that the paint it causes finds the
    // image name or the recorder waiting.
    if (target != nullptr) {
        if (ImagePrefix != nullptr)
            target->SetPendingImage(ImagePrefix);
        if (Recorder != nullptr)
            target->SetMovieRecorder(Recorder);
    }
    for (gr::OglWindow *view : Frame.Views())
        view->Refresh(false);
    UpdateAnimManager(false);
    if ((ImagePrefix != nullptr || Recorder != nullptr) && target == nullptr)
        KelmoLogPrintMsg("No window is in focus to save movie/images.\n", kKelmoLogWarning);
}

// Each part is made only when missing, so repeated calls are harmless and a player installed from
// outside is kept. After EndAnimation only the record has to be made again. Without Bind, the
// panel bound earlier stays bound.
void VrnDspFrameAnimationClass::InitAnimationState(bool Bind, wxWindow *Panel)
{
    if (AnimState == nullptr)
        AnimState = std::make_unique<VrnDspAnimStateStruct>();
    if (OwnAnimationPlayer == nullptr)
        OwnAnimationPlayer = std::make_unique<FramePlayer>(*this);
    if (AnimationPlayer == nullptr)
        AnimationPlayer = OwnAnimationPlayer.get();
    if (Bind)
        AnimationPanel = Panel;
}

// Key frames being edited are synchronised first, so that the record is prepared from the current
// ones. The play is released only at the end, once the record is complete.
void VrnDspFrameAnimationClass::PrepareAnimationPlay(VrnDspDbObjectClass *Object)
{
    Frame.SyncTransformKeyFrames();
    InitAnimationState(false, nullptr);
    VrnDspPrepareAnimState(*AnimState, Object);
    AnimState->Stopped = 0;
    AnimPlayback.Running = 1;
}

// Both flags are needed: Running makes the render loop call the player, and Stopped at 0 lets its
// steps count as advancing. Without a record there is nothing to resume, and PrepareAnimationPlay
// has to be used.
void VrnDspFrameAnimationClass::ResumeAnimation()
{
    if (AnimState == nullptr)
        return;
    Frame.SyncTransformKeyFrames();
    AnimState->Stopped = 0;
    AnimPlayback.Running = 1;
}

// Running is left alone here, so this alone does not make Playing return false. The property
// panels are enabled even when there is no record.
void VrnDspFrameAnimationClass::PauseAnimation()
{
    if (AnimState != nullptr)
        AnimState->Stopped = 1;
    EnablePropertyPanelsForPlayback(true);
}

// Running is cleared before the record is freed, and the attributes left by evaluation are removed
// before the redraw, so that the views no longer show them. The last time value stays in
// AnimationTime, but IsAnimationTimeSet then says not to use it.
void VrnDspFrameAnimationClass::EndAnimation()
{
    AnimPlayback.Running = 0;
    AnimationTimeSet = false;
    AnimationActive = false;
    StopAnimMovie();
    AnimState.reset();
    EnablePropertyPanelsForPlayback(true);
    VrnDspFreeAnimEvalAttributes(Frame.Database().GetActiveScene());
    Frame.RefreshAll();
}

void VrnDspFrameAnimationClass::SetAnimationTimeFraction(double X, bool KeepSlider)
{
    if (AnimState == nullptr)
        return;
    Frame.SyncTransformKeyFrames();
    AnimState->T = VrnDspAnimTimeAt(*AnimState, X);
    // A paused play needs Running set to get the one step that shows the new time. A play that is
    // moving picks up the changed T on its next step.
    if (AnimState->Stopped != 0)
        AnimPlayback.Running = 1;
    ShowAnimationTime(AnimState->T, KeepSlider);
}

// Gives back the existing pane, docked or not, or makes an empty one that the caller must dock or
// destroy. Null means that there is no dock manager.
wxWindow *VrnDspFrameAnimationClass::AnimManagerHolder()
{
    wxAuiManager *mainManager = Frame.Panes().MainManager;
    if (AnimManagerPane != nullptr || mainManager == nullptr)
        return AnimManagerPane;
    // A weak reference: the pane is destroyed when the user closes it.
    AnimManagerPane = new wxPanel(mainManager->GetManagedWindow(), wxID_ANY);
    // OpenAnimManager takes this sizer from the holder without checking it, so the holder must
    // have one from the start.
    AnimManagerPane->SetSizer(new wxBoxSizer(wxVERTICAL));
    // The pane's own close button destroys it without passing through CloseAnimManager, so an
    // object left from the earlier pane is forgotten here.
    AnimManagerObject = nullptr;
    return AnimManagerPane;
}

void VrnDspFrameAnimationClass::OpenAnimManager(wxWindow *Panel, const std::string &Title)
{
    wxWindow *holder = AnimManagerHolder();
    if (holder == nullptr || Panel == nullptr)
        return;
    wxAuiManager *manager = Frame.Panes().MainManager;
    const wxString title = VrnDspUtf8ToWx(Title.c_str());
    // The pane is inserted only when the dock manager does not know it yet. Later views reuse its
    // place and change only the content and the caption.
    if (!manager->GetPane(holder).IsOk()) {
        wxAuiPaneInfo pane;
        pane.Name(title).Caption(title).Bottom().CloseButton(true).PinButton(true)
            .MinimizeButton(false).MaximizeButton(false).BestSize(kManagerWidth, kManagerHeight)
            .Resizable(false).DestroyOnClose(true);
        manager->InsertPane(holder, pane, wxAUI_INSERT_ROW);
        manager->GetPane(holder).Show();
        manager->Update();
    }
    // The new view replaces the previous one.
    if (Panel->GetParent() != holder)
        Panel->Reparent(holder);
    wxSizer *sizer = holder->GetSizer();
    // Passing false empties the sizer without destroying the windows, because Panel itself may be
    // among them. The others are destroyed one by one below.
    sizer->Clear(false);
    // A copy: destroying a child takes it out of the list at once.
    const std::vector<wxWindow *> children(holder->GetChildren().begin(), holder->GetChildren().end());
    for (wxWindow *previous : children)
        if (previous != Panel)
            previous->Destroy();
    sizer->Add(Panel, 1, wxEXPAND);
    holder->Layout();
    wxAuiPaneInfo &pane = manager->GetPane(holder);
    // The pane is first laid out at its best size as not resizable; from here on the user may
    // resize it.
    pane.Caption(title).Resizable(true);
    manager->Update();
}

// The maker builds the view on the holder, then OpenAnimManager docks it and removes the previous
// view. When the maker returns null, the mode and object are left as they were and a docked pane
// stays in place.
bool VrnDspFrameAnimationClass::OpenAnimManagerMode(int Mode, VrnDspDbObjectClass *Object)
{
    if (!AnimManagerPanelMaker) {
        VrnDspReportNotAvailable("The animation manager", "its view of the animations");
        return false;
    }
    wxWindow *holder = AnimManagerHolder();
    wxWindow *panel = holder != nullptr ? AnimManagerPanelMaker(holder, Mode, Object) : nullptr;
    if (panel == nullptr) {
        // A holder made for nothing is not left undocked in the frame.
        if (holder != nullptr && !Frame.Panes().MainManager->GetPane(holder).IsOk())
            holder->Destroy();
        return false;
    }
    std::string title;
    switch (Mode) {
    case kVrnDspAnimMngrWindowProps:
        title = kVrnDspAnimMngrOglPropsTitle;
        break;
    case kVrnDspAnimMngrAllObjects:
        title = kVrnDspAnimMngrAllObjectsTitle;
        break;
    // Single-object mode ends up here, as does an unknown mode; a null object gives a title made
    // from an empty name.
    default:
        title = VrnDspAnimMngrSingleObjectTitle(Object != nullptr ? Object->GetName() : "");
        break;
    }
    OpenAnimManager(panel, title);
    // Recorded only after success, so AnimManagerShows does not report a view that was never made.
    // The other modes leave AnimManagerObject alone, so it can still name the last single object;
    // check the mode before relying on it.
    AnimManagerMode = Mode;
    if (Mode == kVrnDspAnimMngrSingleObject)
        AnimManagerObject = Object;
    return true;
}

// Only the first selected item of the hierarchy is offered, and null when the tree is missing or
// nothing is selected. VrnDspAnimManagerObject makes the final choice.
void VrnDspFrameAnimationClass::OpenAnimMngrForSelection()
{
    VrnDspDbObjectClass *hierarchyItem = nullptr;
    VrnDspTreePanesClass *trees = Frame.TreePanes();
    if (VrnDspHierarchyWindowClass *tree = trees != nullptr ? trees->Hierarchy() : nullptr) {
        const VrnDspDbObjectList &items = tree->GetSelectedObjects();
        if (!items.empty())
            hierarchyItem = items.front();
    }
    VrnDspDbObjectClass *object = VrnDspAnimManagerObject(Frame.Database(), hierarchyItem);
    if (object == nullptr) {
        KelmoLogPrintMsg(kVrnDspNoAnimManagerObject, kKelmoLogError);
        return;
    }
    OpenAnimManagerMode(kVrnDspAnimMngrSingleObject, object);
}

void VrnDspFrameAnimationClass::EditWindowPropAnimation(const char *Name)
{
    gr::OglWindow *view = Frame.FindOglWindow(true);
    if (view == nullptr)
        return;
    // This overwrites the record that the entries of an earlier CollectAnimatedWindowProps list
    // point into.
    ScratchWindowProps = view->Props();
    // The dialog edits the scratch copy; the window takes it back whatever
    // button ended the dialog.
    if (VrnDspAnimatableObjectClass *member =
            Name != nullptr ? ScratchWindowProps.FindMember(Name) : nullptr) {
        VrnDspWxDlgAnimCreateClass dialog(member, nullptr);
        dialog.ShowModal();
    }
    view->Props() = ScratchWindowProps;
    view->Refresh(false);
}

// The list is never null and passes to the caller, but its entries belong to ScratchWindowProps
// and must not be deleted. They are copies, so changing one does not by itself change the window.
VrnDspBsList<VrnDspAnimatableObjectClass *> *VrnDspFrameAnimationClass::CollectAnimatedWindowProps()
{
    auto *list = new VrnDspBsList<VrnDspAnimatableObjectClass *>(5);
    gr::OglWindow *view = Frame.FindOglWindow(true);
    if (view == nullptr)
        return list;
    ScratchWindowProps = view->Props();
    for (VrnDspAnimatableObjectClass *member : ScratchWindowProps.Members())
        if (member->IsAnimated())
            list->Append(member);
    return list;
}

VrnDspBsList<VrnDspAnimatableObjectClass *> *
VrnDspCollectAnimatedWindowProps(VrnDspFrameClass *Frame)
{
    // Without a frame the caller still gets a new list to own, so it needs no separate null case.
    return Frame != nullptr ? Frame->Animation().CollectAnimatedWindowProps()
                            : new VrnDspBsList<VrnDspAnimatableObjectClass *>(5);
}

void VrnDspOpenAnimMngrOglProps(VrnDspFrameClass *Frame)
{
    if (Frame != nullptr)
        Frame->Animation().OpenAnimManagerMode(kVrnDspAnimMngrWindowProps, nullptr);
}

void VrnDspOpenAnimMngrAllObjects(VrnDspFrameClass *Frame)
{
    if (Frame != nullptr)
        Frame->Animation().OpenAnimManagerMode(kVrnDspAnimMngrAllObjects, nullptr);
}

// Unlike the two views above, this one needs an object, so a null object opens nothing.
void VrnDspOpenAnimMngrSingleObject(VrnDspFrameClass *Frame, VrnDspDbObjectClass *Object)
{
    if (Frame != nullptr && Object != nullptr)
        Frame->Animation().OpenAnimManagerMode(kVrnDspAnimMngrSingleObject, Object);
}

// The recorder outlives each movie and is used again, so its Recording flag, not the pointer,
// tells whether a movie is being made.
VrnDspAviRecorderStruct *VrnDspFrameAnimationClass::RecordingMovie() const
{
    return AnimMovie != nullptr && AnimMovie->Recording != 0 ? AnimMovie.get() : nullptr;
}

void VrnDspFrameAnimationClass::StopAnimMovie()
{
    if (AnimMovie != nullptr && AnimMovie->Recording != 0)
        AnimMovie->Stop();
}

// Empty prefixes are what the player's step takes as saving nothing. The file index is not reset
// here.
void VrnDspFrameAnimationClass::ClearAnimSaveTargets()
{
    if (AnimState != nullptr) {
        AnimState->ImagePrefix.clear();
        AnimState->GeometryPrefix.clear();
        AnimState->MovieName.clear();
    }
    StopAnimMovie();
}

bool VrnDspFrameAnimationClass::StartAnimMovie(const std::string &Path)
{
    if (AnimMovie == nullptr)
        AnimMovie = std::make_shared<VrnDspAviRecorderStruct>();
    // An earlier movie is finished first and stays finished even if the new one cannot be started.
    // The movie name is stored only after a successful start.
    StopAnimMovie();
    if (!AnimMovie->Start(Path.c_str()))
        return false;
    if (AnimState != nullptr)
        AnimState->MovieName = Path;
    return true;
}

void VrnDspFrameAnimationClass::InstallCommands()
{
    // OpenAnimManagerMode refuses to work without a maker, so it is installed along with the
    // commands. The handlers hold this object's pointer, so it must outlive their use.
    InstallAnimManagerMaker();
    VrnDspSetCommandHandler(kVrnDspCmdAnimManagerObject, [this] { OpenAnimMngrForSelection(); });
    VrnDspSetCommandHandler(kVrnDspCmdAnimManagerAll,
                            [this] { OpenAnimManagerMode(kVrnDspAnimMngrAllObjects, nullptr); });
    VrnDspSetCommandHandler(kVrnDspCmdAnimManagerProps,
                            [this] { OpenAnimManagerMode(kVrnDspAnimMngrWindowProps, nullptr); });
    VrnDspSetCommandHandler(kVrnDspCmdAnimMngrHelp, [] { VrnDspShowAnimMngrHelp(); });
    VrnDspSetCommandHandler(kVrnDspCmdAnimationPanel, [this] { OpenAnimationPanel(); });
}
