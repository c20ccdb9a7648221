/*
 * Builds the panel that steers the frame's animation and keeps it in step with the shared
 * animation state. Buttons, fields and boxes write into that state or call the frame's animation
 * object, and OnButton requests a step after changing the playback flags. In the other direction
 * UpdateFromAnimation copies times, step, slider position and file index into the controls, with
 * InRefresh raised so that their handlers do not write back. The state may be null, so handlers
 * that write to it check first, while ChooseSaveTarget calls InitAnimationState before using it.
 */
#include "VrnDspPanelAnimation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDspAnimControl.h"
#include "VrnDspFrame.h"
#include "VrnDspSpin.h"
#include "VrnDspWidgets.h"
#include "VrnDspWidgetsPanelTitle.h"
#include "VrnDspWxDlgFile.h"

namespace
{

constexpr double kFar = 1e30;
// Smallest distance that the field ranges keep between start and end, so that the two cannot be
// typed equal.
constexpr double kGap = 1e-6;
constexpr int kSliderShown = 999; // the refreshed slider never reaches its maximum
constexpr int kIconSize = 16;

// The pictures of the transport buttons, drawn here: triangles pointing the
// way the button plays, bars for an end or a pause.
enum IconPart : int { kNone = 0, kLeftTriangle = 1, kRightTriangle = 2, kBar = 4 };

// Draws into a transparent 16 by 16 image: the colour is laid over every pixel up front, and fill
// only raises the alpha. Triangles gives the direction, Count how many are drawn side by side, and
// the three flags add bars. For the pause picture Count is 0, so the triangle loop does not run.
wxBitmap DrawIcon(int Triangles, int Count, bool BarLeft, bool BarRight, bool Pause)
{
    wxImage image(kIconSize, kIconSize);
    image.InitAlpha();
    for (int y = 0; y < kIconSize; y++)
        for (int x = 0; x < kIconSize; x++) {
            image.SetRGB(x, y, 0, 90, 0);
            image.SetAlpha(x, y, 0);
        }
    auto fill = [&image](int X, int Y) { image.SetAlpha(X, Y, 255); };
    // Two triangles take 2 * 6 = 12 columns from column 2 on. A single one takes 9 and starts at
    // column 3, or at 4 with a left bar and 2 with a right bar, which keeps it clear of the bar
    // columns 1, 2 and 13, 14.
    const int width = Count == 2 ? 6 : 9;
    const int start = (kIconSize - width * Count) / 2 + (BarLeft ? 1 : 0) - (BarRight ? 1 : 0);
    for (int t = 0; t < Count; t++)
        for (int x = 0; x < width; x++) {
            // Half height grows (or shrinks) by one pixel per column.
            const int column = Triangles == kRightTriangle ? x : width - 1 - x;
            // Integer division sets the slope: nine columns counted from the base get the half
            // heights 7, 7, 6, 5, 4, 4, 3, 2, 1. At the base rows 1 to 14 are filled.
            const int half = 7 - column * 7 / width;
            for (int y = 8 - half; y < 8 + half; y++)
                fill(start + t * width + x, y);
        }
    for (int y = 3; y < 13; y++) {
        if (BarLeft)
            fill(1, y), fill(2, y);
        if (BarRight)
            fill(13, y), fill(14, y);
        if (Pause)
            fill(4, y), fill(5, y), fill(6, y), fill(9, y), fill(10, y), fill(11, y);
    }
    return wxBitmap(image);
}

} // namespace

// The dot has to lie in the last part of the path to count as an extension: "/a.b/shot" has its
// dot before the slash and becomes "/a.b/shot.png", while "/a.b/shot.bmp" stays as it is.
std::string VrnDspAnimImagePath(const std::string &Path)
{
    const std::string::size_type slash = Path.rfind('/');
    const std::string::size_type dot = Path.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? Path : Path + ".png";
}

