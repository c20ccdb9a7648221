// The view's event handlers: the mouse state machine (navigation, picking,
// selection, gestures, transform-controller drags and the mouse bindings),
// the wheel, the keys, painting and idle highlighting.
#include "OglWindow.h"

#include <wx/dcclient.h>

#include "VrnDB.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspGenericEvent.h"
#include "VrnDspKeyCodes.h"
#include "VrnDspTransformControl.h"
#include "VrnDspViewFrame.h"
#include "ViewMouseRules.h"

// Menu id 0 is also the id of the Window Options item that ExecuteViewAction puts in its popup
// menu.
wxBEGIN_EVENT_TABLE(gr::OglWindow, wxGLCanvas)
    EVT_KEY_DOWN(gr::OglWindow::OnKeyDown)
    EVT_CHAR(gr::OglWindow::OnChar)
    EVT_KEY_UP(gr::OglWindow::OnKeyUp)
    EVT_SIZE(gr::OglWindow::OnSize)
    EVT_PAINT(gr::OglWindow::OnPaint)
    EVT_MOUSEWHEEL(gr::OglWindow::OnMouseWheel)
    EVT_MOUSE_EVENTS(gr::OglWindow::OnMouse)
    EVT_MENU(0, gr::OglWindow::OnOpenPropsPanel)
    EVT_IDLE(gr::OglWindow::OnIdle)
wxEND_EVENT_TABLE()

