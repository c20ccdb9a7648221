/*
 * Lays out the grid and shadow controls and keeps them in step with a working record.
 * SetGridShadow fills the controls from a record; after that, a check box, number field or colour
 * button runs its handler, which updates the working record and calls Publish to copy it out and
 * notify the host. Controls are looked up by id instead of being kept in members, so the order of
 * the ids and of window creation matters. The Filling flag silences the check box and number
 * handlers while values are being set by code, and it stays set from construction until the first
 * fill ends.
 */
#include "VrnDspPanelGridShadow.h"

#include <cstring>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include "VrnDspColourUtils.h"
#include "VrnDspGridShadowValues.h"
#include "VrnDspPanelSwatch.h"
#include "VrnDspSpin.h"
#include "VrnDspWidgets.h"
#include "VrnDspWidgetsPanelTitle.h"

namespace
{

// No upper bound: the kernel's infinity.
constexpr double kUnbounded = 2.3197171528332553e25;
// Both whole-number fields run from 0 to this limit and show the start value until the first fill.
constexpr int kIntegerMaximum = 1000;
constexpr int kIntegerStart = 10;

using Panel = VrnDspPanelGridShadowClass;

// The colour a swatch button edits, or null for the "All" buttons.
VrnDspRGBColorStruct *EditedColour(VrnDspGridShadowPropsStruct &Record, int Id)
{
    // The pointer leads into Record itself, so writing through it changes the record. Callers that
    // dereference the result unchecked must pass only the id of a single colour.
    switch (Id) {
    case Panel::kXYColourId:
        return &Record.XYPlaneColor;
    case Panel::kYZColourId:
        return &Record.YZPlaneColor;
    case Panel::kXZColourId:
        return &Record.XZPlaneColor;
    case Panel::kXYShadowId:
        return &Record.XYShadowColor;
    case Panel::kYZShadowId:
        return &Record.YZShadowColor;
    case Panel::kXZShadowId:
        return &Record.XZShadowColor;
    case Panel::kGridColourId:
        return &Record.GridLineColor;
    default:
        return nullptr;
    }
}

// An id that is not listed reads "All", so a new single swatch needs its own case here as well as
// in EditedColour.
const char *SwatchLabel(int Id)
{
    switch (Id) {
    case Panel::kXYColourId:
    case Panel::kXYShadowId:
        return "XY";
    case Panel::kYZColourId:
    case Panel::kYZShadowId:
        return "YZ";
    case Panel::kXZColourId:
    case Panel::kXZShadowId:
        return "XZ";
    case Panel::kGridColourId:
        return "Grid";
    default:
        return "All";
    }
}

} // namespace