// Makes the controls from top to bottom, then sets tool tips and names, and binds most handlers at
// the end, when the controls they read exist. The members are plain pointers to child windows,
// which wxWidgets destroys together with the panel.
VrnDspPanelAnimationClass::VrnDspPanelAnimationClass(wxWindow *Parent, VrnDspFrameClass &Owner)
    : VrnDspPanelClass(Parent, kVrnDspAnimPanelId, wxDefaultPosition, wxDefaultSize, 0),
      Frame(Owner)
{
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(new VrnDspWxPanelTitleTextCtrlClass(false, true, false, this, wxID_ANY,
                                                    "Animation Control",
                                                    "A panel to control Animation executions",
                                                    wxDefaultPosition, wxDefaultSize, 0, "title"),
                0, wxEXPAND | wxALL, 2);

    auto *control = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Animation Control");
    wxWindow *box = control->GetStaticBox();
    auto *timeRow = new wxBoxSizer(wxHORIZONTAL);
    timeRow->Add(new wxStaticText(box, kVrnDspAnimTimeId, "Current Time:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
    TimeField = new VrnDspWxRealSpinCtrlClass(0.0, 0.0, 0.0, 1.0, 0.01, 0.002, box,
                                              kVrnDspAnimTimeId, 0, wxSize(100, -1), 0, true);
    timeRow->Add(TimeField, 1, wxALL, 2);
    control->Add(timeRow, 0, wxEXPAND);
    TimeSlider = new wxSlider(box, kVrnDspAnimSliderId, 0, 0, kSliderSteps);
    control->Add(TimeSlider, 0, wxEXPAND | wxALL, 2);
    auto *transport = new wxBoxSizer(wxHORIZONTAL);
    // Named, as the buttons carry only a picture: what drives the program
    // from outside finds them by name.
    auto button = [&](wxBitmapButton *&Button, int Id, const wxBitmap &Picture, const char *Name) {
        // Button is a reference to the member, so the call both creates the window and stores it.
        // The handler captures Id by value, since it runs long after this call's parameters are
        // gone.
        Button = new wxBitmapButton(box, Id, Picture, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, Name);
        transport->Add(Button, 0, wxALL, 1);
        Button->Bind(wxEVT_BUTTON, [this, Id](wxCommandEvent &) { OnButton(Id); });
    };
    button(JumpStartButton, kVrnDspAnimJumpStartId, DrawIcon(kLeftTriangle, 1, true, false, false),
           "JumpStart");
    button(RewindButton, kVrnDspAnimRewindId, DrawIcon(kLeftTriangle, 2, false, false, false),
           "FastRewind");
    button(PlayBackButton, kVrnDspAnimPlayBackId, DrawIcon(kLeftTriangle, 1, false, false, false),
           "PlayBackward");
    button(PauseButton, kVrnDspAnimPauseId, DrawIcon(kNone, 0, false, false, true), "Pause");
    button(PlayButton, kVrnDspAnimPlayId, DrawIcon(kRightTriangle, 1, false, false, false),
           "PlayForward");
    button(ForwardButton, kVrnDspAnimForwardId, DrawIcon(kRightTriangle, 2, false, false, false),
           "FastForward");
    button(JumpEndButton, kVrnDspAnimJumpEndId, DrawIcon(kRightTriangle, 1, false, true, false),
           "JumpEnd");
    control->Add(transport, 0, wxALIGN_CENTER);
    column->Add(control, 0, wxEXPAND | wxALL, 3);

    auto *times = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Set Times");
    wxWindow *timesBox = times->GetStaticBox();
    auto *grid = new wxFlexGridSizer(2, 3, 2, 4);
    grid->Add(new wxStaticText(timesBox, kVrnDspAnimStartId, "Start"));
    grid->Add(new wxStaticText(timesBox, kVrnDspAnimEndId, "End"));
    grid->Add(new wxStaticText(timesBox, kVrnDspAnimStepId, "Step"));
    // The limits match the starting values 0 and 1: start stays below end by kGap, and end above
    // start. UpdateFromAnimation later moves both limits with the state.
    StartField = new VrnDspWxRealSpinCtrlClass(0.0, 0.0, -kFar, 1.0 - kGap, 0.01, 0.002, timesBox,
                                               kVrnDspAnimStartId, 0, wxSize(80, -1), 0, true);
    EndField = new VrnDspWxRealSpinCtrlClass(1.0, 0.0, kGap, kFar, 0.01, 0.002, timesBox,
                                             kVrnDspAnimEndId, 0, wxSize(80, -1), 0, true);
    // The minimum of 1e-6 keeps the typed step positive; the direction of play is held in the
    // state's Backward flag instead.
    StepField = new VrnDspWxRealSpinCtrlClass(0.001, 0.0, 1e-6, kFar, 0.005, 0.001, timesBox,
                                              kVrnDspAnimStepId, 0, wxSize(80, -1), 0, true);
    grid->Add(StartField);
    grid->Add(EndField);
    grid->Add(StepField);
    times->Add(grid, 0, wxALL, 2);
    column->Add(times, 0, wxEXPAND | wxALL, 3);

    auto *checks = new wxBoxSizer(wxHORIZONTAL);
    TwoWays = new wxCheckBox(this, kVrnDspAnimTwoWaysId, "Two Ways");
    Repeat = new wxCheckBox(this, kVrnDspAnimRepeatId, "Repeat");
    checks->Add(TwoWays, 0, wxALL, 3);
    checks->Add(Repeat, 0, wxALL, 3);
    column->Add(checks);
    // Without it the number of plays could only come from an object's
    // animation attribute.
    auto *repeatsRow = new wxBoxSizer(wxHORIZONTAL);
    auto *repeatsLabel = new wxStaticText(this, wxID_ANY, "Plays:");
    repeatsRow->Add(repeatsLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    Repeats = new wxSpinCtrl(this, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             1, 1000000, 1);
    repeatsRow->Add(Repeats, 0, wxALL, 2);
    column->Add(repeatsRow);
    const wxString stepChoices[] = {"&Uniform", "&Single Step", "Real &Time"};
    StepMode = new wxRadioBox(this, kVrnDspAnimStepModeId, "Animation Steps", wxDefaultPosition,
                              wxDefaultSize, 3, stepChoices, 2, wxRA_SPECIFY_ROWS);
    column->Add(StepMode, 0, wxEXPAND | wxALL, 3);
    const wxString saveChoices[] = {"&No Save", "&Images", "&Movie", "&Geometry"};
    // The index of the choice goes to ChooseSaveTarget as it is and is compared there with the
    // kVrnDspAnimSave values, so the order here and those values must change together.
    SaveTarget = new wxRadioBox(this, kVrnDspAnimSaveId, "Save Animation", wxDefaultPosition,
                                wxDefaultSize, 4, saveChoices, 2, wxRA_SPECIFY_ROWS);
    column->Add(SaveTarget, 0, wxEXPAND | wxALL, 3);
    auto *fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(new wxStaticText(this, kVrnDspAnimFileNameId, "File Name:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
    FileName = new wxTextCtrl(this, kVrnDspAnimFileNameId, "", wxDefaultPosition, wxDefaultSize,
                              wxTE_READONLY);
    fileRow->Add(FileName, 1, wxALL, 2);
    column->Add(fileRow, 0, wxEXPAND);
    auto *indexRow = new wxBoxSizer(wxHORIZONTAL);
    indexRow->Add(new wxStaticText(this, kVrnDspAnimFileIndexId, "File Index:"), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 2);
    FileIndex = new wxSpinCtrl(this, kVrnDspAnimFileIndexId, "1", wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 0, 1000000, 1);
    indexRow->Add(FileIndex, 0, wxALL, 2);
    column->Add(indexRow);
    StayOpen = new wxCheckBox(this, wxID_ANY, "Keep panel open");
    column->Add(StayOpen, 0, wxALL, 3);
    StopButton = new wxButton(this, kVrnDspAnimCloseId, "Close");
    column->Add(StopButton, 0, wxALL, 3);
    SetSizer(column);
    SetScrollRate(5, 5);

    TimeField->SetToolTip("The current animation time.");
    TimeSlider->SetToolTip("Slider to set the current animation time");
    JumpStartButton->SetToolTip("Click to jump to animation start time.");
    RewindButton->SetToolTip("Click to fast rewind the animation.");
    PlayButton->SetToolTip("Click to play the animation at normal speed.");
    PauseButton->SetToolTip("Click to pause the animation.");
    PlayBackButton->SetToolTip("Click to playback the animation at -normal speed.");
    ForwardButton->SetToolTip("Click to fast forward the animation.");
    JumpEndButton->SetToolTip("Click to jump to end of animation.");
    StartField->SetToolTip("Sets the starting time of the animation.");
    EndField->SetToolTip("Sets the termination time of the animation.");
    StepField->SetToolTip("Sets the normal time step to use in animation.");
    TwoWays->SetToolTip(
        "Check to run the animation back and forth.\nUnckeck to run the animation forward only.");
    Repeat->SetToolTip("Check to continuously repeat the animation.");
    Repeats->SetToolTip("How many times the animation plays before it stops, when \"Repeat\" is "
                        "not checked (a play with \"Two Ways\" runs forward and back).");
    repeatsLabel->SetToolTip(Repeats->GetToolTipText());
    StepMode->SetToolTip(
        "Controls the animation's mode of operation:\nUniform for uniform speed;\nReal Time for "
        "real timing of the animation;\nSingle Step to expecute one step at a time.");
    SaveTarget->SetToolTip(
        "Controls what will be saved in each step of the animation:\nNo Save to save nothing;\n"
        "Movie to save an AVI movie of the graphics window;\nImages to save camputed graphics "
        "window as images;\nGeometry to save VTD file of each frame's rendered geometry.");
    FileName->SetToolTip("If data is saved, the saved file name will be shown here.");
    FileIndex->SetToolTip("If data is saved the index of the first file saved can be set here.");
    StopButton->SetToolTip("Close the animation panel.");
    // Names for what drives the program from outside (test scripts, the
    // widget map); the picture buttons are named where they are made.
    const std::pair<wxWindow *, const char *> names[] = {
        {TimeField, "AnimTime"},       {TimeSlider, "AnimSlider"},
        {StartField, "AnimStart"},     {EndField, "AnimEnd"},
        {StepField, "AnimStep"},       {TwoWays, "AnimTwoWays"},
        {Repeat, "AnimRepeat"},        {Repeats, "AnimPlays"},
        {StepMode, "AnimStepMode"},    {SaveTarget, "AnimSaveTarget"},
        {FileName, "AnimFileName"},    {FileIndex, "AnimFileIndex"},
        {StayOpen, "AnimKeepOpen"},    {StopButton, "AnimClose"}};
    for (const auto &[window, name] : names)
        window->SetName(name);
    // A field's label carries the field's id and shows the same tool tip.
    for (wxWindow *field : std::initializer_list<wxWindow *>{TimeField, StartField, EndField,
                                                             StepField, FileName, FileIndex})
        for (wxWindow *sibling : field->GetParent()->GetChildren())
            if (sibling != field && sibling->GetId() == field->GetId() &&
                dynamic_cast<wxStaticText *>(sibling) != nullptr)
                sibling->SetToolTip(field->GetToolTipText());

    StopButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnButton(kVrnDspAnimCloseId); });
    TimeSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent &) { OnSlider(); });
    for (VrnDspWxRealSpinCtrlClass *field : {TimeField, StartField, EndField, StepField})
        field->ChangeCallback = [this](double Value, VrnDspWxRealSpinCtrlClass *Control) {
            OnTimeTyped(Control->GetId(), Value);
        };
    // UpdateFromAnimation sets this same field from FrameCounter; the InRefresh check keeps such a
    // change from being written back as if the user had made it.
    FileIndex->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent &) {
        if (Constructed && !InRefresh && Frame.Animation().AnimationState() != nullptr)
            Frame.Animation().AnimationState()->FrameCounter = FileIndex->GetValue();
    });
    TwoWays->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
        if (Frame.Animation().AnimationState() != nullptr)
            Frame.Animation().AnimationState()->TwoWays = TwoWays->GetValue() ? 1 : 0;
    });
    Repeat->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
        if (Frame.Animation().AnimationState() != nullptr)
            Frame.Animation().AnimationState()->Loop = Repeat->GetValue() ? 1 : 0;
    });
    // Changes the count in the state at once. OnButton reads the field again when a play starts
    // after the count has run down to 0.
    Repeats->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent &) {
        if (Constructed && Frame.Animation().AnimationState() != nullptr)
            Frame.Animation().AnimationState()->RepeatCount = Repeats->GetValue();
    });
    StepMode->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent &) {
        if (Frame.Animation().AnimationState() == nullptr)
            return;
        // Both flags are rewritten on each choice, so at most one is set: Uniform gives 0 and 0,
        // Single Step 1 and 0, Real Time 0 and 1. This relies on the order of stepChoices.
        const int choice = StepMode->GetSelection();
        Frame.Animation().AnimationState()->SingleStep = choice == 1 ? 1 : 0;
        Frame.Animation().AnimationState()->RealTime = choice == 2 ? 1 : 0;
    });
    SaveTarget->Bind(wxEVT_RADIOBOX,
                     [this](wxCommandEvent &) { ChooseSaveTarget(SaveTarget->GetSelection()); });
    // Raised last: events sent while the controls are being set up are ignored by OnSlider,
    // OnTimeTyped and the handlers of the two spin controls.
    Constructed = true;
}

