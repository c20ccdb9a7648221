#include "VrnDspPanelAnimation.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "VrnDspAnimControl.h"
#include "VrnDspFrame.h"
#include "VrnDspSpin.h"

VrnDspPanelAnimationClass::VrnDspPanelAnimationClass(wxWindow *Parent, VrnDspFrameClass &Owner)
    : wxPanel(Parent, wxID_ANY), Frame(Owner)
{
    auto *column = new wxBoxSizer(wxVERTICAL);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    PlayButton = new wxButton(this, wxID_ANY, "Play");
    PauseButton = new wxButton(this, wxID_ANY, "Pause");
    StopButton = new wxButton(this, wxID_ANY, "Stop");
    StepButton = new wxButton(this, wxID_ANY, "Step");
    for (wxButton *button : {PlayButton, PauseButton, StopButton, StepButton})
        buttons->Add(button, 0, wxALL, 2);
    column->Add(buttons, 0, wxEXPAND);

    auto *timeRow = new wxBoxSizer(wxHORIZONTAL);
    timeRow->Add(new wxStaticText(this, wxID_ANY, "Time"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    TimeField = new VrnDspWxRealSpinCtrlClass(0.0, 0.0, -1e30, 1e30, 0.01, 0.01, this, wxID_ANY, 0,
                                              wxSize(100, -1), 0, true);
    timeRow->Add(TimeField, 1, wxALL, 2);
    column->Add(timeRow, 0, wxEXPAND);
    TimeSlider = new wxSlider(this, wxID_ANY, 0, 0, kSliderSteps);
    column->Add(TimeSlider, 0, wxEXPAND | wxALL, 2);
    StayOpen = new wxCheckBox(this, wxID_ANY, "Keep panel open");
    column->Add(StayOpen, 0, wxALL, 2);
    SetSizer(column);

    // The transport buttons play at the normal speed.
    PlayButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnPlay(); });
    PauseButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
        if (Frame.AnimState != nullptr)
            Frame.AnimState->Fast = 0;
        Frame.PauseAnimation();
    });
    StopButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { Frame.StopAnimation(); });
    StepButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnStep(); });
    TimeSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent &) { OnSlider(); });
    TimeField->ChangeCallback = [this](double Value, VrnDspWxRealSpinCtrlClass *) {
        OnTimeTyped(Value);
    };
    Constructed = true;
}

bool VrnDspPanelAnimationClass::StaysOpen() const
{
    return StayOpen->GetValue();
}

void VrnDspPanelAnimationClass::UpdateFromAnimation()
{
    const VrnDspAnimStateStruct *state = Frame.AnimState.get();
    if (state == nullptr)
        return;
    InRefresh = true;
    TimeField->SetRange(std::min(state->TMin, state->TMax), std::max(state->TMin, state->TMax));
    Frame.ShowAnimationTime(state->T, false);
    InRefresh = false;
}

void VrnDspPanelAnimationClass::SetTimeField(double Time)
{
    const bool wasRefreshing = InRefresh;
    InRefresh = true; // the field's callback must not move the time again
    TimeField->SetValue(Time);
    InRefresh = wasRefreshing;
}

void VrnDspPanelAnimationClass::SetSliderPosition(int Position)
{
    TimeSlider->SetValue(std::clamp(Position, 0, kSliderSteps));
}

void VrnDspPanelAnimationClass::OnPlay()
{
    if (Frame.AnimState == nullptr)
        Frame.InitAnimationState(true, this);
    Frame.AnimState->Fast = 0;
    Frame.AnimState->SingleStep = 0;
    Frame.ResumeAnimation();
}

void VrnDspPanelAnimationClass::OnStep()
{
    if (Frame.AnimState == nullptr)
        Frame.InitAnimationState(true, this);
    Frame.AnimState->Fast = 0;
    Frame.AnimState->SingleStep = 1;
    Frame.AnimState->RealTime = 0;
    Frame.ResumeAnimation();
}

void VrnDspPanelAnimationClass::OnSlider()
{
    if (!Constructed || InRefresh)
        return;
    Frame.SetAnimationTimeFraction(static_cast<double>(TimeSlider->GetValue()) / kSliderSteps, true);
}

void VrnDspPanelAnimationClass::OnTimeTyped(double Time)
{
    const VrnDspAnimStateStruct *state = Frame.AnimState.get();
    if (!Constructed || InRefresh || state == nullptr)
        return;
    const double span = state->TMax - state->TMin;
    Frame.SetAnimationTimeFraction(span != 0.0 ? (Time - state->TMin) / span : 0.0, false);
}
