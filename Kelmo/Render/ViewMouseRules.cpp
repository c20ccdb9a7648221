// The view's mouse decision; see the header.
#include "ViewMouseRules.h"

#include "OglWindow.h"

namespace
{

bool IsDown(int Code)
{
    return Code == kVrnDspLeftDown || Code == kVrnDspMiddleDown || Code == kVrnDspRightDown;
}

bool IsUp(int Code)
{
    return Code == kVrnDspLeftUp || Code == kVrnDspMiddleUp || Code == kVrnDspRightUp;
}

bool SelectingClick(const ViewMouseInput &In)
{
    // Left and right held together are left out because that pair acts as the middle button.
    return In.Code == kVrnDspLeftUp && In.Stationary && In.Modifiers == 0 && !In.DoubleClick &&
           !In.TransformDragging && !In.MiddleHeld && !(In.LeftHeld && In.RightHeld);
}

} // namespace

bool ViewMouseNeedsPick(const ViewMouseInput &In)
{
    // A press needs the pick in any case; other events need it only for handlers or for a click
    // that selects.
    return IsDown(In.Code) || In.HandlersPresent || SelectingClick(In);
}

bool ViewMouseHandlersCatchUp(const ViewMouseInput &In)
{
    return IsUp(In.Code) && In.MovedWhileHeld && In.HandlersPresent;
}

bool ViewMousePressesController(const ViewMouseInput &In, bool Handled)
{
    return !Handled && !In.DoubleClick && IsDown(In.Code) && In.TransformSetNotEmpty;
}

ViewMouseSteps ViewMouseStepsAfterPick(const ViewMouseInput &In, bool Handled)
{
    // Fresh steps are the answer to a handled event: nothing further is done, not even capture or
    // release.
    ViewMouseSteps steps;
    if (Handled)
        return steps;
    if (In.DoubleClick) {
        steps.Binding = ViewMouseBinding::DoubleClick;
        return steps;
    }
    steps.Capture = IsDown(In.Code);
    // The order sets the priority: a running transform drag beats the buttons, and the middle
    // button or the left-right pair beats a click or a single-button drag.
    if (In.TransformDragging) {
        steps.ApplyTransformDrag = true;
    } else if (In.MiddleHeld || (In.LeftHeld && In.RightHeld)) {
        steps.Binding = ViewMouseBinding::MiddleDrag;
    } else if (SelectingClick(In)) {
        steps.SelectPicked = true;
    } else if (In.LeftHeld && In.Code != kVrnDspLeftDown) {
        // The press itself does not drag; the binding starts with a later event while the button
        // is held.
        steps.Binding = ViewMouseBinding::LeftDrag;
    } else if (In.RightHeld && In.Code != kVrnDspRightDown) {
        steps.Binding = ViewMouseBinding::RightDrag;
    }
    // Releases only once no button is held, so letting go of one of two keeps the drag alive.
    steps.Release = IsUp(In.Code) && !In.LeftHeld && !In.MiddleHeld && !In.RightHeld;
    // Chosen apart from Binding, for the drag that just ended. Releasing left while right stays
    // held after a move gives a MiddleDrag catch-up, though Binding may already be RightDrag.
    if (IsUp(In.Code) && In.MovedWhileHeld && !In.TransformDragging) {
        // Left and right together drag as the middle button does.
        if (In.Code == kVrnDspMiddleUp || (In.Code == kVrnDspLeftUp && In.RightHeld) ||
            (In.Code == kVrnDspRightUp && In.LeftHeld) || In.MiddleHeld)
            steps.CatchUp = ViewMouseBinding::MiddleDrag;
        else
            steps.CatchUp =
                In.Code == kVrnDspLeftUp ? ViewMouseBinding::LeftDrag : ViewMouseBinding::RightDrag;
    }
    return steps;
}