bool VrnDspPanelAnimationClass::StaysOpen() const
{
    return StayOpen->GetValue();
}

// Takes the same path as the Close button, so the animation is stopped here too; the event itself
// is not used.
void VrnDspPanelAnimationClass::AcceptAndClose(wxEvent &)
{
    OnButton(kVrnDspAnimCloseId);
}

// Covers the times, the step, the slider and the file index; the check boxes, the number of plays
// and the two radio boxes keep what the user chose. Without a state nothing changes.
void VrnDspPanelAnimationClass::UpdateFromAnimation()
{
    VrnDspAnimStateStruct *state = Frame.Animation().AnimationState();
    if (state == nullptr)
        return;
    // Without the flag, a SetValue that reaches ChangeCallback would run OnTimeTyped, which could
    // write half-updated times back and call this method again.
    InRefresh = true;
    // With TMin 0, TMax 10 and T 2.5 the slider goes to 0.25 * 999 = 249.75, cut to 249; at T =
    // TMax it stands at 999. A negative span is treated like an empty one.
    const double span = state->TMax - state->TMin;
    // With start = end the slider sits at 0.
    SetSliderPosition(span > 0.0 ? static_cast<int>((state->T - state->TMin) / span * kSliderShown)
                                 : 0);
    // min and max keep the range in order even if TMin is above TMax. Each range is set before its
    // value, so that the value meets the new limits and not the former ones.
    TimeField->SetRange(std::min(state->TMin, state->TMax), std::max(state->TMin, state->TMax));
    TimeField->SetValue(state->T);
    StartField->SetRange(-kFar, state->TMax - kGap);
    EndField->SetRange(state->TMin + kGap, kFar);
    StartField->SetValue(state->TMin);
    EndField->SetValue(state->TMax);
    StepField->SetValue(state->Dt);
    FileIndex->SetValue(state->FrameCounter);
    InRefresh = false;
}

