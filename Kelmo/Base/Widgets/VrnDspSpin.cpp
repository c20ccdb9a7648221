/*
 * Keeps one real number in step with the text field, the bound variable and the change callback.
 * Wheel, drag, undo and owner calls go through SetValue, which brings the number into range and
 * rewrites the text; typing runs the other way, from OnTextChanged into TypedValue and through
 * CommitTypedValue into Value. Rewriting the text raises a text event, so InSetValue, Dragging and
 * WheelRun mark text that the control wrote itself. PreviousValue and CanUndo hold a single undo
 * step.
 */
#include "VrnDspSpin.h"

#include <limits>

#include "VrnDspSpinMath.h"
#include "VrnDspWidgets.h"
#include "VrnDspWidgetsHost.h"

namespace
{

constexpr int kUndoKey = 'Z';
constexpr int kEnterKey = 13;

} // namespace

wxBEGIN_EVENT_TABLE(VrnDspWxRealSpinCtrlClass, wxTextCtrl)
    EVT_TEXT(wxID_ANY, VrnDspWxRealSpinCtrlClass::OnTextChanged)
    EVT_RIGHT_DOWN(VrnDspWxRealSpinCtrlClass::OnRightButton)
    EVT_RIGHT_UP(VrnDspWxRealSpinCtrlClass::OnRightButton)
    EVT_KEY_DOWN(VrnDspWxRealSpinCtrlClass::OnKeyDown)
    EVT_KILL_FOCUS(VrnDspWxRealSpinCtrlClass::OnFocusLeft)
    EVT_MOUSEWHEEL(VrnDspWxRealSpinCtrlClass::OnMouseWheel)
    EVT_MOUSE_EVENTS(VrnDspWxRealSpinCtrlClass::OnAnyMouseEvent)
wxEND_EVENT_TABLE()

VrnDspWxRealSpinCtrlClass::VrnDspWxRealSpinCtrlClass(double Value, double Unused, double Minimum,
                                                     double Maximum, double HorizontalStep,
                                                     double VerticalStep, wxWindow *Parent,
                                                     wxWindowID Id, long UnusedPosition,
                                                     const wxSize &Size, long UnusedStyle,
                                                     bool CommitOnEnter)
    : wxTextCtrl(Parent, Id, wxString(), wxDefaultPosition, Size, wxTE_RICH | wxTE_RICH2,
                 wxDefaultValidator, "text"),
      Minimum(Minimum), Maximum(Maximum), HorizontalStep(HorizontalStep),
      VerticalStep(VerticalStep), Value(Value), TypedValue(Value), CommitOnEnter(CommitOnEnter)
{
    (void)Unused;
    (void)UnusedPosition;
    (void)UnusedStyle;
    SetBackgroundColour(wxColour(220, 255, 160));
    // Showing the text can raise a text event; without the flag OnTextChanged could commit the
    // rounded text and turn 0.12345678 into 0.123457.
    InSetValue = true;
    wxTextCtrl::SetValue(VrnDspSpinFormat(Value));
    InSetValue = false;
}

VrnDspWxRealSpinCtrlClass::~VrnDspWxRealSpinCtrlClass()
{
    // wxWidgets requires a window to give up the mouse capture before it is destroyed.
    StopDrag();
}

void VrnDspWxRealSpinCtrlClass::SetValue(double NewValue)
{
    const std::optional<double> ranged = VrnDspSpinInRange(NewValue, Minimum, Maximum, Wrap != 0);
    if (!ranged)
        return;
    Value = *ranged;
    // A nested call, for instance from ChangeCallback, ends here with just Value replaced, which
    // stops the recursion.
    if (InSetValue)
        return;

    InSetValue = true;
    const wxString text(VrnDspSpinFormat(Value));
    wxTextCtrl::SetValue(text);
    if (ShowTooltip)
        SetToolTip(text);
    if (BoundVariable != nullptr)
        *BoundVariable = Value;
    if (ChangeCallback)
        ChangeCallback(Value, this);
    // OnTextChanged may have judged the rounded text: with Maximum 1.2345678 the field shows
    // 1.23457, which reads as too large and stays red until this call.
    ShowValidity(true);
    InSetValue = false;
}

