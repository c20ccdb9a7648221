/*
 * Ties ordinary controls to an animatable property and supplies the colour helpers their panels
 * use. Each constructor first stores the property in the VrnDspWxRefWidgetClass base, then builds
 * the real control, and in its body attaches the animation handler, when both are ready. The spin
 * control also hands its range to the property. The colour helpers work separately from this: one
 * paints a button from a property, the other lets the user pick a new value, and neither calls the
 * other.
 */
#include "VrnDspWxRefWidgets.h"

#include "VrnDspAnimatable.h"
#include "VrnDspColorMap.h"
#include "VrnDspColourUtils.h"
#include "VrnDspToolTips.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "VrnDspWxDlgChoosers.h"

// Control must be a fully built window, since its tool tip is set and a handler is bound to it
// here; that is why the constructors call this from their bodies. Property is handed to the
// handler as it stands at this moment.
void VrnDspWxRefWidgetClass::AttachAnimationHandler(wxWindow *Control)
{
    // The table's text first: the animation note is appended to it.
    VrnDspSetToolTipFromTable(Control);
    // Owned by the control's handler stack; it removes itself on destruction.
    new VrnDspAnimEventHandlerClass(Property, Control);
}

namespace
{

void CopyRange(VrnDspAnimatableObjectClass *Property, double Minimum, double Maximum)
{
    if (Property == nullptr)
        return;
    if (Property->Kind() == kVrnDspAnimInt) {
        auto *integer = static_cast<VrnDspAnimatableIntClass *>(Property);
        integer->Min = static_cast<int32_t>(Minimum);
        integer->Max = static_cast<int32_t>(Maximum);
    } else if (Property->Kind() == kVrnDspAnimReal) {
        auto *real = static_cast<VrnDspAnimatableRealClass *>(Property);
        real->Min = Minimum;
        real->Max = Maximum;
    }
}

} // namespace

VrnDspWxRefRealSpinCtrl::VrnDspWxRefRealSpinCtrl(VrnDspAnimatableObjectClass *BoundProperty,
                                                 double Value, double Minimum, double Maximum,
                                                 double SmallStep, double LargeStep,
                                                 wxWindow *Parent, wxWindowID Id,
                                                 const wxSize &Size)
    : VrnDspWxRefWidgetClass(BoundProperty),
      VrnDspWxRealSpinCtrlClass(Value, 0.0, Minimum, Maximum, SmallStep, LargeStep, Parent, Id, 0,
                                Size, 0, false)
{
    AttachAnimationHandler(this);
    // Property is the base's member, already set from BoundProperty, and may be null here.
    CopyRange(Property, Minimum, Maximum);
}

VrnDspWxRefBitmapButton::VrnDspWxRefBitmapButton(VrnDspAnimatableObjectClass *BoundProperty,
                                                 wxWindow *Parent, wxWindowID Id,
                                                 const wxSize &Size, const wxBitmap *Bitmap,
                                                 const wxString &Name)
    : VrnDspWxRefWidgetClass(BoundProperty),
      VrnDspWxBitmapButton(Parent, Id, wxDefaultPosition, Size, 0, Bitmap, wxDefaultValidator, Name)
{
    AttachAnimationHandler(this);
}

VrnDspWxRefCheckBox::VrnDspWxRefCheckBox(VrnDspAnimatableObjectClass *BoundProperty,
                                         wxWindow *Parent, wxWindowID Id, const wxString &Label,
                                         const wxString &Name)
    : VrnDspWxRefWidgetClass(BoundProperty),
      wxCheckBox(Parent, Id, Label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, Name)
{
    AttachAnimationHandler(this);
}

VrnDspWxRefRadioButton::VrnDspWxRefRadioButton(VrnDspAnimatableObjectClass *BoundProperty,
                                               wxWindow *Parent, wxWindowID Id,
                                               const wxString &Label, long Style,
                                               const wxString &Name)
    : VrnDspWxRefWidgetClass(BoundProperty),
      wxRadioButton(Parent, Id, Label, wxDefaultPosition, wxDefaultSize, Style,
                    wxDefaultValidator, Name)
{
    AttachAnimationHandler(this);
}

// The property comes last in the parameter list but is still stored first, as the base order in
// the class decides.
VrnDspWxRefRadioBox::VrnDspWxRefRadioBox(wxWindow *Parent, wxWindowID Id, const wxString &Label,
                                         const wxPoint &Position, const wxSize &Size,
                                         const wxArrayString &Choices, int MajorDimension,
                                         long Style, const wxValidator &Validator,
                                         const wxString &Name,
                                         VrnDspAnimatableObjectClass *BoundProperty)
    : VrnDspWxRefWidgetClass(BoundProperty),
      wxRadioBox(Parent, Id, Label, Position, Size, Choices, MajorDimension, Style, Validator, Name)
{
    AttachAnimationHandler(this);
}

// Reads the value at the time of the call and keeps no link to Member, so it has to be called
// again after each change. A null button is ignored.
void VrnDspShowPropertySwatch(VrnDspWxBitmapButton *Button, const VrnDspAnimatableRGBAClass &Member,
                              const char *Label)
{
    if (Button == nullptr)
        return;
    const VrnDspRGBColorStruct value = Member.GetValue();
    VrnDspRGBColorStruct colour;
    // Only the three colour channels are carried over; anything else in the structure keeps its
    // default.
    colour.Red = value.Red;
    colour.Green = value.Green;
    colour.Blue = value.Blue;
    Button->SetColor(colour, Label);
}

// Blocks until the dialog closes. When it is cancelled, Member is untouched and false is returned.
// On true the caller still has to refresh its swatch, for instance with VrnDspShowPropertySwatch,
// and report the change, as neither happens here.
bool VrnDspChoosePropertyColour(wxWindow *Parent, VrnDspAnimatableRGBAClass &Member)
{
    const VrnDspRGBColorStruct value = Member.GetValue();
    // Red, green, blue is the order in which the dialog data takes the starting colour.
    const unsigned char rgb[3] = {value.Red, value.Green, value.Blue};
    VrnDspWxDlgColorClass dialog(Parent, &VrnDspGetColorDialogData(rgb));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The dialog's alpha is not taken: stored colours are opaque.
    const wxColour chosen = dialog.GetColourData().GetColour();
    // The fourth argument is full alpha, so a property that was translucent before becomes opaque
    // once a colour is accepted, even if the same colour is chosen again.
    Member.SetColour(chosen.Red(), chosen.Green(), chosen.Blue(), 255);
    return true;
}