void VrnDspPanelAnimationClass::SetTimeField(double Time)
{
    // The former value is put back rather than false, so that a call made during a refresh does
    // not lower the flag too early.
    const bool wasRefreshing = InRefresh;
    InRefresh = true; // the field's callback must not move the time again
    TimeField->SetValue(Time);
    InRefresh = wasRefreshing;
}

void VrnDspPanelAnimationClass::SetSliderPosition(int Position)
{
    // A time outside TMin to TMax gives a position below 0 or beyond the last step; clamping puts
    // the slider at the nearer end.
    TimeSlider->SetValue(std::clamp(Position, 0, kSliderSteps));
}

// Writes the times into the state and leaves T alone unless start or end really changes. With
// Refresh false the controls stay as they are.
void VrnDspPanelAnimationClass::SetTimes(double Start, double End, double Step, bool Refresh)
{
    VrnDspAnimStateStruct *state = Frame.Animation().AnimationState();
    if (state == nullptr)
        return;
    if (Start != state->TMin || End != state->TMax) {
        state->TMin = Start;
        state->TMax = End;
        // The current time is pulled into the new range: T 8 with a range of 0 to 5 becomes 5.
        // With Start above End this gives End, a case in which std::clamp would be undefined.
        state->T = std::min(std::max(state->T, Start), End);
    }
    if (Step != state->Dt)
        state->Dt = Step;
    if (Refresh)
        UpdateFromAnimation();
}

