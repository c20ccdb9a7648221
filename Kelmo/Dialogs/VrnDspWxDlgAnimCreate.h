// The property animation dialog: gives an animatable property a linear
// animation between two values over a time domain, replaces the one it has,
// or removes it. A Ctrl+left click on a control that edits an animatable
// property opens it (VrnDspAnimEventHandlerClass).
#ifndef VRN_DSP_WX_DLG_ANIM_CREATE_H
#define VRN_DSP_WX_DLG_ANIM_CREATE_H

#include <array>
#include <vector>

#include "VrnDspColorMap.h"
#include "VrnDspWxDlg.h"

class wxControl;
class VrnDspAnimatableObjectClass;
class VrnDspWxBitmapButton;
class VrnDspWxRealSpinCtrlClass;

inline constexpr const char *kVrnDspAnimationToolTipHint =
    "\nThis widget has animation (Ctrl-Left-Click to activate).";
inline constexpr const char *kVrnDspFillAllFields = "Please fill all necessary fields.";

class VrnDspWxDlgAnimCreateClass : public VrnDspWxDlgClass
{
  public:
    static constexpr int kStartColourId = 0;
    static constexpr int kEndColourId = 1;
    static constexpr int kRemoveAnimationId = 3;

    // Hangs on the main frame. Control: the control that opened it, or null.
    VrnDspWxDlgAnimCreateClass(VrnDspAnimatableObjectClass *Property, wxWindow *Control);

    VrnDspWxRealSpinCtrlClass *StartTime = nullptr;
    VrnDspWxRealSpinCtrlClass *EndTime = nullptr;
    // Scalar kinds: one field each; the vector kind: X, Y, Z each.
    std::vector<VrnDspWxRealSpinCtrlClass *> StartValues;
    std::vector<VrnDspWxRealSpinCtrlClass *> EndValues;
    VrnDspWxBitmapButton *StartColourButton = nullptr;
    VrnDspWxBitmapButton *EndColourButton = nullptr;
    VrnDspRGBColorStruct StartColour;
    VrnDspRGBColorStruct EndColour;

  private:
    void OnOK(wxCommandEvent &Event);
    void OnRemoveAnimation(wxCommandEvent &Event);
    void OnPickColour(wxCommandEvent &Event);
    void FinishEdit();
    // Gives the owner's camera, light and axes folders the new animation.
    VrnDspWxRealSpinCtrlClass *NewField(int Width, int ExtraHeight, const char *ToolTip);

    VrnDspAnimatableObjectClass *Property;
    wxWindow *Control;
};

// Appends the animation hint to the control's tool tip when the property is
// animated and the tip does not carry it yet.
void VrnDspAddAnimationToolTip(wxWindow *Control, const VrnDspAnimatableObjectClass *Property);

// Pushed on a control that edits an animatable property: a Ctrl+left press
// opens the animation dialog for it (and goes no further); every other mouse
// event reaches the control. It removes and deletes itself with the control.
class VrnDspAnimEventHandlerClass : public wxEvtHandler
{
  public:
    VrnDspAnimEventHandlerClass(VrnDspAnimatableObjectClass *Property, wxWindow *Control);

  private:
    void OnMouse(wxMouseEvent &Event);
    void OnControlDestroyed(wxWindowDestroyEvent &Event);

    VrnDspAnimatableObjectClass *Property;
    wxWindow *Control;
};

#endif
