/*
 * Edits the linear animation of one animatable property and opens that editor from a Ctrl+left
 * click on the property's control. The dialog's constructor reads the present animation and builds
 * inputs that suit the kind of the property: number fields for scalars and vectors, colour buttons
 * for colours. OnOK gathers them into a VrnDspLinearAnimationStruct and applies it, while
 * OnRemoveAnimation drops the animation after a confirmation. Both end in FinishEdit, which
 * updates the tool tip and the animation manager and closes the dialog.
 * VrnDspAnimEventHandlerClass sits on the control as a pushed event handler and lives until the
 * control is destroyed.
 */
#include "VrnDspWxDlgAnimCreate.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspAnimatable.h"
#include "VrnDspColourUtils.h"
#include "VrnDspDbObject.h"
#include "VrnDspDialogsHost.h"
#include "VrnDspLinearAnimation.h"
#include "VrnDspPropertyAnimation.h"
#include "VrnDspSpin.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgetsPanelTitle.h"
#include "VrnDspWxBitmapButton.h"
#include "VrnDspWxDlgChoosers.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxDlgSetAMDomain.h"

namespace
{

// Number fields accept values from -1e30 to 1e30; the constructor narrows this for boolean and
// enumerated properties.
constexpr double kFieldLimit = 1e30;
constexpr const char *kBooleanHint = " (0 for false, 1 for true)";

// Relies on the order of the kind codes: every code from kVrnDspAnimBool to kVrnDspAnimReal counts
// as a scalar. A new kind placed between them would get a single number field.
bool IsScalarKind(int Kind)
{
    return Kind >= kVrnDspAnimBool && Kind <= kVrnDspAnimReal;
}

// Turns a colour coordinate into a byte by cutting off the fraction, then clamps it: 0.5 gives
// 127.5 and so 127, 1.2 gives 306 and so 255, and -0.1 ends at 0.
unsigned char ChannelOf(double Coordinate)
{
    return static_cast<unsigned char>(std::clamp(static_cast<int>(255.0 * Coordinate), 0, 255));
}

// The qualified call reads the raw text of the field. That tells an empty field from one that
// holds 0, which the numeric value could not.
bool HasText(const VrnDspWxRealSpinCtrlClass *Field)
{
    return !Field->wxTextCtrl::GetValue().empty();
}

} // namespace