void VrnDspPanelAnimationClass::RequestStep()
{
    Frame.Animation().RequestPlaybackStep();
}

// Close and Pause go straight to the animation object, before the state is looked up. The other
// buttons set direction, speed and Stopped in the state and then ask for a step.
void VrnDspPanelAnimationClass::OnButton(int Id)
{
    if (Id == kVrnDspAnimCloseId) {
        Frame.Animation().StopAnimation();
        return;
    }
    if (Id == kVrnDspAnimPauseId) {
        Frame.Animation().PauseAnimation();
        return;
    }
    VrnDspAnimStateStruct *state = Frame.Animation().AnimationState();
    if (state == nullptr)
        return;
    // Playback uses the key frames being edited.
    Frame.SyncTransformKeyFrames();
    switch (Id) {
    case kVrnDspAnimJumpStartId:
        // A jump moves T and sets Stopped; the step requested at the end comes after the time has
        // been changed.
        state->T = state->TMin;
        state->Backward = state->Fast = 0;
        state->Stopped = 1;
        break;
    case kVrnDspAnimJumpEndId:
        state->T = state->TMax;
        state->Backward = 1;
        state->Fast = 0;
        state->Stopped = 1;
        break;
    default:
        // Rewind sets Backward 1 and Fast 1, play back 1 and 0, play 0 and 0, fast forward 0 and
        // 1.
        state->Backward = Id == kVrnDspAnimRewindId || Id == kVrnDspAnimPlayBackId ? 1 : 0;
        state->Fast = Id == kVrnDspAnimRewindId || Id == kVrnDspAnimForwardId ? 1 : 0;
        state->Stopped = 0;
        // A finished play starts again with the chosen number of plays; a
        // paused one goes on with the plays it has left.
        if (state->RepeatCount <= 0)
            state->RepeatCount = Repeats->GetValue();
        break;
    }
    RequestStep();
}

