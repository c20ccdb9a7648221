// The frame's side of animation playback: its record made and prepared for
// an object or the scene, pause, resume and end, moving the time, the player
// the render loop steps, and the animation manager pane with its commands.
#include "GlHeaders.h"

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
#include "VrnDspHierarchyWindow.h"
#include "VrnDspLog.h"
#include "VrnDspPanelAnimation.h"
#include "VrnDspShellExtensions.h"
#include "VrnDspTreePanes.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "VrnMdlrFunctionControl.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

constexpr int kManagerWidth = 1000;
constexpr int kManagerHeight = 160;

} // namespace

// The player the render loop steps: the frame's record, one step at a time.
class VrnDspFrameClass::FramePlayer : public VrnDspAnimationStepper
{
  public:
    explicit FramePlayer(VrnDspFrameClass &Owner) : Frame(Owner) {}
    bool Playing(double *Start, double *End) const override
    {
        const VrnDspAnimStateStruct *state = Frame.AnimState.get();
        if (Frame.AnimPlayback.Running == 0 || state == nullptr)
            return false;
        *Start = state->TMin;
        *End = state->TMax;
        return true;
    }
    void Step() override
    {
        VrnDspAnimStateStruct *state = Frame.AnimState.get();
        // Only steps that move the time save files; a time shown once while
        // stopped does not.
        const bool advancing = state != nullptr && state->Stopped == 0;
        // A step saves the geometry of the time it starts from (a play
        // resumed at its far end starts again from its start); the last
        // step saves the end pose too, so a play keeps both of its ends.
        double before = state != nullptr ? state->T : 0.0;
        if (state != nullptr && (state->Backward != 0 ? before <= state->TMin : before >= state->TMax))
            before = state->Backward != 0 ? state->TMax : state->TMin;
        bool ended = false;
        const std::optional<double> time = Frame.AnimPlayback.Step(state, &ended);
        if (!time)
            return;
        // One file index numbers every file of the play, geometry first.
        std::string image;
        if (advancing && !state->GeometryPrefix.empty())
            VrnDspAnimWriteGeometryFrame(
                Frame.Database().GetActiveScene(),
                VrnDspAnimFrameFileName(state->GeometryPrefix, state->FrameCounter++), before);
        if (advancing && !state->ImagePrefix.empty())
            image = VrnDspAnimFrameFileName(state->ImagePrefix, state->FrameCounter++);
        if (advancing && ended && !state->GeometryPrefix.empty())
            VrnDspAnimWriteGeometryFrame(
                Frame.Database().GetActiveScene(),
                VrnDspAnimFrameFileName(state->GeometryPrefix, state->FrameCounter++), *time);
        VrnDspAviRecorderStruct *movie = advancing ? Frame.RecordingMovie() : nullptr;
        if (movie != nullptr && ended)
            movie->StopAfterFrame = 1; // the movie is finished with the play
        Frame.EvalAnimationAt(*time, image.empty() ? nullptr : image.c_str(), movie);
        const VrnMdlrAnimTimingStruct timing{state->TMin, state->TMax, state->Dt, *time};
        VrnMdlrRunAnimationUpdateFuncs(&timing);
        // The panel shows the new time and the next file index.
        if (VrnDspPanelAnimationClass *panel = Frame.AnimationPanelPage())
            panel->UpdateFromAnimation();
        if (advancing && !ended && state->Stopped == 0)
            Frame.EnablePropertyPanelsForPlayback(false);
        if (ended) {
            Frame.AnimationActive = false;
            Frame.PauseAnimation();
            Frame.UpdateAnimManager(false);
        }
    }

  private:
    VrnDspFrameClass &Frame;
};

void VrnDspFrameClass::InitAnimationState(bool Bind, wxWindow *Panel)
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

void VrnDspFrameClass::PrepareAnimationPlay(VrnDspDbObjectClass *Object)
{
    SyncTransformKeyFrames();
    InitAnimationState(false, nullptr);
    VrnDspPrepareAnimState(*AnimState, Object);
    AnimState->Stopped = 0;
    AnimPlayback.Running = 1;
}