VrnDspWxDlgAnimCreateClass::VrnDspWxDlgAnimCreateClass(VrnDspAnimatableObjectClass *Property,
                                                       wxWindow *Control)
    : VrnDspWxDlgClass(VrnDspMainFrameWindow(), wxID_ANY,
                       Property != nullptr
                           ? "Set Property Animation: " + VrnDspUtf8ToWx(Property->Name())
                           : wxString("Create animation using an existing curve"),
                       wxDefaultPosition, wxDefaultSize,
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "animationDlg"),
      Property(Property), Control(Control)
{
    CentreOnParent(wxBOTH);
    auto *top = new wxBoxSizer(wxVERTICAL);
    top->Add(new VrnDspWxPanelTitleTextCtrlClass(false, true, false, this, wxID_ANY,
                                                 "Linear Animation",
                                                 "Create a linear animation between two values.",
                                                 wxDefaultPosition, wxSize(200, -1), 0, "text"),
             0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
    // Without a property the kind is 0 and there is no present animation. The two times are filled
    // from shown in every case, the values only if shown.Linear says that the present animation is
    // a linear one.
    const int kind = Property != nullptr ? Property->Kind() : 0;
    const VPObjectStruct *present = Property != nullptr ? Property->Animation() : nullptr;
    const VrnDspLinearAnimationStruct shown = VrnDspReadLinearAnimation(present);
    // This tests for any present animation, linear or not, because OK replaces either.
    if (present != nullptr) {
        top->Add(-1, 20);
        top->Add(VrnDspNewStaticText(this, "This object already has an animation attribute.\n"
                                           "It will be overridden by the new one."),
                 0, wxLEFT, 30);
    }

    auto *times = new wxBoxSizer(wxHORIZONTAL);
    StartTime = NewField(8, 0, "Sets the starting time of the animation.");
    EndTime = NewField(8, 0, "Sets the termination time of the animation.");
    StartTime->SetValue(shown.StartTime);
    EndTime->SetValue(shown.EndTime);
    times->Add(VrnDspNewStaticText(this, "Start Time: "), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 30);
    times->Add(StartTime, 0, wxLEFT, 22);
    times->Add(VrnDspNewStaticText(this, "End Time: "), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 25);
    times->Add(EndTime, 0, wxLEFT, 20);
    times->Add(10, -1);
    top->Add(times, 0, wxTOP | wxBOTTOM, 15);

    // Two rows of four cells, filled from left to right. Every branch that uses the grid must add
    // exactly four cells per row: a vector takes a label and three fields, while a scalar or a
    // colour takes a label, one input and two empty cells. Without the empty cells the end label
    // would land in the third column of the first row.
    auto *values = new wxFlexGridSizer(2, 4, 20, 20);
    wxWindow *startLabel = VrnDspNewStaticText(this, "Start Value: ");
    wxWindow *endLabel = VrnDspNewStaticText(this, "End Value: ");
    if (IsScalarKind(kind)) {
        const wxString hint = kind == kVrnDspAnimBool ? kBooleanHint : "";
        StartValues.push_back(NewField(8, 2, ""));
        EndValues.push_back(NewField(8, 2, ""));
        StartValues[0]->SetToolTip("Sets the initial value of the animated scalar." + hint);
        EndValues[0]->SetToolTip("Sets the final value of the animated scalar." + hint);
        if (shown.Linear) {
            StartValues[0]->SetValue(shown.StartValue[0]);
            EndValues[0]->SetValue(shown.EndValue[0]);
        }
        // A boolean is limited to 0 and 1, an enumerated property to its own Min and Max. For
        // other scalars the cast gives null and the wide default range stays.
        if (kind == kVrnDspAnimBool) {
            StartValues[0]->SetRange(0, 1);
            EndValues[0]->SetRange(0, 1);
        } else if (auto *enumerated = dynamic_cast<VrnDspAnimatableEnumClass *>(Property)) {
            StartValues[0]->SetRange(enumerated->Min, enumerated->Max);
            EndValues[0]->SetRange(enumerated->Min, enumerated->Max);
        }
        for (auto [label, field] : {std::pair{startLabel, StartValues[0]}, {endLabel, EndValues[0]}}) {
            values->Add(label, 0, wxALIGN_CENTER_VERTICAL);
            values->Add(field);
            values->Add(0, 0);
            values->Add(0, 0);
        }
    } else if (kind == kVrnDspAnimRGBA) {
        // The colours go from coordinates to bytes here, and OnOK turns them back. If the present
        // animation is not linear, both buttons start with the default colour of the struct.
        if (shown.Linear) {
            StartColour = {ChannelOf(shown.StartValue[0]), ChannelOf(shown.StartValue[1]),
                           ChannelOf(shown.StartValue[2])};
            EndColour = {ChannelOf(shown.EndValue[0]), ChannelOf(shown.EndValue[1]),
                         ChannelOf(shown.EndValue[2])};
        }
        const wxSize size(25 * CharWidth, CharHeight + 2);
        StartColourButton = new VrnDspWxBitmapButton(this, kStartColourId, wxDefaultPosition, size,
                                                     0, nullptr);
        EndColourButton = new VrnDspWxBitmapButton(this, kEndColourId, wxDefaultPosition, size, 0,
                                                   nullptr);
        StartColourButton->SetColor(StartColour, "Start Color");
        EndColourButton->SetColor(EndColour, "End Color");
        StartColourButton->SetToolTip("Sets the initial value of the animated color.");
        EndColourButton->SetToolTip("Sets the final value of the animated color.");
        // Both buttons share one handler, which tells them apart by their ids.
        StartColourButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgAnimCreateClass::OnPickColour, this);
        EndColourButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgAnimCreateClass::OnPickColour, this);
        for (auto [label, button] :
             {std::pair{startLabel, StartColourButton}, {endLabel, EndColourButton}}) {
            values->Add(label, 0, wxALIGN_CENTER_VERTICAL);
            values->Add(button, 0, wxRIGHT, 20);
            values->Add(0, 0);
            values->Add(0, 0);
        }
    } else if (kind == kVrnDspAnimVec) {
        const char *axes[3] = {"X", "Y", "Z"};
        // Fields are added in the order X, Y, Z, so index i means the same axis in the fields and
        // in the animation struct. OnOK depends on this when it copies the values back.
        for (int i = 0; i < 3; i++) {
            StartValues.push_back(NewField(5, 2, ""));
            EndValues.push_back(NewField(5, 2, ""));
            StartValues[i]->SetToolTip(wxString("Sets the initial ") + axes[i] +
                                       " value of the animated vector.");
            EndValues[i]->SetToolTip(wxString("Sets the final ") + axes[i] +
                                     " value of the animated vector.");
            if (shown.Linear) {
                StartValues[i]->SetValue(shown.StartValue[i]);
                EndValues[i]->SetValue(shown.EndValue[i]);
            }
        }
        values->Add(startLabel, 0, wxALIGN_CENTER_VERTICAL);
        for (VrnDspWxRealSpinCtrlClass *field : StartValues)
            values->Add(field);
        values->Add(endLabel, 0, wxALIGN_CENTER_VERTICAL);
        for (VrnDspWxRealSpinCtrlClass *field : EndValues)
            values->Add(field);
    } else {
        // The labels were created as children of the dialog before the kind was looked at. No
        // sizer places them in this branch, so they have to be hidden.
        startLabel->Hide();
        endLabel->Hide();
    }
    top->Add(values, 0, wxLEFT, 30);

    top->Add(-1, 20);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    auto *ok = new wxButton(this, wxID_OK, "OK");
    ok->SetToolTip("Click to create an animation.");
    // This is the class's own OnOK, which closes the dialog only through FinishEdit. After an
    // error message the dialog is still open with the user's input.
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgAnimCreateClass::OnOK, this);
    buttons->Add(ok);
    // A present animation implies a property, so OnRemoveAnimation can use Property without a test
    // as long as its button is made only here.
    if (present != nullptr) {
        auto *remove = new wxButton(this, kRemoveAnimationId, "Remove Animation");
        remove->SetToolTip("Click to remove an existing animation.");
        remove->Bind(wxEVT_BUTTON, &VrnDspWxDlgAnimCreateClass::OnRemoveAnimation, this);
        buttons->Add(remove, 0, wxLEFT, 10);
    }
    auto *cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    cancel->SetToolTip("Click to cancel animation creation.");
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    buttons->Add(cancel, 0, wxLEFT, 10);
    top->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

