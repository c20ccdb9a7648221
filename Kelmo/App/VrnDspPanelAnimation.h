// The "Animation Control" panel of the frame's panel notebook: the current
// time as a number and a slider, seven transport buttons (jump to start,
// fast rewind, play backward, pause, play, fast forward, jump to end), the
// start, end and step of the range, two ways and repeat, the step mode, and
// what each step saves (numbered images, an AVI movie or the geometry) with
// the file name and the first file index. Every change acts on the frame's
// animation record at once; the frame's player shows each new time here.
#ifndef VRN_DSP_PANEL_ANIMATION_H
#define VRN_DSP_PANEL_ANIMATION_H

#include <string>

#include "VrnDspPanel.h"

class VrnDspFrameClass;
class VrnDspWxRealSpinCtrlClass;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxRadioBox;
class wxSlider;
class wxSpinCtrl;
class wxTextCtrl;

// Control ids.
enum VrnDspPanelAnimationId : int {
    kVrnDspAnimPanelId = 9500,
    kVrnDspAnimTimeId = 9501,
    kVrnDspAnimSliderId = 9502,
    kVrnDspAnimJumpStartId = 9503,
    kVrnDspAnimRewindId = 9504,
    kVrnDspAnimPlayId = 9505,
    kVrnDspAnimPauseId = 9506,
    kVrnDspAnimPlayBackId = 9507,
    kVrnDspAnimForwardId = 9508,
    kVrnDspAnimJumpEndId = 9509,
    kVrnDspAnimStartId = 9510,
    kVrnDspAnimEndId = 9511,
    kVrnDspAnimStepId = 9512,
    kVrnDspAnimTwoWaysId = 9513,
    kVrnDspAnimRepeatId = 9514,
    kVrnDspAnimStepModeId = 9515,
    kVrnDspAnimSaveId = 9516,
    kVrnDspAnimFileNameId = 9517,
    kVrnDspAnimFileIndexId = 9518,
    kVrnDspAnimCloseId = 9519
};

// The choices of "Save Animation".
enum VrnDspAnimSaveChoice : int {
    kVrnDspAnimSaveNothing = 0,
    kVrnDspAnimSaveImages = 1,
    kVrnDspAnimSaveMovie = 2,
    kVrnDspAnimSaveGeometry = 3
};

// An image path without an extension gets ".png".
std::string VrnDspAnimImagePath(const std::string &Path);

class VrnDspPanelAnimationClass : public VrnDspPanelClass
{
  public:
    static constexpr int kSliderSteps = 1000;

    VrnDspPanelAnimationClass(wxWindow *Parent, VrnDspFrameClass &Frame);

    // Shows the record's time, range, step and file index (nothing without a
    // record).
    void UpdateFromAnimation();
    // Time field and slider, as the frame's time changes set them.
    void SetTimeField(double Time);
    void SetSliderPosition(int Position);
    // Start, end and step of the record; the time stays inside the range.
    void SetTimes(double Start, double End, double Step, bool Refresh);
    // The transport buttons (by id) and the save targets (by choice).
    void OnButton(int Id);
    void ChooseSaveTarget(int Choice);

    bool StaysOpen() const;
    void AcceptAndClose(wxEvent &Event) override;

    wxBitmapButton *JumpStartButton = nullptr;
    wxBitmapButton *RewindButton = nullptr;
    wxBitmapButton *PlayBackButton = nullptr;
    wxBitmapButton *PauseButton = nullptr;
    wxBitmapButton *PlayButton = nullptr;
    wxBitmapButton *ForwardButton = nullptr;
    wxBitmapButton *JumpEndButton = nullptr;
    wxButton *StopButton = nullptr; // "Close"
    VrnDspWxRealSpinCtrlClass *TimeField = nullptr;
    wxSlider *TimeSlider = nullptr;
    VrnDspWxRealSpinCtrlClass *StartField = nullptr;
    VrnDspWxRealSpinCtrlClass *EndField = nullptr;
    VrnDspWxRealSpinCtrlClass *StepField = nullptr;
    wxCheckBox *TwoWays = nullptr;
    wxCheckBox *Repeat = nullptr;
    wxSpinCtrl *Repeats = nullptr; // plays before playback stops (without "Repeat")
    wxRadioBox *StepMode = nullptr;
    wxRadioBox *SaveTarget = nullptr;
    wxTextCtrl *FileName = nullptr;
    wxSpinCtrl *FileIndex = nullptr;
    wxCheckBox *StayOpen = nullptr;

  private:
    void OnSlider();
    void OnTimeTyped(int Id, double Value);
    void RequestStep();

    VrnDspFrameClass &Frame;
    bool Constructed = false;
    bool InRefresh = false;
};

#endif
