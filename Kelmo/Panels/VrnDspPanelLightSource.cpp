/*
 * Edits one light through a private working record. SetLight copies the light's values into Record
 * and fills the controls; the handlers for switches and colours then write into Record, while the
 * position fields are bound to its coordinates. After a change the whole record goes to
 * Host.ApplyLightPanel together with the light in Shown. Filling mutes the switch and field
 * handlers while values are being loaded, and a null Shown stops edits once the object has been
 * forgotten.
 */
#include "VrnDspPanelLightSource.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspColourUtils.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspPanelSwatch.h"
#include "VrnDspSpin.h"
#include "VrnDspWidgets.h"
#include "VrnDspWidgetsPanelTitle.h"

namespace
{

// Used with both signs as the bounds of the position fields, so a typed coordinate is in practice
// not limited.
constexpr double kUnlimited = 1e30;
constexpr const char *kColourLabels[3] = {"Ambient", "Diffuse", "Specular"};

// Maps a box index to its byte in the record. The order must stay that of kBoxLabels and of the
// ids counted from kActiveId. The pointer leads into Record, so writing through it changes the
// working record; Index is not checked and must be below 4.
unsigned char *Switch(VrnDspLightParamsStruct &Record, size_t Index)
{
    unsigned char *const switches[4] = {&Record.Active, &Record.AmbientOn, &Record.DiffuseOn,
                                        &Record.SpecularOn};
    return switches[Index];
}

// Index 0 gives ambient, 1 diffuse, and a higher value falls through to specular. The reference
// lets OnBtnColor change the record in place.
VrnDspRGBColorStruct &Colour(VrnDspLightParamsStruct &Record, size_t Index)
{
    return Index == 0 ? Record.Ambient : Index == 1 ? Record.Diffuse : Record.Specular;
}

} // namespace

VrnDspPanelLightSourceClass::VrnDspPanelLightSourceClass(wxWindow *Parent, int WindowId,
                                                         VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeLight, WindowId, Host, "")
{
    SetId(WindowId);
    Body->Add(new VrnDspWxPanelTitleTextCtrlClass(
                  false, false, false, this, wxID_ANY, "Light Source Options Panel",
                  "A panel to control light options", wxDefaultPosition, wxDefaultSize, 0, "title"),
              0, wxEXPAND | wxALL, 2);

    static const char *const kBoxLabels[4] = {"Active", "Ambient", "Diffuse", "Specular"};
    // The ids run on from kActiveId in box order, which lets OnCheckBox get the index back by
    // subtraction.
    for (size_t i = 0; i < Boxes.size(); i++) {
        Boxes[i] = new wxCheckBox(this, kActiveId + static_cast<int>(i), kBoxLabels[i]);
        Boxes[i]->Bind(wxEVT_CHECKBOX, &VrnDspPanelLightSourceClass::OnCheckBox, this);
    }
    const wxSize swatchSize(8 * GetLayoutCharWidth(), GetLineHeight() + 6);
    for (size_t i = 0; i < ColourButtons.size(); i++) {
        ColourButtons[i] =
            VrnDspMakeSwatchButton(this, kAmbientColourId + static_cast<int>(i), swatchSize);
        ColourButtons[i]->Bind(wxEVT_BUTTON, &VrnDspPanelLightSourceClass::OnBtnColor, this);
    }
    for (size_t i = 0; i < Fields.size(); i++) {
        Fields[i] = new VrnDspWxRealSpinCtrlClass(0.0, 0.0, -kUnlimited, kUnlimited, 0.005, 0.02,
                                                  this, kXId + static_cast<int>(i), 0,
                                                  wxSize(GetLayoutCharWidth() * 9, -1), 0, false);
        // The new value is ignored here: the field is bound to a coordinate of Record by SetLight,
        // and OnFieldChange sends the record as it stands.
        Fields[i]->ChangeCallback = [this](double, VrnDspWxRealSpinCtrlClass *) {
            OnFieldChange();
        };
    }

    auto *state = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Light State");
    state->Add(Boxes[0], 0, wxALL, 2);
    Body->Add(state, 0, wxEXPAND | wxALL, 2);

    auto *colours = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Light Color");
    // Three columns: the switches fill the first row and the colour buttons the second, so a
    // button stands below the switch of the same colour. The loop starts at 1 because the Active
    // box already sits in the state group.
    auto *colourGrid = new wxFlexGridSizer(2, 3, 2, 0);
    for (size_t i = 1; i < Boxes.size(); i++)
        colourGrid->Add(Boxes[i], 0, wxALIGN_CENTER);
    for (VrnDspWxBitmapButton *button : ColourButtons)
        colourGrid->Add(button, 0, wxALIGN_CENTER);
    colours->Add(colourGrid, 0, wxALL, 0);
    Body->Add(colours, 0, wxEXPAND | wxALL, 2);

    auto *position = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Light Position");
    // Four columns hold two pairs of label and field, giving X and Y on the first row, Z and W on
    // the second.
    auto *positionGrid = new wxFlexGridSizer(2, 4, 2, 4);
    static const char *const kAxes[4] = {"X:", "Y:", "Z:", "W:"};
    for (size_t i = 0; i < Fields.size(); i++) {
        positionGrid->Add(new wxStaticText(this, wxID_ANY, kAxes[i]), 0, wxALIGN_CENTER_VERTICAL);
        positionGrid->Add(Fields[i], 1, wxEXPAND);
    }
    position->Add(positionGrid, 0, wxALL, 2);
    Body->Add(position, 0, wxEXPAND | wxALL, 2);

    FinishLayout();
}

