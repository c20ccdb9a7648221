// The view's mouse decision: when the scene is picked, and what an event does
// when no pushed handler consumed it.
#include <gtest/gtest.h>

#include "OglWindow.h"
#include "ViewMouseRules.h"
#include "VrnDspKeyText.h"

namespace
{

// Builds an input in which just the code and the held buttons are set. The flags describe the
// buttons after the event, so a press of the left button passes Left as true and its release
// leaves it false.
ViewMouseInput Event(int Code, bool Left = false, bool Right = false, bool Middle = false)
{
    ViewMouseInput in;
    in.Code = Code;
    in.LeftHeld = Left, in.RightHeld = Right, in.MiddleHeld = Middle;
    return in;
}

TEST(ViewMouseRules, PicksOnPressesOnPlainClicksAndWhileHandlersListen)
{
    EXPECT_TRUE(ViewMouseNeedsPick(Event(kVrnDspLeftDown, true)));
    EXPECT_TRUE(ViewMouseNeedsPick(Event(kVrnDspRightDown, false, true)));
    // A drag motion with nobody listening draws no pick.
    EXPECT_FALSE(ViewMouseNeedsPick(Event(kVrnDspOtherMouse, true)));
    // The same drag motion as before with one field changed, so the pick is due to the listening
    // handlers alone.
    ViewMouseInput listened = Event(kVrnDspOtherMouse, true);
    listened.HandlersPresent = true;
    EXPECT_TRUE(ViewMouseNeedsPick(listened));

    // A release is picked when the pointer stayed in place and no modifier is held. The two
    // variants below each break one of these conditions, and either is enough to drop the pick.
    ViewMouseInput click = Event(kVrnDspLeftUp);
    click.Stationary = true;
    EXPECT_TRUE(ViewMouseNeedsPick(click));
    ViewMouseInput moved = click;
    moved.Stationary = false;
    EXPECT_FALSE(ViewMouseNeedsPick(moved));
    ViewMouseInput controlClick = click;
    controlClick.Modifiers = kVrnDspModControl;
    EXPECT_FALSE(ViewMouseNeedsPick(controlClick));
}

// Handlers get the release's place as a move first only when the pointer
// left the drag's last move and someone listens.
TEST(ViewMouseRules, HandlersCatchUpWithAReleaseAwayFromTheLastMove)
{
    struct Case {
        const char *Name;
        int Code;
        bool Moved, Handlers, CatchUp;
    } const cases[] = {
        {"release away, handlers", kVrnDspLeftUp, true, true, true},
        {"right release away, handlers", kVrnDspRightUp, true, true, true},
        {"release in place", kVrnDspLeftUp, false, true, false},
        {"release away, nobody listening", kVrnDspLeftUp, true, false, false},
        {"a move", kVrnDspOtherMouse, true, true, false},
        {"a press", kVrnDspLeftDown, true, true, false},
    };
    // The rows vary three conditions: the code is a release, the pointer moved while held, and
    // handlers are present. Missing one of them gives false.
    for (const Case &c : cases) {
        ViewMouseInput in = Event(c.Code);
        in.MovedWhileHeld = c.Moved;
        in.HandlersPresent = c.Handlers;
        EXPECT_EQ(ViewMouseHandlersCatchUp(in), c.CatchUp) << c.Name;
    }
}

TEST(ViewMouseRules, AConsumedEventDoesNothingMore)
{
    ViewMouseInput press = Event(kVrnDspLeftDown, true);
    press.TransformSetNotEmpty = true;
    // The second argument says whether a handler consumed the event. The same press is tried again
    // below unconsumed, which reaches the controller, and then with an empty transform set, which
    // does not.
    EXPECT_FALSE(ViewMousePressesController(press, true));
    const ViewMouseSteps steps = ViewMouseStepsAfterPick(press, true);
    EXPECT_FALSE(steps.Capture);
    EXPECT_FALSE(steps.SelectPicked);
    EXPECT_EQ(steps.Binding, ViewMouseBinding::None);
    EXPECT_TRUE(ViewMousePressesController(press, false));
    press.TransformSetNotEmpty = false;
    EXPECT_FALSE(ViewMousePressesController(press, false));
}

// The table fixes which step wins when several could apply: a controller drag before a button
// binding, and a double click before the left drag that its held button would suggest.
TEST(ViewMouseRules, StepsOfUnconsumedEvents)
{
    struct Case {
        const char *Name;
        ViewMouseInput In;
        bool Capture, Drag, Select, Release;
        ViewMouseBinding Binding;
    };
    ViewMouseInput click = Event(kVrnDspLeftUp);
    click.Stationary = true;
    ViewMouseInput dragged = Event(kVrnDspOtherMouse, true);
    dragged.TransformDragging = true;
    // Stationary is set as well, so this release would pass for a click. It must still apply the
    // drag and select nothing, or ending a controller drag in place would change the selection.
    ViewMouseInput dragEnd = Event(kVrnDspLeftUp);
    dragEnd.TransformDragging = true;
    dragEnd.Stationary = true;
    ViewMouseInput doubled = Event(kVrnDspOtherMouse, true);
    doubled.DoubleClick = true;
    // A shifted click still releases the mouse but selects nothing.
    ViewMouseInput shiftClick = click;
    shiftClick.Modifiers = kVrnDspModShift;
    // Left and right held together act as the middle button. In the last row the left button goes
    // up while the right is held: Release stays false and the right drag goes on, so the mouse is
    // let go when no button is left down.
    const Case cases[] = {
        {"press", Event(kVrnDspLeftDown, true), true, false, false, false, ViewMouseBinding::None},
        {"left drag", Event(kVrnDspOtherMouse, true), false, false, false, false,
         ViewMouseBinding::LeftDrag},
        {"right drag", Event(kVrnDspOtherMouse, false, true), false, false, false, false,
         ViewMouseBinding::RightDrag},
        {"middle drag", Event(kVrnDspOtherMouse, false, false, true), false, false, false, false,
         ViewMouseBinding::MiddleDrag},
        {"both buttons", Event(kVrnDspOtherMouse, true, true), false, false, false, false,
         ViewMouseBinding::MiddleDrag},
        {"plain click", click, false, false, true, true, ViewMouseBinding::None},
        {"shifted click", shiftClick, false, false, false, true, ViewMouseBinding::None},
        {"controller drag", dragged, false, true, false, false, ViewMouseBinding::None},
        {"controller drag's end", dragEnd, false, true, false, true, ViewMouseBinding::None},
        {"double click", doubled, false, false, false, false, ViewMouseBinding::DoubleClick},
        {"left up, right still held", Event(kVrnDspLeftUp, false, true), false, false, false, false,
         ViewMouseBinding::RightDrag},
    };
    for (const Case &c : cases) {
        const ViewMouseSteps steps = ViewMouseStepsAfterPick(c.In, false);
        EXPECT_EQ(steps.Capture, c.Capture) << c.Name;
        EXPECT_EQ(steps.ApplyTransformDrag, c.Drag) << c.Name;
        EXPECT_EQ(steps.SelectPicked, c.Select) << c.Name;
        EXPECT_EQ(steps.Release, c.Release) << c.Name;
        EXPECT_EQ(steps.Binding, c.Binding) << c.Name;
    }
}

// The catch-up binding covers the way between the last move and the release, which would otherwise
// be missing from the drag.
TEST(ViewMouseRules, AReleaseAwayFromTheLastMoveEndsItsDragWithTheRestOfTheMotion)
{
    struct Case {
        const char *Name;
        ViewMouseInput In;
        ViewMouseBinding CatchUp;
    };
    // Takes its input by value, so the flag is set on a copy and the caller's input stays as it
    // was.
    auto moved = [](ViewMouseInput In) {
        In.MovedWhileHeld = true;
        return In;
    };
    // While the controller is dragged no navigation may catch up, or the camera would move
    // together with the object.
    ViewMouseInput controller = moved(Event(kVrnDspLeftUp));
    controller.TransformDragging = true;
    // At a release the held flags no longer include the button that went up, so the drag is worked
    // out from the code and the flags together. A left release with the right still held means
    // both were down, which is a middle drag; with nothing else held it is a left drag.
    const Case cases[] = {
        {"left", moved(Event(kVrnDspLeftUp)), ViewMouseBinding::LeftDrag},
        {"right", moved(Event(kVrnDspRightUp)), ViewMouseBinding::RightDrag},
        {"middle", moved(Event(kVrnDspMiddleUp)), ViewMouseBinding::MiddleDrag},
        {"left of both", moved(Event(kVrnDspLeftUp, false, true)), ViewMouseBinding::MiddleDrag},
        {"right of both", moved(Event(kVrnDspRightUp, true)), ViewMouseBinding::MiddleDrag},
        {"where the last move left it", Event(kVrnDspLeftUp), ViewMouseBinding::None},
        {"a move, not a release", moved(Event(kVrnDspOtherMouse, true)), ViewMouseBinding::None},
        {"a controller drag's end", controller, ViewMouseBinding::None},
    };
    // Consumed is false for the whole table, so a row expecting None gets it from its own input
    // and not from a handler.
    for (const Case &c : cases)
        EXPECT_EQ(ViewMouseStepsAfterPick(c.In, false).CatchUp, c.CatchUp) << c.Name;
    // A handler that consumed the release leaves the view alone.
    EXPECT_EQ(ViewMouseStepsAfterPick(moved(Event(kVrnDspLeftUp)), true).CatchUp,
              ViewMouseBinding::None);
}

} // namespace
