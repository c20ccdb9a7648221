// What one mouse event in a view does, as a plain decision: whether the
// scene is picked (once) and handed to the pushed handlers, and what follows
// when no handler consumed it. The view window carries the steps out.
#ifndef KELMO_RENDER_VIEW_MOUSE_RULES_H
#define KELMO_RENDER_VIEW_MOUSE_RULES_H

struct ViewMouseInput {
    int Code = 0; // VrnDspMouseButtonCode of the event
    bool LeftHeld = false, MiddleHeld = false, RightHeld = false;
    bool DoubleClick = false;
    bool Stationary = false; // at the position of the event before
    int Modifiers = 0;       // kVrnDspMod* mask
    bool HandlersPresent = false;
    bool TransformSetNotEmpty = false;
    // A controller drag is under way: read after the press reached the
    // controller, which may start one.
    bool TransformDragging = false;
    // A button was held before this event and the pointer is away from
    // where the event before left it.
    bool MovedWhileHeld = false;
};

// Which mouse binding an event looks up when nothing consumed it.
enum class ViewMouseBinding { None, DoubleClick, LeftDrag, RightDrag, MiddleDrag };

struct ViewMouseSteps {
    bool Capture = false;
    bool ApplyTransformDrag = false;
    bool SelectPicked = false; // a plain left click selects what it picked
    ViewMouseBinding Binding = ViewMouseBinding::None;
    bool Release = false; // the last button is up: end capture and any drag
    // A release away from the last move: the drag of the released button
    // takes that rest of its motion as its last step. Moves that come faster
    // than the view draws reach it grouped or not at all, while the release
    // always comes with its place, so the drag still turns by its whole motion.
    ViewMouseBinding CatchUp = ViewMouseBinding::None;
};

// True when the event needs the scene picked: presses (the pick is kept for
// the controller and later drags), every event while handlers listen, and a
// plain click that selects.
bool ViewMouseNeedsPick(const ViewMouseInput &In);

// A release away from the drag's last move, with handlers listening: the
// handlers get a move to the release's place first. Moves that come faster
// than the view draws reach them grouped, and the last may not come at all,
// while the release always carries its place; a handler that drags
// something (a point, a circle) then leaves it under the pointer.
bool ViewMouseHandlersCatchUp(const ViewMouseInput &In);

// A press no handler consumed goes to the transform controller, before the
// steps below are decided.
bool ViewMousePressesController(const ViewMouseInput &In, bool Handled);

// The steps after the one pick; Handled: a pushed handler consumed it.
ViewMouseSteps ViewMouseStepsAfterPick(const ViewMouseInput &In, bool Handled);

#endif
