// The animation panel of the frame's panel notebook: play, pause, stop and
// single step, the current time as a number and as a slider over the range,
// and whether the panel stays open when playback is stopped. It drives the
// frame's animation record; the frame's player shows each new time in it.
#ifndef VRN_DSP_PANEL_ANIMATION_H
#define VRN_DSP_PANEL_ANIMATION_H

#include <wx/panel.h>

class VrnDspFrameClass;
class VrnDspWxRealSpinCtrlClass;
class wxButton;
class wxCheckBox;
class wxSlider;

class VrnDspPanelAnimationClass : public wxPanel
{
  public:
    static constexpr int kSliderSteps = 1000;

    VrnDspPanelAnimationClass(wxWindow *Parent, VrnDspFrameClass &Frame);

    // Shows the record's time and range (nothing without a record).
    void UpdateFromAnimation();
    // Time field and slider, as the frame's time changes set them.
    void SetTimeField(double Time);
    void SetSliderPosition(int Position);

    bool StaysOpen() const;

    wxButton *PlayButton = nullptr;
    wxButton *PauseButton = nullptr;
    wxButton *StopButton = nullptr;
    wxButton *StepButton = nullptr;
    VrnDspWxRealSpinCtrlClass *TimeField = nullptr;
    wxSlider *TimeSlider = nullptr;
    wxCheckBox *StayOpen = nullptr;

  private:
    void OnPlay();
    void OnStep();
    void OnSlider();
    void OnTimeTyped(double Time);

    VrnDspFrameClass &Frame;
    bool Constructed = false;
    bool InRefresh = false;
};

#endif