void VrnDspPanelLightSourceClass::SetLight(VrnDspDbObjectLightClass *Light,
                                           const VrnDspLightParamsStruct &NewRecord)
{
    // Setting the controls may raise change events; with Filling set they are not sent back to the
    // host as edits.
    Filling = true;
    Record = NewRecord;
    Shown = Light;
    for (size_t i = 0; i < Boxes.size(); i++)
        Boxes[i]->SetValue(*Switch(Record, i) != 0);
    ShowSwatches();
    // The fields are bound to the panel's own record, not to NewRecord, which need not outlive
    // this call.
    for (size_t i = 0; i < Fields.size(); i++)
        Fields[i]->BindVariable(&Record.Position[i]);
    Filling = false;
}

void VrnDspPanelLightSourceClass::ShowSwatches()
{
    for (size_t i = 0; i < ColourButtons.size(); i++)
        VrnDspShowSwatch(ColourButtons[i], Colour(Record, i), kColourLabels[i]);
}

VrnDspDbObjectClass *VrnDspPanelLightSourceClass::EditedObject() const
{
    return Shown;
}

void VrnDspPanelLightSourceClass::ForgetObject()
{
    // Record keeps its last values, but with Shown null the handlers return before they reach the
    // host.
    Shown = nullptr;
    for (VrnDspWxRealSpinCtrlClass *field : Fields)
        field->Disable();
    for (wxCheckBox *box : Boxes)
        box->Disable();
    for (VrnDspWxBitmapButton *button : ColourButtons)
        button->Disable();
}

void VrnDspPanelLightSourceClass::OnFieldChange()
{
    if (Filling || Shown == nullptr)
        return;
    // The last argument is false so that the panels are not refilled while the user is still
    // typing a coordinate; switches and colours pass true.
    Host.ApplyLightPanel(Shown, Record, false);
}

void VrnDspPanelLightSourceClass::OnCheckBox(wxCommandEvent &Event)
{
    // For example id 14003 gives index 2, the diffuse switch. An id outside the four boxes is
    // ignored.
    const int index = Event.GetId() - kActiveId;
    if (Filling || Shown == nullptr || index < 0 || index >= static_cast<int>(Boxes.size()))
        return;
    *Switch(Record, static_cast<size_t>(index)) = Boxes[static_cast<size_t>(index)]->GetValue();
    Host.ApplyLightPanel(Shown, Record, true);
}

void VrnDspPanelLightSourceClass::OnBtnColor(wxCommandEvent &Event)
{
    const int index = Event.GetId() - kAmbientColourId;
    if (Shown == nullptr || index < 0 || index >= static_cast<int>(ColourButtons.size()))
        return;
    VrnDspRGBColorStruct &colour = Colour(Record, static_cast<size_t>(index));
    wxColourData data;
    // The dialog starts from the current colour, shown opaque whatever alpha the record holds.
    data.SetColour(wxColour(colour.Red, colour.Green, colour.Blue, 255));
    // A cancelled dialog gives no value; the record stays as it was and nothing is applied.
    const std::optional<wxColour> chosen = VrnDspAskColour(this, data);
    if (!chosen)
        return;
    // Red, green, blue and alpha; the defined flag keeps its value.
    unsigned char rgba[4];
    VrnDspColorToRGBA(rgba, *chosen);
    colour.Red = rgba[0];
    colour.Green = rgba[1];
    colour.Blue = rgba[2];
    colour.Alpha = rgba[3];
    ShowSwatches();
    Host.ApplyLightPanel(Shown, Record, true);
}

void VrnDspPanelLightSourceClass::CancelAndClose(wxEvent &Event)
{
    // A button press closes without a question. Another event, such as closing the page from its
    // tab, must first be confirmed, and a refusal leaves the panel open.
    if (Event.GetEventType() != wxEVT_BUTTON && !ConfirmCancel())
        return;
    VrnDspPropertyPanelClass::CancelAndClose(Event);
}