// Target is held by reference and written on each Publish, so it must outlive the panel. The
// controls show placeholder values until SetGridShadow is called.
VrnDspPanelGridShadowClass::VrnDspPanelGridShadowClass(wxWindow *Parent,
                                                       VrnDspPropertyPanelHost &Host,
                                                       VrnDspGridShadowPropsStruct &Target)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeGridShadow, kWindowId, Host, ""),
      Published(Target)
{
    SetId(kWindowId);
    VrnDspGridShadowPropsInit(&Record);
    // Not ready until the first fill.
    Filling = true;
    Body->Add(new VrnDspWxPanelTitleTextCtrlClass(
                  false, false, false, this, wxID_ANY, "Grid/Shadow Properties Panel",
                  "A panel to control grids (including\nsnapping) and shadow display",
                  wxDefaultPosition, wxDefaultSize, 0, "title"),
              0, wxEXPAND | wxALL, 2);

    // Controls first, then the labels that share their ids, so that a
    // look-up by id finds the control.
    wxCheckBox *planes[4] = {MakeBox(kXYPlaneId, "XY"), MakeBox(kXZPlaneId, "XZ"),
                             MakeBox(kYZPlaneId, "YZ"), MakeBox(kAllPlanesId, "All")};
    wxCheckBox *relative = MakeBox(kRelativeId, "Relative");
    wxCheckBox *fixedSize = MakeBox(kFixedSizeId, "Fixed Size:");
    VrnDspWxRealSpinCtrlClass *positions[4];
    // Relies on the position ids running XY, YZ, XZ, All without a gap, the order in which
    // kPositionLabels names them below. The plane boxes above run XY, XZ, YZ, All instead, so an
    // index into one set does not fit the other.
    for (int i = 0; i < 4; i++)
        positions[i] = MakeReal(kXYPositionId + i, -10.0, 10.0, 0.002, 0.01);
    VrnDspWxRealSpinCtrlClass *transparency = MakeReal(kTransparencyId, 0.0, 1.0, 0.001, 0.005);
    VrnDspWxRealSpinCtrlClass *planeSize = MakeReal(kPlaneSizeId, 0.0, kUnbounded, 0.01, 0.05);
    VrnDspWxBitmapButton *planeColours[4], *shadowColours[4];
    // Both colour rows use the same order of ids, XY, YZ, XZ and All, so one index builds a pair
    // of swatches.
    for (int i = 0; i < 4; i++) {
        planeColours[i] = MakeSwatch(kXYColourId + i);
        shadowColours[i] = MakeSwatch(kXYShadowId + i);
    }
    wxCheckBox *orthogonal = MakeBox(kOrthogonalId, "Orthogonal");
    wxCheckBox *snap = MakeBox(kSnapId, "Snap Coordinates to Grid");
    VrnDspWxRealSpinCtrlClass *translation =
        MakeReal(kTranslationStepId, 0.0, kUnbounded, 0.002, 0.01);
    VrnDspWxRealSpinCtrlClass *rotation = MakeReal(kRotationStepId, 0.0, 360.0, 0.002, 0.01);
    VrnDspWxRealSpinCtrlClass *scaleStep = MakeReal(kScaleStepId, 0.0, kUnbounded, 0.002, 0.01);
    // MakeReal gave this field a callback to OnTextChange, which itself rewrites the field through
    // ShowScaleStep. Without the callback, the computed value cannot feed back as an edit.
    scaleStep->ChangeCallback = nullptr; // display only
    scaleStep->Disable();
    VrnDspWxRealSpinCtrlClass *scaleFactor = MakeReal(kScaleFactorId, 0.0, kUnbounded, 0.002, 0.01);
    wxSpinCtrl *scaleSteps = MakeInteger(kScaleStepsId);
    // The box has no text of its own; a separate two-line label with the same id is placed beside
    // it further down.
    wxCheckBox *highlight = MakeBox(kHighlightId, "");
    wxSpinCtrl *highlightEvery = MakeInteger(kHighlightEveryId);
    VrnDspWxBitmapButton *gridColour = MakeSwatch(kGridColourId);

    // Pass an id only for a label that belongs to a control already created; other labels take
    // wxID_ANY and cannot be mistaken for a control.
    auto text = [this](const char *Text, int Id = wxID_ANY) {
        return new wxStaticText(this, Id, Text);
    };
    // wxALL belongs to the flags so that the border width given with them applies on all four
    // sides.
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto *planesBox = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Grid/Shadow Planes");
    for (wxCheckBox *box : planes)
        planesBox->Add(box, 0, wxALL, 3);
    Body->Add(planesBox, 0, wxEXPAND | wxALL, 2);

    auto *placing =
        new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Planes Translation and Orientation");
    // Four pairs of label and field fill two rows of four cells: XY and YZ above, XZ and All
    // below.
    auto *positionGrid = new wxFlexGridSizer(2, 4, 2, 3);
    static const char *const kPositionLabels[4] = {"XY:", "YZ:", "XZ:", "All:"};
    for (int i = 0; i < 4; i++) {
        positionGrid->Add(text(kPositionLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        positionGrid->Add(positions[i], 1, wxEXPAND);
    }
    placing->Add(positionGrid, 0, wxALL, 2);
    placing->Add(relative, 0, wxALL, 3);
    auto *sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(fixedSize, 0, centred, 2);
    sizeRow->Add(planeSize, 1, centred, 2);
    placing->Add(sizeRow, 0, wxEXPAND);
    Body->Add(placing, 0, wxEXPAND | wxALL, 2);

    auto *colours =
        new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Planes' Color and Transparency");
    auto *colourRow = new wxBoxSizer(wxHORIZONTAL);
    for (VrnDspWxBitmapButton *button : planeColours)
        colourRow->Add(button, 0, wxALL, 1);
    colours->Add(colourRow, 0, wxALL, 1);
    auto *transparencyRow = new wxBoxSizer(wxHORIZONTAL);
    transparencyRow->Add(text("Transparency:"), 0, centred, 2);
    transparencyRow->Add(transparency, 1, centred, 2);
    colours->Add(transparencyRow, 0, wxEXPAND);
    Body->Add(colours, 0, wxEXPAND | wxALL, 2);

    auto *shadows = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Shadow Properties");
    shadows->Add(text("Shadow Color:"), 0, wxALL, 2);
    auto *shadowRow = new wxBoxSizer(wxHORIZONTAL);
    for (VrnDspWxBitmapButton *button : shadowColours)
        shadowRow->Add(button, 0, wxALL, 1);
    shadows->Add(shadowRow, 0, wxALL, 1);
    shadows->Add(orthogonal, 0, wxALL, 3);
    Body->Add(shadows, 0, wxEXPAND | wxALL, 2);

    auto *snapping = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Snap to Grid");
    snapping->Add(snap, 0, wxALL, 3);
    auto *stepRow = new wxBoxSizer(wxHORIZONTAL);
    stepRow->Add(text("Trans.\nStep:", kTranslationStepId), 0, centred, 2);
    stepRow->Add(translation, 1, centred, 2);
    stepRow->Add(text("Rotate\nStep:"), 0, centred, 2);
    stepRow->Add(rotation, 1, centred, 2);
    snapping->Add(stepRow, 0, wxEXPAND);
    // The longer rows continue on a second line in a narrow panel.
    auto *scaleRow = new wxWrapSizer(wxHORIZONTAL);
    scaleRow->Add(text("Scale\nStep:", kScaleStepId), 0, centred, 2);
    scaleRow->Add(scaleStep, 0, centred, 2);
    scaleRow->Add(text("="), 0, centred, 2);
    scaleRow->Add(scaleFactor, 0, centred, 2);
    scaleRow->Add(text("in"), 0, centred, 2);
    scaleRow->Add(scaleSteps, 0, centred, 2);
    scaleRow->Add(text("steps", kScaleStepsId), 0, centred, 2);
    snapping->Add(scaleRow, 0, wxEXPAND);
    auto *highlightRow = new wxWrapSizer(wxHORIZONTAL);
    highlightRow->Add(highlight, 0, centred, 2);
    highlightRow->Add(text("Draw Grid,\nhighlighted every", kHighlightId), 0, centred, 2);
    highlightRow->Add(highlightEvery, 0, centred, 2);
    highlightRow->Add(text("lines", kHighlightEveryId), 0, centred, 2);
    snapping->Add(highlightRow, 0, wxEXPAND);
    snapping->Add(gridColour, 0, wxALL, 3);
    Body->Add(snapping, 0, wxEXPAND | wxALL, 2);

    FinishLayout();
}

// The callback passes on the id and drops the new value, because OnTextChange reads the fields
// again itself. The field starts at 0, which the first fill replaces.
VrnDspWxRealSpinCtrlClass *VrnDspPanelGridShadowClass::MakeReal(int Id, double Minimum,
                                                                double Maximum, double Small,
                                                                double Large)
{
    auto *field = new VrnDspWxRealSpinCtrlClass(0.0, 0.0, Minimum, Maximum, Small, Large, this, Id,
                                                0, wxSize(GetLayoutCharWidth() * 8, -1), 0, false);
    field->ChangeCallback = [this, Id](double, VrnDspWxRealSpinCtrlClass *) { OnTextChange(Id); };
    return field;
}

wxSpinCtrl *VrnDspPanelGridShadowClass::MakeInteger(int Id)
{
    auto *spin = new wxSpinCtrl(this, Id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, kIntegerMaximum, kIntegerStart);
    // Takes the base event class so that one handler can be bound to both the spin event and the
    // text event; typing reports through the latter. Skip lets the control's own handling go on. A
    // change reported by both events only publishes the same values again.
    auto changed = [this, Id](wxCommandEvent &Event) {
        Event.Skip();
        OnTextChange(Id);
    };
    spin->Bind(wxEVT_SPINCTRL, changed);
    spin->Bind(wxEVT_TEXT, changed);
    return spin;
}

// The boxes share one handler, which tells them apart by the event's id, so a new box also needs a
// case in OnCheckBox.
wxCheckBox *VrnDspPanelGridShadowClass::MakeBox(int Id, const char *Label)
{
    auto *box = new wxCheckBox(this, Id, Label);
    box->Bind(wxEVT_CHECKBOX, &VrnDspPanelGridShadowClass::OnCheckBox, this);
    return box;
}

VrnDspWxBitmapButton *VrnDspPanelGridShadowClass::MakeSwatch(int Id)
{
    VrnDspWxBitmapButton *button =
        VrnDspMakeSwatchButton(this, Id, wxSize(7 * GetLayoutCharWidth(), GetLineHeight() + 8));
    button->Bind(wxEVT_BUTTON, &VrnDspPanelGridShadowClass::OnBtnColor, this);
    return button;
}

// Index follows the plane ids, so 3 gives the "All" box. The range is not checked: 4 would land on
// the "Relative" box, the next id.
wxCheckBox *VrnDspPanelGridShadowClass::PlaneBox(int Index) const
{
    return Box(kXYPlaneId + Index);
}

// Gives null when no window has the id or when the first one found is of another type. Callers
// here use the result unchecked, so the field must exist and must be created before a label with
// the same id.
VrnDspWxRealSpinCtrlClass *VrnDspPanelGridShadowClass::Real(int Id) const
{
    return dynamic_cast<VrnDspWxRealSpinCtrlClass *>(FindWindow(Id));
}

wxSpinCtrl *VrnDspPanelGridShadowClass::Integer(int Id) const
{
    return dynamic_cast<wxSpinCtrl *>(FindWindow(Id));
}

wxCheckBox *VrnDspPanelGridShadowClass::Box(int Id) const
{
    return dynamic_cast<wxCheckBox *>(FindWindow(Id));
}

VrnDspWxBitmapButton *VrnDspPanelGridShadowClass::ColourButton(int Id) const
{
    return dynamic_cast<VrnDspWxBitmapButton *>(FindWindow(Id));
}

// Only shows the record and publishes nothing. Filling must cover the whole fill: OnTextChange
// reads back all the number fields, so a notice halfway through would overwrite new values in
// Record with old ones still on display. NewRecord must not be Record itself, as memcpy does not
// allow overlapping memory.
void VrnDspPanelGridShadowClass::SetGridShadow(const VrnDspGridShadowPropsStruct &NewRecord)
{
    Filling = true;
    std::memcpy(&Record, &NewRecord, sizeof Record);
    Box(kXYPlaneId)->SetValue(Record.ShowXYPlane != 0);
    Box(kXZPlaneId)->SetValue(Record.ShowXZPlane != 0);
    Box(kYZPlaneId)->SetValue(Record.ShowYZPlane != 0);
    Box(kRelativeId)->SetValue(Record.Relative != 0);
    Box(kAllPlanesId)->SetValue(Record.ShowXYPlane && Record.ShowXZPlane && Record.ShowYZPlane);

    // The "All" position has no member in the record; it is worked out from the three planes for
    // display.
    Real(kAllPositionsId)->SetValue(VrnDspMeanPlanePosition(Record));
    Real(kXYPositionId)->SetValue(Record.XYPlaneTranslation);
    Real(kYZPositionId)->SetValue(Record.YZPlaneTranslation);
    Real(kXZPositionId)->SetValue(Record.XZPlaneTranslation);
    Real(kTransparencyId)->SetValue(Record.PlanesTransparency);
    Real(kPlaneSizeId)->SetValue(Record.FixedPlaneSize);
    Box(kFixedSizeId)->SetValue(Record.FixedSize != 0);
    Real(kPlaneSizeId)->Enable(Record.FixedSize != 0);

    ShowSwatches();

    Real(kTranslationStepId)->SetValue(Record.TranslationSnapStep);
    Real(kRotationStepId)->SetValue(Record.RotationSnapStep);
    Real(kScaleFactorId)->SetValue(Record.ScaleBase);
    Integer(kScaleStepsId)->SetValue(Record.ScaleSteps);
    ShowScaleStep();

    Box(kSnapId)->SetValue(Record.SnapToGrid != 0);
    Box(kHighlightId)->SetValue(Record.DrawGridLines != 0);
    Integer(kHighlightEveryId)->SetValue(Record.HighlightEveryNthLine);
    // The box says the opposite of the flag, so it is ticked when PerspectiveShadows is 0;
    // OnCheckBox turns it round again.
    Box(kOrthogonalId)->SetValue(Record.PerspectiveShadows == 0);
    Filling = false;
}

// FirstId must be kXYColourId or kXYShadowId, the start of a row. From kXYColourId (13513) it
// reads 13513 to 13515; starting one later would reach the "All" id, for which EditedColour
// returns null.
VrnDspRGBColorStruct VrnDspPanelGridShadowClass::MeanOfRow(int FirstId)
{
    return VrnDspMeanColour(*EditedColour(Record, FirstId), *EditedColour(Record, FirstId + 1),
                            *EditedColour(Record, FirstId + 2));
}

// Redraws both rows even after a single change, since a new plane or shadow colour also alters the
// mean on its "All" swatch.
void VrnDspPanelGridShadowClass::ShowSwatches()
{
    ShowSwatchRow(kXYColourId);
    ShowSwatchRow(kXYShadowId);
    VrnDspShowSwatch(ColourButton(kGridColourId), Record.GridLineColor, "Grid");
}

// The XY, YZ and XZ swatches from FirstId on, and the "All" one after them.
void VrnDspPanelGridShadowClass::ShowSwatchRow(int FirstId)
{
    for (int id = FirstId; id < FirstId + 3; id++)
        VrnDspShowSwatch(ColourButton(id), *EditedColour(Record, id), SwatchLabel(id));
    VrnDspShowSwatch(ColourButton(FirstId + 3), MeanOfRow(FirstId), "All");
}

// Works from Record and not from the fields, so Record must already hold the new base and step
// count.
void VrnDspPanelGridShadowClass::ShowScaleStep()
{
    Real(kScaleStepId)->SetValue(VrnDspGridScaleStep(Record.ScaleBase, Record.ScaleSteps));
}

// Stores the box's state in its flag, then refreshes what depends on it and publishes.
void VrnDspPanelGridShadowClass::OnCheckBox(wxCommandEvent &Event)
{
    if (Filling)
        return;
    const bool on = Box(Event.GetId())->GetValue();
    const unsigned char flag = on ? 1 : 0;
    switch (Event.GetId()) {
    case kXYPlaneId:
        Record.ShowXYPlane = flag;
        break;
    case kXZPlaneId:
        Record.ShowXZPlane = flag;
        break;
    case kYZPlaneId:
        Record.ShowYZPlane = flag;
        break;
    case kAllPlanesId:
        Record.ShowXYPlane = Record.ShowXZPlane = Record.ShowYZPlane = flag;
        // SetValue on a wxCheckBox sends no event, so ticking the three boxes here does not run
        // this handler again.
        for (int id : {kXYPlaneId, kXZPlaneId, kYZPlaneId})
            Box(id)->SetValue(on);
        break;
    case kRelativeId:
        Record.Relative = flag;
        break;
    case kFixedSizeId:
        Record.FixedSize = flag;
        // The size can be edited only while the fixed size is switched on; its value stays in the
        // record either way.
        Real(kPlaneSizeId)->Enable(on);
        break;
    case kOrthogonalId:
        Record.PerspectiveShadows = on ? 0 : 1;
        break;
    case kSnapId:
        Record.SnapToGrid = flag;
        break;
    case kHighlightId:
        Record.DrawGridLines = flag;
        Integer(kHighlightEveryId)->Enable(on);
        break;
    // An id without a case leaves the record unchanged and publishes nothing.
    default:
        return;
    }
    // Keeps "All" equal to the three flags after any click. With XY and XZ on, ticking YZ ticks
    // "All" too; unticking any one of them clears it.
    Box(kAllPlanesId)->SetValue(Record.ShowXYPlane && Record.ShowXZPlane && Record.ShowYZPlane);
    Publish();
}

// Reads the editable number fields back together, whichever one changed. Id matters only for the
// "All" position, which is first spread to the three plane fields and then read from them like
// typed values: 2.5 in "All" ends as 2.5 in all three translations.
void VrnDspPanelGridShadowClass::OnTextChange(int Id)
{
    if (Filling)
        return;
    if (Id == kAllPositionsId) {
        // The three planes take the value; their own changes publish nothing
        // until all three are set.
        const double value = Real(kAllPositionsId)->GetRealValue();
        Filling = true;
        for (int id : {kXYPositionId, kYZPositionId, kXZPositionId})
            Real(id)->SetValue(value);
        Filling = false;
    }
    Record.XYPlaneTranslation = Real(kXYPositionId)->GetRealValue();
    Record.YZPlaneTranslation = Real(kYZPositionId)->GetRealValue();
    Record.XZPlaneTranslation = Real(kXZPositionId)->GetRealValue();
    Record.PlanesTransparency = Real(kTransparencyId)->GetRealValue();
    Record.FixedPlaneSize = Real(kPlaneSizeId)->GetRealValue();
    Record.TranslationSnapStep = Real(kTranslationStepId)->GetRealValue();
    Record.RotationSnapStep = Real(kRotationStepId)->GetRealValue();
    Record.ScaleBase = Real(kScaleFactorId)->GetRealValue();
    Record.ScaleSteps = Integer(kScaleStepsId)->GetValue();
    Record.HighlightEveryNthLine = Integer(kHighlightEveryId)->GetValue();
    // Derived from the base and step count, so it must come after both have been read; otherwise
    // the stored factor would lag one edit behind.
    Record.ScaleSnapFactor = VrnDspGridScaleStep(Record.ScaleBase, Record.ScaleSteps);
    ShowScaleStep();
    Publish();
}

// One handler for single and "All" swatches. The record is not touched until a colour has been
// chosen, so dismissing the dialog changes and publishes nothing.
void VrnDspPanelGridShadowClass::OnBtnColor(wxCommandEvent &Event)
{
    const int id = Event.GetId();
    VrnDspRGBColorStruct *single = EditedColour(Record, id);
    // An "All" button stands after the three colours it sets.
    const bool all = id == kAllColoursId || id == kAllShadowsId;
    if (single == nullptr && !all)
        return;
    // For an "All" button, id - 3 is the first colour of its row: kAllShadowsId (13520) gives
    // 13517, the XY shadow. The dialog then opens on the mean of the three, and the loop below
    // writes to 13517, 13518 and 13519.
    VrnDspRGBColorStruct shown = single != nullptr ? *single : MeanOfRow(id - 3);
    const unsigned char rgb[3] = {shown.Red, shown.Green, shown.Blue};
    const std::optional<wxColour> chosen = VrnDspAskColour(this, VrnDspGetColorDialogData(rgb));
    if (!chosen)
        return;
    // Red, green and blue; alpha and the defined flag stay.
    shown.Red = chosen->Red();
    shown.Green = chosen->Green();
    shown.Blue = chosen->Blue();
    if (single != nullptr)
        *single = shown;
    else
        for (int each = id - 3; each < id; each++)
            *EditedColour(Record, each) = shown;
    ShowSwatches();
    Publish();
}

// Assembles the result in a local copy, so the corners can be taken from Published before it is
// overwritten as a whole. The host is told last, when the new values are already in place.
void VrnDspPanelGridShadowClass::Publish()
{
    // The plane corners belong to the renderer, which rewrites them for
    // every frame: the published record keeps its own.
    VrnDspGridShadowPropsStruct published;
    std::memcpy(&published, &Record, sizeof published);
    std::memcpy(published.XYPlaneRect, Published.XYPlaneRect, sizeof published.XYPlaneRect);
    std::memcpy(published.XZPlaneRect, Published.XZPlaneRect, sizeof published.XZPlaneRect);
    std::memcpy(published.YZPlaneRect, Published.YZPlaneRect, sizeof published.YZPlaneRect);
    std::memcpy(&Published, &published, sizeof published);
    Host.RecordChanged(kVrnDspPanelTypeGridShadow);
}

// A button press goes straight on to the base class. Any other event asks first, and a refusal
// leaves the panel open with nothing changed.
void VrnDspPanelGridShadowClass::CancelAndClose(wxEvent &Event)
{
    if (Event.GetEventType() != wxEVT_BUTTON && !ConfirmCancel())
        return;
    VrnDspPropertyPanelClass::CancelAndClose(Event);
}
