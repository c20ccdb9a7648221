// The program's field for one real number: a one-line text field on a light
// green background. It is edited by typing (the text turns red while it is not
// a number in range), by the mouse wheel, by dragging with the right button
// held down (horizontal and vertical movement each with its own step), and
// undone by one level with Ctrl+Z. Shift makes wheel and drag steps ten times
// coarser, Alt ten times finer. Every accepted value goes to the bound
// variable and the change callback, when set.
#ifndef VRN_DSP_SPIN_H
#define VRN_DSP_SPIN_H

#include <functional>

#include <wx/textctrl.h>

class VrnDspWxRealSpinCtrlClass : public wxTextCtrl
{
  public:
    using ChangeCallbackType = std::function<void(double Value, VrnDspWxRealSpinCtrlClass *Control)>;

    // The control is made at the default position with the window name
    // "text" and shows Value with "%g". The arguments named Unused are not
    // read. CommitOnEnter: typed text becomes the value only when Enter is
    // pressed or the field is left, otherwise as soon as it reads as a
    // number in range.
    VrnDspWxRealSpinCtrlClass(double Value, double Unused, double Minimum, double Maximum,
                              double HorizontalStep, double VerticalStep, wxWindow *Parent,
                              wxWindowID Id, long UnusedPosition, const wxSize &Size,
                              long UnusedStyle, bool CommitOnEnter);
    ~VrnDspWxRealSpinCtrlClass() override;

    // The one entry through which panels, undo, wheel and drag change the
    // value: brought into range (clamped or wrapped), shown, stored in the
    // bound variable and reported to the callback. A value that is not finite
    // is refused and changes nothing.
    void SetValue(double NewValue);
    // Text that reads as a number sets the value; other text is shown as it
    // is, in red, and changes nothing else.
    void SetValueStr(const char *Text);
    void SetRange(double NewMinimum, double NewMaximum);
    // The current value. (Named apart from the text control's GetValue, which
    // gives the shown text.)
    double GetRealValue() const { return Value; }
    // Control was held at the last wheel, right-button or drag event.
    bool IsControlDown() const { return ControlDown; }
    // Stores the pointer and shows the value it points to.
    void BindVariable(double *Variable);
    // Ctrl+Z: back to the value before the last change that can be undone.
    void RestorePreviousValue();
    // The typed number becomes the value when it lies within the range.
    void CommitTypedValue();
    // Colours the whole text black (valid) or red (not valid).
    void ShowValidity(bool Valid);
    // Whether the text is shown as valid (black).
    bool IsShownValid() const { return ShownValid; }

    // Settings that the owning panel sets directly after construction.
    double Minimum;
    double Maximum;
    double HorizontalStep;
    double VerticalStep;
    double *BoundVariable = nullptr;
    ChangeCallbackType ChangeCallback;
    int Wrap = 0;
    bool ShowTooltip = false;

  private:
    void OnTextChanged(wxCommandEvent &Event);
    void OnRightButton(wxMouseEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    void OnFocusLeft(wxFocusEvent &Event);
    void OnMouseWheel(wxMouseEvent &Event);
    void OnAnyMouseEvent(wxMouseEvent &Event);
    void OnDrag(wxMouseEvent &Event);
    void StoreModifiers(const wxMouseEvent &Event);
    void StopDrag();

    double Value;
    double TypedValue;
    double PreviousValue = 0.0;
    int LastMouseX = 0;
    int LastMouseY = 0;
    bool InSetValue = false;
    bool CanUndo = false;
    bool ControlDown = false;
    bool AltDown = false;
    bool ShiftDown = false;
    bool CommitOnEnter;
    bool WheelRun = false;
    bool Dragging = false;
    bool ShownValid = true;

    wxDECLARE_EVENT_TABLE();
};

#endif