// A leading number is enough, so "2.5x" sets 2.5 and the text is rewritten to match. Null counts
// as empty text, which is no number.
void VrnDspWxRealSpinCtrlClass::SetValueStr(const char *Text)
{
    const std::string text = Text != nullptr ? Text : "";
    if (const std::optional<double> number = VrnDspSpinParse(text)) {
        SetValue(*number);
        return;
    }
    wxTextCtrl::SetValue(wxString::FromUTF8(text.c_str()));
    ShowValidity(false);
}

void VrnDspWxRealSpinCtrlClass::SetRange(double NewMinimum, double NewMaximum)
{
    Minimum = NewMinimum;
    Maximum = NewMaximum;
    // Passing the bound itself clamps even when Wrap is set: 12 with a new range of 0 to 10
    // becomes 10, where wrapping would give 2. A value already inside is not reported again.
    if (Minimum > Value)
        SetValue(Minimum);
    if (Value > Maximum)
        SetValue(Maximum);
}

void VrnDspWxRealSpinCtrlClass::BindVariable(double *Variable)
{
    // Stored before SetValue runs, so an out-of-range number is corrected in the variable at once.
    // The variable must outlive the binding; null ends it.
    BoundVariable = Variable;
    if (Variable != nullptr)
        SetValue(*Variable);
}

void VrnDspWxRealSpinCtrlClass::RestorePreviousValue()
{
    if (!CanUndo)
        return;
    SetValue(PreviousValue);
    CanUndo = false;
}

void VrnDspWxRealSpinCtrlClass::CommitTypedValue()
{
    // Written as a negated range test so that the NaN left by unreadable text is refused too.
    if (!(Minimum <= TypedValue && TypedValue <= Maximum))
        return;
    // Each commit replaces the undo step: typing 12 without CommitOnEnter commits 1 and then 12,
    // so undo returns to 1. The text is not rewritten here.
    PreviousValue = Value;
    CanUndo = true;
    Value = TypedValue;
    if (BoundVariable != nullptr)
        *BoundVariable = Value;
    if (ChangeCallback)
        ChangeCallback(Value, this);
}

void VrnDspWxRealSpinCtrlClass::ShowValidity(bool Valid)
{
    ShownValid = Valid;
    const wxColour &colour = Valid ? *wxBLACK : *wxRED;
    SetStyle(0, GetLastPosition(), wxTextAttr(colour));
    // A one-line field on GTK takes no text styles: its own text colour is
    // what shows there.
    if (GetForegroundColour() != colour)
        SetForegroundColour(colour);
}

// While a drag or a wheel run changes the value, the text it shows is not
// read back, so the value keeps its full precision. The same holds for the
// text that SetValue itself shows: reading its "%g" form back would round
// the value just set to six digits.
void VrnDspWxRealSpinCtrlClass::OnTextChanged(wxCommandEvent &Event)
{
    Event.Skip();
    if (Dragging || WheelRun)
        return;
    const std::optional<double> typed = VrnDspSpinParse(VrnDspWxStr2Char(wxTextCtrl::GetValue()));
    // Text that is no number leaves no typed number behind, so that Enter
    // cannot commit one typed earlier.
    TypedValue = typed ? *typed : std::numeric_limits<double>::quiet_NaN();
    const bool valid = typed && Minimum <= *typed && *typed <= Maximum;
    if (valid && !CommitOnEnter && !InSetValue)
        CommitTypedValue();
    ShowValidity(valid);
}