// Width counts characters and ExtraHeight is added to the height of one character line. ToolTip
// must not be null, since its first character is read; an empty text sets no tip, and the caller
// can set one later.
VrnDspWxRealSpinCtrlClass *VrnDspWxDlgAnimCreateClass::NewField(int Width, int ExtraHeight,
                                                               const char *ToolTip)
{
    auto *field = new VrnDspWxRealSpinCtrlClass(0.0, 0.0, -kFieldLimit, kFieldLimit, 0.005, 0.02,
                                                this, wxID_ANY, 0,
                                                wxSize(Width * CharWidth, CharHeight + ExtraHeight),
                                                0, false);
    if (ToolTip[0] != '\0')
        field->SetToolTip(ToolTip);
    return field;
}

void VrnDspWxDlgAnimCreateClass::OnPickColour(wxCommandEvent &Event)
{
    const bool start = Event.GetId() == kStartColourId;
    // A reference to the member, so the picked colour is stored directly for OnOK to read. An id
    // other than the start button's means the end colour.
    VrnDspRGBColorStruct &colour = start ? StartColour : EndColour;
    const unsigned char rgb[3] = {colour.Red, colour.Green, colour.Blue};
    VrnDspWxDlgColorClass chooser(this, &VrnDspGetColorDialogData(rgb));
    if (chooser.ShowModal() != wxID_OK)
        return;
    unsigned char rgba[4];
    VrnDspColorToRGBA(rgba, chooser.GetColourData().GetColour());
    colour.Red = rgba[0];
    colour.Green = rgba[1];
    colour.Blue = rgba[2];
    // Alpha is kept with the colour, but OnOK passes on only red, green and blue.
    colour.Alpha = rgba[3];
    (start ? StartColourButton : EndColourButton)
        ->SetColor(colour, start ? "Start Color" : "End Color");
}

void VrnDspWxDlgAnimCreateClass::OnOK(wxCommandEvent &)
{
    const int kind = Property != nullptr ? Property->Kind() : 0;
    // A kind outside this range has no value to set, so OK does nothing and the dialog stays open.
    if (kind < kVrnDspAnimBool || kind > kVrnDspAnimVec)
        return;
    // For a colour both field lists are empty and only the two times are checked, as the buttons
    // always hold a colour.
    bool filled = HasText(StartTime) && HasText(EndTime);
    for (const auto *fields : {&StartValues, &EndValues})
        for (const VrnDspWxRealSpinCtrlClass *field : *fields)
            filled = filled && HasText(field);
    if (!filled) {
        VrnDspWxDlgErrorClass error(kVrnDspFillAllFields);
        error.ShowModal();
        return;
    }
    VrnDspLinearAnimationStruct values;
    values.StartTime = StartTime->GetRealValue();
    values.EndTime = EndTime->GetRealValue();
    if (kind == kVrnDspAnimRGBA) {
        // Dividing by 255.0 keeps the fraction that an integer division would lose: 255 becomes
        // 1.0 and 51 becomes 0.2.
        values.StartValue = {StartColour.Red / 255.0, StartColour.Green / 255.0,
                             StartColour.Blue / 255.0};
        values.EndValue = {EndColour.Red / 255.0, EndColour.Green / 255.0, EndColour.Blue / 255.0};
    } else {
        // Runs once for a scalar and three times for a vector. The constructor adds start and end
        // fields in pairs, so one length serves both lists. Elements that are not written keep the
        // defaults of the struct.
        for (size_t i = 0; i < StartValues.size(); i++) {
            values.StartValue[i] = StartValues[i]->GetRealValue();
            values.EndValue[i] = EndValues[i]->GetRealValue();
        }
    }
    // Only a refused time domain counts as a failure here; with any other result the edit is
    // finished.
    if (VrnDspSetLinearPropertyAnimation(*Property, values) == kVrnDspAnimationDomainRefused) {
        // The kernel cannot map a curve onto an empty or reversed time domain.
        VrnDspWxDlgErrorClass error(kVrnDspIllegalTimeDomain);
        error.ShowModal();
        return;
    }
    FinishEdit();
}

