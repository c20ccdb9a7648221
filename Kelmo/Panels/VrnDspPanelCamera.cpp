/*
 * Builds the camera page and keeps a working copy of one camera's parameters in step with its
 * controls. SetCamera copies a record in and binds every numeric field to a member of that copy,
 * so an accepted number is already in Record when the change callback runs. The callbacks then
 * hand the whole record to Host.ApplyCameraPanel, unless a fill is under way or no camera is
 * shown. ForgetObject cuts the link to the camera, and both ways of closing take the camera out of
 * interactive transformation before the base class takes over.
 */
#include "VrnDspPanelCamera.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDB.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSpin.h"
#include "VrnDspWidgets.h"
#include "VrnDspWidgetsPanelTitle.h"

namespace
{

constexpr double kUnlimited = 1e30;
constexpr double kSmallStep = 0.005;
constexpr double kLargeStep = 0.02;
// Keeps the camera size strictly above zero.
constexpr double kMinimumSize = 0.00001;

// Field index -> control id.
constexpr int kFieldIds[14] = {10501, 10502, 10503, 10504, 10505, 10506, 10507,
                               10508, 10509, 10511, 10512, 10513, 10514, 10515};

// The index must be below 14 and must run in step with kFieldIds: index 7 yields UpVec[1], and
// index 11, whose id is 10513, yields rest[2], the field of view. The pointer leads into Record,
// so it holds only while that record stays in place.
double *Member(VrnDspCameraParamsStruct &Record, size_t Index)
{
    if (Index < 3)
        return &Record.EyePos[Index];
    if (Index < 6)
        return &Record.LookAt[Index - 3];
    if (Index < 9)
        return &Record.UpVec[Index - 6];
    double *const rest[5] = {&Record.NearClip, &Record.FarClip, &Record.FieldOfView,
                             &Record.AxialOffset, &Record.Size};
    return rest[Index - 9];
}

} // namespace