void VrnDspPanelAnimationClass::OnSlider()
{
    if (!Constructed || InRefresh)
        return;
    // The cast is needed, as integer division would give 0 for every position short of the last.
    // The last position gives exactly 1, because this divides by the full kSliderSteps and not by
    // kSliderShown as the refresh multiplies.
    Frame.Animation().SetAnimationTimeFraction(
        static_cast<double>(TimeSlider->GetValue()) / kSliderSteps, true);
}

void VrnDspPanelAnimationClass::OnTimeTyped(int Id, double Value)
{
    VrnDspAnimStateStruct *state = Frame.Animation().AnimationState();
    if (!Constructed || InRefresh || state == nullptr)
        return;
    switch (Id) {
    case kVrnDspAnimTimeId: {
        // Turns the typed time into a fraction: 7.5 in a range from 5 to 15 gives 2.5 / 10 = 0.25.
        // An empty range gives 0 instead of a division by zero.
        const double span = state->TMax - state->TMin;
        Frame.Animation().SetAnimationTimeFraction(span != 0.0 ? (Value - state->TMin) / span : 0.0,
                                                   false);
        break;
    }
    case kVrnDspAnimStartId:
        // An unchanged value causes no refresh. A changed start also moves the lower limit of the
        // end field, so SetTimes is told to refresh the controls.
        if (Value != state->TMin)
            SetTimes(Value, state->TMax, state->Dt, true);
        break;
    case kVrnDspAnimEndId:
        if (Value != state->TMax)
            SetTimes(state->TMin, Value, state->Dt, true);
        break;
    case kVrnDspAnimStepId:
        if (Value != state->Dt)
            SetTimes(state->TMin, state->TMax, Value, true);
        break;
    default:
        break;
    }
}