void VrnDspFrameClass::ResumeAnimation()
{
    if (AnimState == nullptr)
        return;
    SyncTransformKeyFrames();
    AnimState->Stopped = 0;
    AnimPlayback.Running = 1;
}

void VrnDspFrameClass::PauseAnimation()
{
    if (AnimState != nullptr)
        AnimState->Stopped = 1;
    EnablePropertyPanelsForPlayback(true);
}

void VrnDspFrameClass::EndAnimation()
{
    AnimPlayback.Running = 0;
    AnimationTimeSet = false;
    AnimationActive = false;
    StopAnimMovie();
    AnimState.reset();
    EnablePropertyPanelsForPlayback(true);
    VrnDspFreeAnimEvalAttributes(Db.GetActiveScene());
    RefreshAll();
}

void VrnDspFrameClass::SetAnimationTimeFraction(double X, bool KeepSlider)
{
    if (AnimState == nullptr)
        return;
    SyncTransformKeyFrames();
    AnimState->T = VrnDspAnimTimeAt(*AnimState, X);
    if (AnimState->Stopped != 0)
        AnimPlayback.Running = 1;
    ShowAnimationTime(AnimState->T, KeepSlider);
}

wxWindow *VrnDspFrameClass::AnimManagerHolder()
{
    if (AnimManagerPane != nullptr || MainManager == nullptr)
        return AnimManagerPane;
    // A weak reference: the pane is destroyed when the user closes it.
    AnimManagerPane = new wxPanel(MainManager->GetManagedWindow(), wxID_ANY);
    AnimManagerPane->SetSizer(new wxBoxSizer(wxVERTICAL));
    AnimManagerObject = nullptr;
    return AnimManagerPane;
}

void VrnDspFrameClass::OpenAnimManager(wxWindow *Panel, const std::string &Title)
{
    wxWindow *holder = AnimManagerHolder();
    if (holder == nullptr || Panel == nullptr)
        return;
    const wxString title = VrnDspUtf8ToWx(Title.c_str());
    if (!MainManager->GetPane(holder).IsOk()) {
        wxAuiPaneInfo pane;
        pane.Name(title).Caption(title).Bottom().CloseButton(true).PinButton(true)
            .MinimizeButton(false).MaximizeButton(false).BestSize(kManagerWidth, kManagerHeight)
            .Resizable(false).DestroyOnClose(true);
        MainManager->InsertPane(holder, pane, wxAUI_INSERT_ROW);
        MainManager->GetPane(holder).Show();
        MainManager->Update();
    }
    // The new view replaces the previous one.
    if (Panel->GetParent() != holder)
        Panel->Reparent(holder);
    wxSizer *sizer = holder->GetSizer();
    sizer->Clear(false);
    // A copy: destroying a child takes it out of the list at once.
    const std::vector<wxWindow *> children(holder->GetChildren().begin(), holder->GetChildren().end());
    for (wxWindow *previous : children)
        if (previous != Panel)
            previous->Destroy();
    sizer->Add(Panel, 1, wxEXPAND);
    holder->Layout();
    wxAuiPaneInfo &pane = MainManager->GetPane(holder);
    pane.Caption(title).Resizable(true);
    MainManager->Update();
}

bool VrnDspFrameClass::OpenAnimManagerMode(int Mode, VrnDspDbObjectClass *Object)
{
    if (!AnimManagerPanelMaker) {
        VrnDspReportNotAvailable("The animation manager", "its view of the animations");
        return false;
    }
    wxWindow *holder = AnimManagerHolder();
    wxWindow *panel = holder != nullptr ? AnimManagerPanelMaker(holder, Mode, Object) : nullptr;
    if (panel == nullptr) {
        // A holder made for nothing is not left undocked in the frame.
        if (holder != nullptr && !MainManager->GetPane(holder).IsOk())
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
    default:
        title = VrnDspAnimMngrSingleObjectTitle(Object != nullptr ? Object->GetName() : "");
        break;
    }
    OpenAnimManager(panel, title);
    AnimManagerMode = Mode;
    if (Mode == kVrnDspAnimMngrSingleObject)
        AnimManagerObject = Object;
    return true;
}