VrnDspPanelCameraClass::VrnDspPanelCameraClass(wxWindow *Parent, int WindowId,
                                               VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeCamera, WindowId, Host, "")
{
    SetId(WindowId);
    Body->Add(new VrnDspWxPanelTitleTextCtrlClass(false, false, false, this, wxID_ANY,
                                                  "Camera Options Panel",
                                                  "A panel to control camera options",
                                                  wxDefaultPosition, wxDefaultSize, 0, "title"),
              0, wxEXPAND | wxALL, 2);

    for (size_t i = 0; i < Fields.size(); i++) {
        // The ids skip 10510, which belongs to the projection box, so they cannot be computed from
        // the index.
        const int id = kFieldIds[i];
        const double minimum = id == kFieldOfViewId ? 1.0
                               : id == kSizeId      ? kMinimumSize
                                                    : -kUnlimited;
        const double maximum = id == kFieldOfViewId ? 179.0 : kUnlimited;
        Fields[i] = MakeField(id, minimum, maximum);
    }
    // Labels carry their field's id (and so its tool tip); made after the
    // fields so that looking a control up by id finds the field.
    auto label = [this](int Id, const char *Text) { return new wxStaticText(this, Id, Text); };

    auto *parameters = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Camera Parameters");
    static const char *const kRows[3] = {"Eye location:", "Look at location:", "Look up vector:"};
    for (size_t row = 0; row < 3; row++) {
        parameters->Add(new wxStaticText(this, wxID_ANY, kRows[row]), 0, wxTOP | wxLEFT, 3);
        // The grid fills row by row, so the three axis labels must all be added before the three
        // fields to stand above them. Row 2, axis 1 takes index 3 * 2 + 1 = 7.
        auto *grid = new wxFlexGridSizer(2, 3, 0, 2);
        static const char *const kAxes[3] = {"x", "y", "z"};
        for (size_t axis = 0; axis < 3; axis++)
            grid->Add(label(kFieldIds[3 * row + axis], kAxes[axis]), 0, wxALIGN_CENTER);
        for (size_t axis = 0; axis < 3; axis++)
            grid->Add(Fields[3 * row + axis], 1, wxEXPAND);
        parameters->Add(grid, 0, wxEXPAND | wxALL, 2);
    }
    Body->Add(parameters, 0, wxEXPAND | wxALL, 2);

    // The order matters: SetCamera and OnProjectionType take entry 1 as perspective and entry 0 as
    // orthographic.
    const wxString choices[2] = {"&Orthographic", "&Perspective"};
    Projection = new wxRadioBox(this, kProjectionId, "Projection Type", wxDefaultPosition,
                                wxDefaultSize, 2, choices, 2, wxRA_SPECIFY_COLS);
    Projection->Bind(wxEVT_RADIOBOX, &VrnDspPanelCameraClass::OnProjectionType, this);
    Body->Add(Projection, 0, wxEXPAND | wxALL, 2);

    auto *view = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Field of View");
    view->Add(label(kFieldOfViewId, "FOV"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    view->Add(Fields[11], 1);
    Body->Add(view, 0, wxEXPAND | wxALL, 2);

    auto *clipping = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Clipping Planes");
    clipping->Add(label(kNearId, "Near"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    clipping->Add(Fields[9], 1);
    clipping->Add(label(kFarId, "Far"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    clipping->Add(Fields[10], 1);
    Body->Add(clipping, 0, wxEXPAND | wxALL, 2);

    auto *display = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Display");
    auto *displayGrid = new wxFlexGridSizer(2, 2, 2, 4);
    displayGrid->Add(label(kDisplacementId, "Line of sight's\nDisplacement"), 0,
                     wxALIGN_CENTER_VERTICAL);
    displayGrid->Add(Fields[12], 1, wxALIGN_CENTER_VERTICAL);
    displayGrid->Add(label(kSizeId, "Camera Size"), 0, wxALIGN_CENTER_VERTICAL);
    displayGrid->Add(Fields[13], 1, wxALIGN_CENTER_VERTICAL);
    display->Add(displayGrid, 0, wxALL, 2);
    Body->Add(display, 0, wxEXPAND | wxALL, 2);

    FinishLayout();
}

// The field is a child of the panel and is destroyed with it, so Fields can hold plain pointers
// and the callback can capture this.
VrnDspWxRealSpinCtrlClass *VrnDspPanelCameraClass::MakeField(int Id, double Minimum, double Maximum)
{
    auto *field =
        new VrnDspWxRealSpinCtrlClass(0.0, 0.0, Minimum, Maximum, kSmallStep, kLargeStep, this, Id,
                                      0, wxSize(GetLayoutCharWidth() * 9, -1), 0, false);
    field->ChangeCallback = [this](double, VrnDspWxRealSpinCtrlClass *) { OnFieldChange(); };
    return field;
}

void VrnDspPanelCameraClass::SetCamera(VrnDspDbObjectCameraClass *Camera,
                                       const VrnDspCameraParamsStruct &NewRecord)
{
    // A change callback that runs during the fill returns early in OnFieldChange, so a half-bound
    // record never reaches the host.
    Filling = true;
    Record = NewRecord;
    Shown = Camera;
    // Binding shows the member and writes back its value brought into range.
    for (size_t i = 0; i < Fields.size(); i++) {
        // Any value of Perspective other than 1 shows as orthographic; the record keeps its value
        // until the user picks an entry.
        if (i == 9)
            Projection->SetSelection(Record.Perspective == 1 ? 1 : 0);
        // Binding to the panel's own copy means that clamping changes Record and not the caller's
        // record.
        Fields[i]->BindVariable(Member(Record, i));
    }
    Filling = false;
}

VrnDspDbObjectClass *VrnDspPanelCameraClass::EditedObject() const
{
    return Shown;
}

void VrnDspPanelCameraClass::ForgetObject()
{
    // With no camera the edit handlers return at once and ReleaseFromTransform does nothing, so
    // the page can stay open after the object is gone.
    Shown = nullptr;
    for (VrnDspWxRealSpinCtrlClass *field : Fields)
        field->Disable();
    Projection->Disable();
}

// The field has already stored the accepted number in the working record;
// the text being typed stays as it is (no panel is refilled).
void VrnDspPanelCameraClass::OnFieldChange()
{
    if (Filling || Shown == nullptr)
        return;
    Host.ApplyCameraPanel(Shown, Record, false);
}

void VrnDspPanelCameraClass::OnProjectionType(wxCommandEvent &Event)
{
    (void)Event;
    if (Filling || Shown == nullptr)
        return;
    Record.Perspective = Projection->GetSelection() == 1 ? 1 : 0;
    // Passes true where OnFieldChange passes false: a radio choice leaves no half-typed text to
    // protect.
    Host.ApplyCameraPanel(Shown, Record, true);
}

void VrnDspPanelCameraClass::ReleaseFromTransform()
{
    // Another camera under transformation is left alone, because the pointers must match.
    VrnDBClass *db = VrnDspGetDB();
    if (db != nullptr && Shown != nullptr && db->CameraUnderTransform == Shown)
        db->RemoveFromTransformSet(Shown);
}

void VrnDspPanelCameraClass::AcceptAndClose(wxEvent &Event)
{
    ReleaseFromTransform();
    VrnDspPropertyPanelClass::AcceptAndClose(Event);
}

void VrnDspPanelCameraClass::CancelAndClose(wxEvent &Event)
{
    // The Cancel button sends wxEVT_BUTTON and skips the question. A refusal returns before the
    // release, so the camera stays under transformation.
    if (Event.GetEventType() != wxEVT_BUTTON && !ConfirmCancel())
        return;
    ReleaseFromTransform();
    VrnDspPropertyPanelClass::CancelAndClose(Event);
}