namespace gr
{

namespace
{

// Whether Tab is held, shared by all views. Mouse and key events carry Shift, Ctrl and Alt but not
// Tab, so it is tracked here from key-down to key-up.
bool TabFlag = false;

// Depends on the same contiguous id range as ExecuteViewAction; the two tests must stay alike.
bool IsNavigation(int ActionId)
{
    return ActionId >= kVrnDspActionSceneTranslation && ActionId <= kVrnDspActionSceneScaling;
}

// Motion, crossings and double clicks have no code of their own and come out as kVrnDspOtherMouse.
// A double click therefore does not count as a press in IsDown.
int ButtonCodeOf(const wxMouseEvent &Event)
{
    if (Event.LeftDown())
        return kVrnDspLeftDown;
    if (Event.LeftUp())
        return kVrnDspLeftUp;
    if (Event.MiddleDown())
        return kVrnDspMiddleDown;
    if (Event.MiddleUp())
        return kVrnDspMiddleUp;
    if (Event.RightDown())
        return kVrnDspRightDown;
    if (Event.RightUp())
        return kVrnDspRightUp;
    return kVrnDspOtherMouse;
}

bool IsDown(int Code)
{
    return Code == kVrnDspLeftDown || Code == kVrnDspMiddleDown || Code == kVrnDspRightDown;
}

bool IsUp(int Code)
{
    return Code == kVrnDspLeftUp || Code == kVrnDspMiddleUp || Code == kVrnDspRightUp;
}

// Without a configuration each key reads as unbound, so callers need no null check.
int LookUpKey(bool Shift, bool Control, bool Alt, bool Tab, int Key)
{
    const VrnDspConfigClass *config = VrnDspGetConfig();
    return config != nullptr ? config->GetKeyAction(kVrnDspWindowOpenGL, Shift, Control, Alt, Tab, Key)
                             : kVrnDspUnboundAction;
}

// Points into the database's own settings, so changes there are seen at once. Null when there is
// no database.
const VrnDspConfigPanelPropsStruct *ConfigPanel()
{
    const VrnDBClass *db = VrnDspGetDB();
    return db != nullptr ? &db->ConfigPanelSettings : nullptr;
}

} // namespace

bool OglWindow::TabHeld()
{
    return TabFlag;
}

int OglWindow::ModifierMask(const wxMouseEvent &Event) const
{
    return (Event.AltDown() ? kVrnDspModAlt : 0) | (Event.ControlDown() ? kVrnDspModControl : 0) |
           (Event.ShiftDown() ? kVrnDspModShift : 0) | (TabFlag ? kVrnDspModTab : 0);
}

// Works through one mouse event in a fixed order: crossings, mouse position, gesture, drag state,
// pick, transform controller, and last the bound action. Crossings and gesture steps return early.
// The decisions about picking, capture and bindings come from the functions of ViewMouseRules.h,
// and this method carries them out.
void OglWindow::OnMouse(wxMouseEvent &Event)
{
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    VrnDBClass *db = VrnDspGetDB();
    const VrnDspConfigPanelPropsStruct *config = ConfigPanel();
    const bool autoHighlight = config != nullptr && config->AutoHighlight;
    const int code = ButtonCodeOf(Event);
    const bool shift = Event.ShiftDown(), control = Event.ControlDown(), alt = Event.AltDown();
    const int mask = ModifierMask(Event);
    if (frame != nullptr)
        frame->ShowInputState(shift, control, alt, TabFlag, code);

    if (Event.Leaving()) {
        if (autoHighlight) {
            HighlightObject(false, nullptr, 0);
            HighlightAllowed = false;
        }
        if (frame != nullptr) {
            // A gesture cannot continue once the pointer has left, so its points are dropped.
            frame->Gesture().Reset();
            frame->SetWindowCursor(kVrnDspCursorArrow, this);
        }
        return;
    }
    if (Event.Entering()) {
        if (frame != nullptr) {
            frame->ClearTreeSelection();
            frame->SetActiveOglWindow(GetId());
        }
        if (autoHighlight) {
            HighlightObject(false, nullptr, 0);
            HighlightAllowed = true;
        }
        // Tab may have been released while another window had the keyboard, in which case no
        // key-up came here. During a left drag the flag is kept, so the drag does not change its
        // binding halfway.
        if (!Event.LeftIsDown())
            TabFlag = false;
        return;
    }
    // Crossings are not moves, so they leave the drag's last place alone: the
    // grab a drag takes (the capture) sends a leave with the pointer wherever
    // the drag has got to, and taking that place would drop the motion to it.
    const wxPoint position = Event.GetPosition();
    // Compared before the places are shifted, so PrevX and PrevY are still those of the event
    // before last. After a press at (10,10) and one move to (12,10), a release at (12,10) is
    // compared with (10,10) and is not a click. Comparing after the shift would call it one.
    const bool stationary = position.x == PrevX && position.y == PrevY;
    PrevX = CurX, PrevY = CurY;
    CurX = position.x, CurY = position.y;
    if (IsDown(code) && frame != nullptr) {
        frame->SetActiveOglWindow(GetId());
        // Pressing left and right together starts a gesture. The return keeps this press from also
        // picking or starting a drag.
        if (Event.LeftIsDown() && Event.RightIsDown() && !frame->Gesture().IsActive()) {
            frame->Gesture().Begin(CurX, CurY);
            frame->SetWindowCursor(kVrnDspCursorGesture, this);
            return;
        }
    }
    if (frame != nullptr && frame->Gesture().IsActive()) {
        // Motion adds points until the left or right button goes up, which ends the gesture and
        // runs the action it stands for. Neither reaches the normal handling below.
        if (code == kVrnDspOtherMouse) {
            frame->Gesture().AddPoint(CurX, CurY);
            return;
        }
        if (code == kVrnDspLeftUp || code == kVrnDspRightUp) {
            ExecuteViewAction(frame->Gesture().End());
            frame->SetWindowCursor(kVrnDspCursorArrow, this);
            return;
        }
    }

    // Kept because ButtonHeld is already false on the release event, while the motion that arrives
    // with the release still belongs to the drag.
    const bool wasHeld = ButtonHeld;
    ButtonHeld = (IsDown(code) || ButtonHeld) && !IsUp(code);
    // The picked point lasts for one drag. Without it RotateAboutPick turns about the camera
    // target and Zoom passes no point.
    if (IsUp(code))
        LastPickRecord.SceneObject = nullptr;
    // Hover highlighting is off during a drag and allowed again at the first event that is not
    // one.
    if (Event.Dragging()) {
        Dragging = true;
        HighlightObject(false, nullptr, 0);
        HighlightAllowed = false;
    } else {
        Dragging = false;
        HighlightAllowed = true;
    }

    // Collects the facts of this event in a plain structure, so the rules can decide without the
    // window or the event.
    ViewMouseInput input;
    input.Code = code;
    input.LeftHeld = Event.LeftIsDown();
    input.MiddleHeld = Event.MiddleIsDown();
    input.RightHeld = Event.RightIsDown();
    input.DoubleClick = Event.LeftDClick() || Event.MiddleDClick() || Event.RightDClick();
    input.Stationary = stationary;
    input.Modifiers = mask;
    input.HandlersPresent = frame != nullptr && frame->Input().HasMouseHandlers();
    input.TransformSetNotEmpty = db != nullptr && !db->TransformSetRoot->Children.empty();
    input.TransformDragging = db != nullptr && db->TransformControl.Mode != 0;
    input.MovedWhileHeld = wasHeld && (CurX != PrevX || CurY != PrevY);

    // Offers the release point to the handlers as plain motion before the release itself. The
    // result goes into a flag of its own, so a handler that takes the motion does not stop the
    // release from being processed.
    if (ViewMouseHandlersCatchUp(input)) {
        bool moved = false;
        VrnDspPickRecordStruct atRelease = Pick(CurX, CurY, mask, false, false, false, kVrnDspOtherMouse, &moved);
        atRelease.Free();
    }
    // One pick per event, handed to the pushed handlers once.
    bool handled = false;
    VrnDspPickRecordStruct pick{};
    pick.Init();
    if (ViewMouseNeedsPick(input)) {
        VrnDspPickRecordStruct picked = Pick(CurX, CurY, mask, false, false, false, code, &handled);
        // The record passes to pick, which also covers the case without a pick, so one Free at the
        // end is enough.
        pick.MoveFrom(picked);
    }
    int action = kVrnDspUnboundAction;
    bool navigationRan = false;
    // ApplyTransformDrag sets this on success and does not clear it, so it starts afresh with each
    // event.
    TransformDragApplied = false;
    if (ViewMousePressesController(input, handled))
        TransformControllerPress(code, pick.SceneObject, mask);
    // Read again because the press above may have started or ended a transform, and the steps
    // depend on the new mode.
    input.TransformDragging = db != nullptr && db->TransformControl.Mode != 0;
    const ViewMouseSteps steps = ViewMouseStepsAfterPick(input, handled);
    // An event taken by a pushed handler skips everything in this block: capture, transform,
    // selection and bindings.
    if (!handled) {
        // The capture keeps motion coming when a drag leaves the view. It is taken once, because
        // each capture has to be matched by a release.
        if (steps.Capture && !HasCapture())
            CaptureMouse();
        if (steps.ApplyTransformDrag)
            ApplyTransformDrag(code);
        if (steps.SelectPicked && frame != nullptr)
            frame->Input().SelectPicked(pick, false);
        switch (steps.Binding) {
        case ViewMouseBinding::DoubleClick: {
            const int key = Event.LeftDClick()     ? kVrnDspKeyMouseLeftDouble
                            : Event.MiddleDClick() ? kVrnDspKeyMouseMiddleDouble
                                                   : kVrnDspKeyMouseRightDouble;
            action = LookUpKey(shift, control, alt, TabFlag, key);
            break;
        }
        case ViewMouseBinding::LeftDrag:
            action = LookUpKey(shift, control, alt, TabFlag, kVrnDspKeyMouseLeft);
            break;
        case ViewMouseBinding::RightDrag:
            action = LookUpKey(shift, control, alt, TabFlag, kVrnDspKeyMouseRight);
            break;
        case ViewMouseBinding::MiddleDrag:
            action = LookUpKey(shift, control, alt, TabFlag, kVrnDspKeyMouseMiddle);
            break;
        case ViewMouseBinding::None:
            break;
        }
        // Applies the last piece of motion that arrived together with the release, and just for
        // navigation, so that other bound actions do not run a second time.
        if (steps.CatchUp != ViewMouseBinding::None) {
            const int key = steps.CatchUp == ViewMouseBinding::LeftDrag    ? kVrnDspKeyMouseLeft
                            : steps.CatchUp == ViewMouseBinding::RightDrag ? kVrnDspKeyMouseRight
                                                                          : kVrnDspKeyMouseMiddle;
            const int drag = LookUpKey(shift, control, alt, TabFlag, key);
            // The drag ends here: the cursor goes back to the arrow below.
            if (IsNavigation(drag))
                ExecuteViewAction(drag);
        }
        if (steps.Release) {
            if (HasCapture())
                ReleaseMouse();
            // Ends the transform after the last drag step above has been applied; the other way
            // round, that step would find no mode.
            if (db != nullptr && db->TransformControl.Mode != 0)
                EndTransformDrag();
        }

        if (ButtonHeld) {
            // Hides the controller while a button is held, if so configured. The branch for no
            // held button shows it again.
            if (db != nullptr && config != nullptr && config->ControllerHideOnStart)
                db->TransformControl.ControllerVisible = false;
            if (action != kVrnDspUnboundAction) {
                ExecuteViewAction(action);
                navigationRan = IsNavigation(action);
            }
        } else {
            if (db != nullptr)
                db->TransformControl.ControllerVisible = true;
            // A release at the place of the press is a click and has its own bindings. An unbound
            // click leaves an action found earlier in place.
            if (stationary && IsUp(code)) {
                const int key = code == kVrnDspLeftUp     ? kVrnDspKeyMouseLeftClick
                                : code == kVrnDspMiddleUp ? kVrnDspKeyMouseMiddleClick
                                                          : kVrnDspKeyMouseRightClick;
                const int click = LookUpKey(shift, control, alt, TabFlag, key);
                if (click != kVrnDspUnboundAction)
                    action = click;
            }
            // Navigation needs a held button. A click bound to a rotation, for example, does
            // nothing here.
            if (action != kVrnDspUnboundAction && !IsNavigation(action))
                ExecuteViewAction(action);
        }
    }
    // Navigation and transform drags have set their own cursor, which this would overwrite.
    if (frame != nullptr && !navigationRan && !TransformDragApplied)
        frame->SetWindowCursor(control ? kVrnDspCursorControl : kVrnDspCursorArrow, this);
    pick.Free();
    Refresh(false);
    // Lets the default handling go on, which includes giving the window the keyboard focus on a
    // click.
    Event.Skip();
}

// Zooms by scaling the eye offset and leaves the target alone. At sensitivity 1 one notch forward
// gives a factor of 0.9 and one notch back 1.1.
void OglWindow::OnMouseWheel(wxMouseEvent &Event)
{
    const int delta = Event.GetWheelDelta();
    // The wheel delta is the rotation of one notch; a delta of zero counts as no steps, which
    // avoids dividing by zero.
    const int steps = delta != 0 ? Event.GetWheelRotation() / delta : 0;
    const float factor =
        static_cast<float>(1.0 - steps * EffectiveWheelSensitivity() * 0.1);
    for (float &c : CameraState.EyeOffset)
        c *= factor;
    Event.Skip();
}

// The drawing goes through the frame and covers all views. The paint DC must still be created,
// because on Windows the region would otherwise stay invalid and paint events would keep coming.
void OglWindow::OnPaint(wxPaintEvent &)
{
    wxPaintDC dc(this); // validates the damaged region
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        frame->DrawAll();
}

void OglWindow::OnSize(wxSizeEvent &Event)
{
    const VrnDspViewFrame *frame = VrnDspGetViewFrame();
    int width = 0, height = 0;
    // A fixed view size set in the frame overrides the size the layout has just given.
    if (frame != nullptr && frame->FixedViewSize(&width, &height))
        SetSize(width, height);
    Event.Skip();
}

// Tab, Shift, Alt, Ctrl and Caps Lock are modifiers; true when the key was one.
static bool HandleModifierKey(OglWindow &View, int KeyCode)
{
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    switch (KeyCode) {
    case WXK_TAB:
        // Stays set until OnKeyUp sees Tab released, or until the pointer enters a view without
        // the left button held.
        TabFlag = true;
        return true;
    case WXK_SHIFT:
    case WXK_ALT:
        return true;
    case WXK_CONTROL:
        if (frame != nullptr)
            frame->SetWindowCursor(kVrnDspCursorControl, &View);
        return true;
    // Caps Lock acts as a switch between two sensitivities, so it is toggled on each press and has
    // no release step.
    case WXK_CAPITAL:
        if (frame != nullptr)
            frame->ToggleAlternativeSensitivity();
        return true;
    default:
        return false;
    }
}

// Handles one key for both key-down and character events and returns true when the key has been
// dealt with. The order is modifiers, pushed keyboard handlers, the frame's wish to pass keys on,
// and then the view's binding.
bool OglWindow::HandleKey(wxKeyEvent &Event, bool FromChar)
{
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    const int raw = Event.GetKeyCode();
    if (HandleModifierKey(*this, raw))
        return true;
    int key = VrnDspNormalizeKeyCode(raw);
    // A key without a normalized code is dropped, except in a character event that carries a
    // Unicode character, which a keyboard handler may still want.
    if (key < 0 && (!FromChar || Event.GetUnicodeKey() == WXK_NONE))
        return true;
    const bool shift = Event.ShiftDown();
    if (shift && key >= 0)
        key = VrnDspShiftedKey(key);
    const int mask = (Event.AltDown() ? kVrnDspModAlt : 0) |
                     (Event.ControlDown() ? kVrnDspModControl : 0) |
                     (shift ? kVrnDspModShift : 0) | (TabFlag ? kVrnDspModTab : 0);
    const int character = static_cast<int>(Event.GetUnicodeKey());
    // Character events reach the handlers here, already shifted and composed. If none takes the
    // key, it goes on to the binding below.
    if (FromChar && frame != nullptr && (key >= 0 || character != 0) &&
        frame->Input().CallKeyboardHandlers(key, character, mask))
        return true;
    // A pushed keyboard handler (a function editing text in the view) sees
    // a key before the view's own binding: a typed character goes on to its
    // character event (shifted and composed there), where the handlers are
    // offered it; any other key (arrows, Ctrl or Alt with a key) here.
    if (!FromChar && frame != nullptr && frame->Input().HasKeyboardHandlers()) {
        const wxChar typed = Event.GetUnicodeKey();
        // Codes below 32 are control characters, not text, so keys such as Enter stay on the
        // key-down path.
        if (!Event.ControlDown() && !Event.AltDown() && typed != WXK_NONE && typed >= 32)
            return false;
        if (frame->Input().CallKeyboardHandlers(key, character, mask))
            return true;
    }
    // Returning false makes OnKeyDown skip the event, so the key goes on to the default
    // processing.
    if (!FromChar && frame != nullptr && frame->PassKeys())
        return false;
    if (key >= 0)
        ExecuteViewAction(LookUpKey(shift, Event.ControlDown(), Event.AltDown(), TabFlag, key));
    if (frame != nullptr)
        frame->ShowInputState(shift, Event.ControlDown(), Event.AltDown(), TabFlag, 0);
    return true;
}

// A skipped key-down leads to a character event, while a handled one does not. This keeps a key
// from running its binding twice.
void OglWindow::OnKeyDown(wxKeyEvent &Event)
{
    if (!HandleKey(Event, false))
        Event.Skip();
}

// The result is ignored and the event is not skipped, so a character goes no further than this
// view.
void OglWindow::OnChar(wxKeyEvent &Event)
{
    HandleKey(Event, true);
}

// Undoes what HandleModifierKey did for Tab and Ctrl.
void OglWindow::OnKeyUp(wxKeyEvent &Event)
{
    if (Event.GetKeyCode() == WXK_TAB)
        TabFlag = false;
    else if (Event.GetKeyCode() == WXK_CONTROL)
        if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
            frame->SetWindowCursor(kVrnDspCursorArrow, this);
    Event.Skip();
}

// The input object says when a hover pick is due (see HoverPickDue).
void OglWindow::OnIdle(wxIdleEvent &Event)
{
    // Skipped first, so that the other idle processing goes on whichever way this method returns.
    Event.Skip();
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    if (frame == nullptr || !frame->Input().HoverPickDue(this, CurX, CurY))
        return;
    const VrnDBClass *db = VrnDspGetDB();
    // Just the active view picks while idle, and then only if highlighting is allowed or the
    // transform set holds something.
    if (!Active || !(HighlightAllowed || (db != nullptr && !db->TransformSetRoot->Children.empty())))
        return;
    // The place is noted before the pick, so the input object knows about it when the next idle
    // event asks whether a pick is due.
    frame->Input().NoteHoverPick(this, CurX, CurY);
    HighlightObject(true, nullptr, 1);
}

void OglWindow::OnGenericEvent(wxKelmoGenericEventClass &Event)
{
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        frame->Input().DispatchGenericEvent(Event.Record(), this);
}

void OglWindow::OnOpenPropsPanel(wxCommandEvent &)
{
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        frame->OpenOglWindowPanel(&WindowProps);
}

} // namespace gr