void VrnDspFrameClass::OpenAnimMngrForSelection()
{
    VrnDspDbObjectClass *hierarchyItem = nullptr;
    if (VrnDspHierarchyWindowClass *tree = Trees != nullptr ? Trees->Hierarchy() : nullptr) {
        const VrnDspDbObjectList &items = tree->GetSelectedObjects();
        if (!items.empty())
            hierarchyItem = items.front();
    }
    VrnDspDbObjectClass *object = VrnDspAnimManagerObject(Db, hierarchyItem);
    if (object == nullptr) {
        KelmoLogPrintMsg(kVrnDspNoAnimManagerObject, kKelmoLogError);
        return;
    }
    VrnDspOpenAnimMngrSingleObject(this, object);
}

void VrnDspFrameClass::EditWindowPropAnimation(const char *Name)
{
    gr::OglWindow *view = FindOglWindow(true);
    if (view == nullptr)
        return;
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

VrnDspBsList<VrnDspAnimatableObjectClass *> *VrnDspCollectAnimatedWindowProps(VrnDspFrameClass *Frame)
{
    auto *list = new VrnDspBsList<VrnDspAnimatableObjectClass *>(5);
    gr::OglWindow *view = Frame != nullptr ? Frame->FindOglWindow(true) : nullptr;
    if (view == nullptr)
        return list;
    Frame->ScratchWindowProps = view->Props();
    for (VrnDspAnimatableObjectClass *member : Frame->ScratchWindowProps.Members())
        if (member->IsAnimated())
            list->Append(member);
    return list;
}

void VrnDspOpenAnimMngrOglProps(VrnDspFrameClass *Frame)
{
    if (Frame != nullptr)
        Frame->OpenAnimManagerMode(kVrnDspAnimMngrWindowProps, nullptr);
}

void VrnDspOpenAnimMngrAllObjects(VrnDspFrameClass *Frame)
{
    if (Frame != nullptr)
        Frame->OpenAnimManagerMode(kVrnDspAnimMngrAllObjects, nullptr);
}

void VrnDspOpenAnimMngrSingleObject(VrnDspFrameClass *Frame, VrnDspDbObjectClass *Object)
{
    if (Frame != nullptr && Object != nullptr)
        Frame->OpenAnimManagerMode(kVrnDspAnimMngrSingleObject, Object);
}

VrnDspAviRecorderStruct *VrnDspFrameClass::RecordingMovie() const
{
    return AnimMovie != nullptr && AnimMovie->Recording != 0 ? AnimMovie.get() : nullptr;
}

void VrnDspFrameClass::StopAnimMovie()
{
    if (AnimMovie != nullptr && AnimMovie->Recording != 0)
        AnimMovie->Stop();
}

void VrnDspFrameClass::ClearAnimSaveTargets()
{
    if (AnimState != nullptr) {
        AnimState->ImagePrefix.clear();
        AnimState->GeometryPrefix.clear();
        AnimState->MovieName.clear();
    }
    StopAnimMovie();
}

bool VrnDspFrameClass::StartAnimMovie(const std::string &Path)
{
    if (AnimMovie == nullptr)
        AnimMovie = std::make_shared<VrnDspAviRecorderStruct>();
    StopAnimMovie();
    if (!AnimMovie->Start(Path.c_str()))
        return false;
    if (AnimState != nullptr)
        AnimState->MovieName = Path;
    return true;
}

void VrnDspFrameClass::InstallAnimationCommands()
{
    InstallAnimManagerMaker();
    VrnDspSetCommandHandler(kVrnDspCmdAnimManagerObject, [this] { OpenAnimMngrForSelection(); });
    VrnDspSetCommandHandler(kVrnDspCmdAnimManagerAll, [this] { VrnDspOpenAnimMngrAllObjects(this); });
    VrnDspSetCommandHandler(kVrnDspCmdAnimManagerProps, [this] { VrnDspOpenAnimMngrOglProps(this); });
    VrnDspSetCommandHandler(kVrnDspCmdAnimMngrHelp, [] { VrnDspShowAnimMngrHelp(); });
    InstallAnimationPanelCommand();
}