void VrnDspWxDlgAnimCreateClass::OnRemoveAnimation(wxCommandEvent &)
{
    VrnDspWxDlgConfirmClass confirm(VrnDspMainFrameWindow(), "Are you sure you want to remove",
                                    "animation from this widget?", "", false);
    if (confirm.ShowModal() != wxID_OK)
        return;
    VrnDspRemovePropertyAnimation(*Property);
    FinishEdit();
}

// Must run after the property has been changed, because the tool tip helper asks the property
// whether it is animated. The dialog has to be running modally, as EndModal ends that loop and
// hands wxID_OK to the caller.
void VrnDspWxDlgAnimCreateClass::FinishEdit()
{
    if (Control != nullptr)
        VrnDspAddAnimationToolTip(Control, Property);
    VrnDspDialogsHost &host = VrnDspGetDialogsHost();
    // The animation manager is reopened only if it already shows the graph this property belongs
    // to. A property without an owner belongs to the window properties graph. One with an owner
    // needs the single object graph of that same owner, and a known Control.
    if (host.HasAnimMngr()) {
        VrnDspDbObjectClass *owner = Property->OwnerObject();
        const int graph = host.GetAnimMngrGraphKind();
        if (owner == nullptr && graph == kVrnDspAnimGraphWindowProps)
            host.OpenAnimMngrOglProps();
        else if (owner != nullptr && Control != nullptr && graph == kVrnDspAnimGraphSingleObject &&
                 host.GetAnimMngrObject() == owner)
            host.OpenAnimMngrSingleObject(owner);
    }
    EndModal(wxID_OK);
}

void VrnDspAddAnimationToolTip(wxWindow *Control, const VrnDspAnimatableObjectClass *Property)
{
    if (Control == nullptr || Property == nullptr || !Property->IsAnimated())
        return;
    const wxString tip = Control->GetToolTipText();
    // Both the event handler's constructor and FinishEdit call this for the same control; without
    // the test each further edit would add the hint again.
    if (!tip.Contains(kVrnDspAnimationToolTipHint))
        Control->SetToolTip(tip + kVrnDspAnimationToolTipHint);
}

// Create this with new, because it deletes itself. Pushing it puts it ahead of the control's own
// handlers, so it sees a left press first. Property is kept as a plain pointer and must stay valid
// for as long as the control can be clicked.
VrnDspAnimEventHandlerClass::VrnDspAnimEventHandlerClass(VrnDspAnimatableObjectClass *Property,
                                                         wxWindow *Control)
    : Property(Property), Control(Control)
{
    Control->PushEventHandler(this);
    VrnDspAddAnimationToolTip(Control, Property);
    Bind(wxEVT_LEFT_DOWN, &VrnDspAnimEventHandlerClass::OnMouse, this);
    Bind(wxEVT_DESTROY, &VrnDspAnimEventHandlerClass::OnControlDestroyed, this);
}

void VrnDspAnimEventHandlerClass::OnMouse(wxMouseEvent &Event)
{
    // Skip passes a plain press on to the control, which would otherwise stop reacting to clicks.
    if (!Event.ControlDown()) {
        Event.Skip();
        return;
    }
    VrnDspWxDlgAnimCreateClass dialog(Property, Control);
    dialog.ShowModal();
}

void VrnDspAnimEventHandlerClass::OnControlDestroyed(wxWindowDestroyEvent &Event)
{
    Event.Skip();
    // Destroy events travel up from child windows, so one may concern a child of the control.
    // Acting on that would drop the handler while the control is still in use.
    if (Event.GetEventObject() != Control)
        return;
    // The control may not go with a handler still pushed on it.
    Control->RemoveEventHandler(this);
    // The handler is still inside its own event here, so the application deletes it later. Without
    // an application object it deletes itself at once, as the last step, and no member is touched
    // afterwards.
    if (wxTheApp != nullptr)
        wxTheApp->ScheduleForDestruction(this);
    else
        delete this;
}
