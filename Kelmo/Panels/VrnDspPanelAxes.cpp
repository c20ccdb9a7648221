/*
 * Builds the panel that edits how the axes are shown: their type, visibility and scale. An edit
 * goes from its control into Axes, and Apply then copies Axes to the optional Target and tells the
 * host. SetAxes works the other way and fills the controls from a given state, with Filled turned
 * off so that the scale field does not report this as an edit. Apply copies the whole struct, so
 * SetAxes has to load Axes before the user changes a single value.
 */
#include "VrnDspPanelAxes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspSpin.h"
#include "VrnDspWidgets.h"

namespace
{
enum : int { kTypeId = 10001, kVisibleId = 10002, kScaleId = 10003 };
constexpr int kOkId = 5100;
constexpr int kCancelId = 5101;
} // namespace

// With a text attribute present, DisplayName is not used, even if the text is null or empty. Such
// an entry falls back to its number, for example "Axes 3".
std::string VrnDspAxesVariantEntry(const char *TextAttribute, bool HasTextAttribute,
                                   const std::string &DisplayName, int I)
{
    const std::string numbered = "Axes " + std::to_string(I);
    if (HasTextAttribute)
        return TextAttribute != nullptr && *TextAttribute != '\0' ? TextAttribute : numbered;
    return DisplayName.empty() ? numbered : DisplayName;
}

// Target may be null. The panel keeps the pointer and writes through it on later edits, so the
// struct must outlive the panel's use.
VrnDspPanelAxesClass::VrnDspPanelAxesClass(wxWindow *Parent, VrnDspPropertyPanelHost &PanelHost,
                                           const std::vector<std::string> &Variants,
                                           VrnDspAxesPropsStruct *TargetState)
    : VrnDspPropertyPanelClass(Parent, kPanelId, wxSize(230, 600), kVrnDspPanelTypeAxes,
                               PanelHost, "Axes Panel", "A panel to control the axes display"),
      Target(TargetState)
{
    const int W = GetLayoutCharWidth();
    const int H = GetLineHeight();

    auto *typeBox = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Axes Type");
    TypeChoice = new wxChoice(this, kTypeId);
    for (const std::string &entry : Variants)
        TypeChoice->Append(wxString::FromUTF8(entry));
    // The sign is tested before the cast, because -1 would turn into a huge unsigned number. An
    // index out of range leaves the choice without a selection.
    if (Target != nullptr && Target->VariantIndex >= 0 &&
        static_cast<size_t>(Target->VariantIndex) < Variants.size())
        TypeChoice->SetSelection(Target->VariantIndex);
    TypeChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent &) {
        // The position in the list is stored as the variant index, so the entries must stay in the
        // order of Variants.
        Axes.VariantIndex = TypeChoice->GetSelection();
        Apply();
    });
    typeBox->Add(TypeChoice, 1);
    Body->Add(typeBox, 0, wxEXPAND | wxALL, 3);

    auto *display = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Axes Display");
    VisibleBox = new wxCheckBox(this, kVisibleId, "Visible");
    VisibleBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
        Axes.Visible = VisibleBox->GetValue() ? 1 : 0;
        Apply();
    });
    display->Add(VisibleBox);
    auto *scaleRow = new wxBoxSizer(wxHORIZONTAL);
    // The label shares the field's tool tip only through its place.
    scaleRow->Add(new wxStaticText(this, wxID_ANY, "Scale:"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    ScaleField = new VrnDspWxRealSpinCtrlClass(1.0, 0.0, 1e-6, 1e30, 0.01, 0.1, this, kScaleId, 0,
                                               wxSize(6 * W, H), 0, false);
    ScaleField->ChangeCallback = [this](double Value, VrnDspWxRealSpinCtrlClass *) {
        // Without this check, a value set by SetAxes could come back as an edit while Axes still
        // holds the old state, and Apply would write that old state to Target.
        if (!Filled)
            return;
        Axes.Scale = Value;
        Apply();
    };
    scaleRow->Add(ScaleField);
    display->Add(scaleRow, 0, wxTOP, 3);
    Body->Add(display, 0, wxEXPAND | wxALL, 3);

    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kOkId, "Ok"), 0, wxALL, 2);
    buttons->Add(new wxButton(this, kCancelId, "Cancel"), 0, wxALL, 2);
    Body->Add(buttons, 0, wxALIGN_CENTER | wxALL, 3);
    FinishTitledLayout();
    // Set last, so that value changes during construction are not taken for edits.
    Filled = true;
}

// An index out of range leaves the shown selection alone, but Axes still takes it over. Only the
// scale field needs the Filled guard, since wxChoice and wxCheckBox send no event when set from
// code.
void VrnDspPanelAxesClass::SetAxes(const VrnDspAxesPropsStruct &State)
{
    Filled = false;
    if (State.VariantIndex >= 0 &&
        static_cast<unsigned>(State.VariantIndex) < TypeChoice->GetCount())
        TypeChoice->SetSelection(State.VariantIndex);
    VisibleBox->SetValue(State.Visible != 0);
    ScaleField->SetValue(State.Scale);
    Axes = State;
    Filled = true;
}

// Target is written before the host is told, so a host that reads it in response finds the new
// values.
void VrnDspPanelAxesClass::Apply()
{
    if (Target != nullptr)
        *Target = Axes;
    Host.RecordChanged(kVrnDspPanelTypeAxes);
}

// A button click goes straight to the base class, while any other event asks first. If the user
// declines, the base class is not called and the panel stays as it is.
void VrnDspPanelAxesClass::CancelAndClose(wxEvent &Event)
{
    if (Event.GetEventType() != wxEVT_BUTTON && !ConfirmCancel())
        return;
    VrnDspPropertyPanelClass::CancelAndClose(Event);
}