void VrnDspWxRealSpinCtrlClass::StoreModifiers(const wxMouseEvent &Event)
{
    ControlDown = Event.ControlDown();
    AltDown = Event.AltDown();
    ShiftDown = Event.ShiftDown();
}

void VrnDspWxRealSpinCtrlClass::OnRightButton(wxMouseEvent &Event)
{
    StoreModifiers(Event);
    const bool pressed = Event.GetEventType() == wxEVT_RIGHT_DOWN;
    if (pressed) {
        PreviousValue = Value;
        CanUndo = true;
        if (!Dragging) {
            if (!HasCapture())
                CaptureMouse();
            Dragging = true;
            LastMouseX = Event.GetX();
            LastMouseY = Event.GetY();
            Bind(wxEVT_MOTION, &VrnDspWxRealSpinCtrlClass::OnDrag, this);
        }
        return;
    }
    if (!Dragging)
        return;
    StopDrag();
    // The panel (and its parents) may act on the release too.
    if (VrnDspGetWidgetsHost().GetCurrentPanel() != nullptr) {
        // Mouse events do not climb to parent windows by default, so Skip alone would not take the
        // release beyond this control.
        Event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        Event.Skip();
    }
}

void VrnDspWxRealSpinCtrlClass::StopDrag()
{
    if (!Dragging)
        return;
    Dragging = false;
    // The capture may already be gone, and wxWidgets does not allow releasing one that is not
    // held.
    if (HasCapture())
        ReleaseMouse();
    Unbind(wxEVT_MOTION, &VrnDspWxRealSpinCtrlClass::OnDrag, this);
}

void VrnDspWxRealSpinCtrlClass::OnDrag(wxMouseEvent &Event)
{
    StoreModifiers(Event);
    const double change =
        VrnDspSpinDragChange(LastMouseX, LastMouseY, Event.GetX(), Event.GetY(), HorizontalStep,
                             VerticalStep, ShiftDown, AltDown);
    // Movement is measured from the last event, not from the press, so after pushing against a
    // clamped bound the value follows as soon as the pointer turns back.
    LastMouseX = Event.GetX();
    LastMouseY = Event.GetY();
    SetValue(Value + change);
    Update();
}

void VrnDspWxRealSpinCtrlClass::OnKeyDown(wxKeyEvent &Event)
{
    if (Event.GetKeyCode() == kUndoKey && Event.ControlDown())
        RestorePreviousValue();
    else if (Event.GetKeyCode() == kEnterKey && CommitOnEnter)
        CommitTypedValue();
    Event.Skip();
}

// A field left with Tab or a click elsewhere keeps what it shows: the typed
// number becomes the value as Enter would make it.
void VrnDspWxRealSpinCtrlClass::OnFocusLeft(wxFocusEvent &Event)
{
    if (CommitOnEnter && TypedValue != Value)
        CommitTypedValue();
    Event.Skip();
}

void VrnDspWxRealSpinCtrlClass::OnMouseWheel(wxMouseEvent &Event)
{
    // Just the first notch stores the undo step: three notches of 1 from 5 reach 8, and Ctrl+Z
    // returns to 5.
    if (!WheelRun) {
        PreviousValue = Value;
        CanUndo = true;
    }
    WheelRun = true;
    StoreModifiers(Event);
    const double axisStep =
        Event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? HorizontalStep : VerticalStep;
    SetValue(Value + VrnDspSpinWheelChange(Event.GetWheelRotation(), Event.GetWheelDelta(),
                                           axisStep, ShiftDown, AltDown));
    Update();
    Event.Skip();
}

void VrnDspWxRealSpinCtrlClass::OnAnyMouseEvent(wxMouseEvent &Event)
{
    // OnMouseWheel skips its event, so wheel events arrive here too and must not end the run.
    // Another mouse event does, and the next notch then stores a new undo step.
    if (Event.GetEventType() != wxEVT_MOUSEWHEEL)
        WheelRun = false;
    Event.Skip();
}