void VrnDspPanelAnimationClass::ChooseSaveTarget(int Choice)
{
    // This call has to leave a state behind, as the state is dereferenced further down without a
    // check.
    Frame.Animation().InitAnimationState(false, nullptr);
    if (Choice == kVrnDspAnimSaveNothing) {
        Frame.Animation().ClearAnimSaveTargets();
        FileName->SetValue("");
        return;
    }
    const char *title = Choice == kVrnDspAnimSaveImages  ? "Choose an image file name"
                        : Choice == kVrnDspAnimSaveMovie ? "Choose a movie file name"
                                                         : "Choose a geometry file name";
    const char *wildcard =
        Choice == kVrnDspAnimSaveImages
            ? "PNG files (*.png)|*.png|BMP file (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg|PCX file "
              "(*.pcx)|*.pcx|PNM file (*.pnm)|*.pnm|TIFF file (*.tiff)|*.tiff|XPM file "
              "(*.xpm)|*.xpm|ICON file (*.ico)|*.ico|Cursor file (*.cur)|*.cur|All files (*.*)|*.*"
        : Choice == kVrnDspAnimSaveMovie ? "AVI files (*.avi)|*.avi|All files (*.*)|*.*"
                                         : "VORN files (*.vtd)|*.vtd|All files (*.*)|*.*";
    // A file to be written: a save dialog, so a new name can be typed.
    VrnDspWxDlgFileClass dialog(this, title, wildcard, wxFD_SAVE | wxFD_CHANGE_DIR, "", "");
    // Cancelling, like an empty path below, returns before ClearAnimSaveTargets, so an earlier
    // target and its shown name stay in place.
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::string path = dialog.GetPath().utf8_string();
    if (path.empty())
        return;
    // Cleared before the new target is set, so that images, movie and geometry do not remain
    // chosen together.
    Frame.Animation().ClearAnimSaveTargets();
    VrnDspAnimStateStruct &state = *Frame.Animation().AnimationState();
    state.FrameCounter = 1;
    switch (Choice) {
    case kVrnDspAnimSaveImages:
        // The stored name is shown with its extension added: "shot" appears as "shot.png".
        state.ImagePrefix = VrnDspAnimImagePath(path);
        FileName->SetValue(wxString::FromUTF8(state.ImagePrefix));
        break;
    case kVrnDspAnimSaveMovie:
        // The movie is started at once, unlike the two prefixes, which are just stored; its name
        // appears only if the start succeeds.
        if (Frame.Animation().StartAnimMovie(path))
            FileName->SetValue(wxString::FromUTF8(path));
        break;
    default:
        state.GeometryPrefix = path;
        FileName->SetValue(wxString::FromUTF8(path));
        break;
    }
    FileIndex->SetValue(state.FrameCounter);
}
