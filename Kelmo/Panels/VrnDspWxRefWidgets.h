// Controls bound to one animatable property of a display record: ordinary
// controls that also know the property they stand for, so that a Ctrl+left
// click opens the animation dialog for it and the tool tip tells when it is
// animated. They never read or write the property's value: their panel
// fills them and stores what the user enters. The property is not owned and
// must outlive the control.
#ifndef VRN_DSP_WX_REF_WIDGETS_H
#define VRN_DSP_WX_REF_WIDGETS_H

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>

#include "VrnDspSpin.h"
#include "VrnDspWxBitmapButton.h"

class VrnDspAnimatableObjectClass;
class VrnDspAnimatableRGBAClass;

class VrnDspWxRefWidgetClass
{
  public:
    explicit VrnDspWxRefWidgetClass(VrnDspAnimatableObjectClass *BoundProperty)
        : Property(BoundProperty)
    {
    }
    VrnDspAnimatableObjectClass *GetProperty() const { return Property; }

    // Pushes the Ctrl+click handler on Control, gives it the table's tool tip
    // for its id (unless it has one) and appends the animation note when the
    // property is animated. The handler leaves with the control.
    void AttachAnimationHandler(wxWindow *Control);

  protected:
    VrnDspAnimatableObjectClass *Property;
};

// A real field bound to a real or integer property. Building it copies the
// field's range into the property (an integer property's truncated toward
// zero), so the property's animation is evaluated within that range.
class VrnDspWxRefRealSpinCtrl : public VrnDspWxRefWidgetClass, public VrnDspWxRealSpinCtrlClass
{
  public:
    VrnDspWxRefRealSpinCtrl(VrnDspAnimatableObjectClass *Property, double Value, double Minimum,
                            double Maximum, double SmallStep, double LargeStep, wxWindow *Parent,
                            wxWindowID Id, const wxSize &Size);
};

// A colour swatch button bound to a colour property.
class VrnDspWxRefBitmapButton : public VrnDspWxRefWidgetClass, public VrnDspWxBitmapButton
{
  public:
    VrnDspWxRefBitmapButton(VrnDspAnimatableObjectClass *Property, wxWindow *Parent, wxWindowID Id,
                            const wxSize &Size, const wxBitmap *Bitmap,
                            const wxString &Name = "button");
};

class VrnDspWxRefCheckBox : public VrnDspWxRefWidgetClass, public wxCheckBox
{
  public:
    VrnDspWxRefCheckBox(VrnDspAnimatableObjectClass *Property, wxWindow *Parent, wxWindowID Id,
                        const wxString &Label, const wxString &Name = wxCheckBoxNameStr);
};

// Two radio buttons may stand for one Boolean property.
class VrnDspWxRefRadioButton : public VrnDspWxRefWidgetClass, public wxRadioButton
{
  public:
    VrnDspWxRefRadioButton(VrnDspAnimatableObjectClass *Property, wxWindow *Parent, wxWindowID Id,
                           const wxString &Label, long Style = 0,
                           const wxString &Name = wxRadioButtonNameStr);
};

// A radio box bound to an enumerated property; the property comes last.
class VrnDspWxRefRadioBox : public VrnDspWxRefWidgetClass, public wxRadioBox
{
  public:
    VrnDspWxRefRadioBox(wxWindow *Parent, wxWindowID Id, const wxString &Label,
                        const wxPoint &Position, const wxSize &Size, const wxArrayString &Choices,
                        int MajorDimension, long Style, const wxValidator &Validator,
                        const wxString &Name, VrnDspAnimatableObjectClass *Property);
};

// Draws Button's swatch in the colour property's value now, labelled Label.
void VrnDspShowPropertySwatch(VrnDspWxBitmapButton *Button, const VrnDspAnimatableRGBAClass &Member,
                              const char *Label);
// The colour dialog on the property's value now; on OK the chosen colour is
// stored, opaque, and true returned.
bool VrnDspChoosePropertyColour(wxWindow *Parent, VrnDspAnimatableRGBAClass &Member);

#endif
