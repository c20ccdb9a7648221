/*
 * Builds four property panels and moves values between their fields and the program's display
 * settings. Each constructor adds fields whose callbacks pass an entered value on, and a matching
 * setter loads the fields again from a record. The axes and window panels write straight into a
 * record lent by pointer and then tell the host; the mouse panel hands the value to the host
 * without storing it; the object panel edits its own copy and reports which property changed.
 * Filling is raised while fields are loaded, and the axes check box ignores events during that
 * time.
 */
#include "VrnDspPropertyPanelKinds.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstring>

#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspSpin.h"

namespace
{

constexpr double kCoordinateLimit = 1e6;

// The display-property id of a record member (by its name), or -1.
int PropertyIdOf(const VrnDspAnimatableObjectClass *Member)
{
    // Ids run from 1 to kVrnDspPropIdCount inclusive. An id without a name is skipped, and the
    // first equal name wins.
    for (int id = 1; id <= kVrnDspPropIdCount; id++)
        if (const char *name = VrnDspDbGetPropName(id); name != nullptr && std::strcmp(name, Member->Name()) == 0)
            return id;
    return -1;
}

} // namespace

// ---- axes

VrnDspPanelAxesClass::VrnDspPanelAxesClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeAxes, 0, Host, "Axes")
{
    VisibleBox = new wxCheckBox(this, wxID_ANY, "Visible");
    Body->Add(VisibleBox, 0, wxALL, 4);
    VisibleBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
        // Without a record there is nothing to write to, and during SetAxes the change comes from
        // the record itself.
        if (Axes == nullptr || Filling)
            return;
        Axes->Visible = VisibleBox->GetValue() ? 1 : 0;
        // Written with this-> because plain Host would name the constructor's parameter, which the
        // lambda does not capture.
        this->Host.RecordChanged(kVrnDspPanelTypeAxes);
    });
    // The range starts at 1e-6, which leaves zero and negative scales outside it.
    ScaleField = AddField("Scale", wxID_ANY, 1e-6, kCoordinateLimit, [this](double Value) {
        if (Axes == nullptr)
            return;
        Axes->Scale = Value;
        this->Host.RecordChanged(kVrnDspPanelTypeAxes);
    });
    FinishLayout();
}

// Keeps the pointer, not a copy, so State must stay alive until another record or null is set.
// Null detaches the panel: the controls keep their last values and edits are dropped.
void VrnDspPanelAxesClass::SetAxes(VrnDspAxesPropsStruct *State)
{
    Axes = State;
    if (Axes == nullptr)
        return;
    Filling = true;
    VisibleBox->SetValue(Axes->Visible != 0);
    ScaleField->SetValue(Axes->Scale);
    Filling = false;
}

// ---- mouse sensitivity

VrnDspPanelMouseSenseClass::VrnDspPanelMouseSenseClass(wxWindow *Parent,
                                                       VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeMouseSense, 0, Host, "Mouse sensitivity")
{
    static const char *const kLabels[3] = {"Mouse", "Wheel", "High"};
    // Zero can be typed: the frame refuses it with its message.
    for (int i = 0; i < 3; i++)
        Fields[static_cast<size_t>(i)] =
            AddField(kLabels[i], wxID_ANY, 0.0, 1000.0, [this, i](double Value) {
                // The index is cast to the factor's enumerator, so the label order, the
                // enumerators and the order in SetSensitivity must agree.
                this->Host.SetMouseSensitivity(static_cast<VrnDspMouseFactor>(i), Value);
            });
    FinishLayout();
}

void VrnDspPanelMouseSenseClass::SetSensitivity(const VrnDspMouseSensePropsStruct &Record)
{
    Filling = true;
    Fields[0]->SetValue(Record.MouseFactor);
    Fields[1]->SetValue(Record.WheelFactor);
    Fields[2]->SetValue(Record.AlternativeFactor);
    Filling = false;
}

// ---- graphics window

VrnDspPanelOpenGlWinClass::VrnDspPanelOpenGlWinClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeWindowDisplay, 0, Host, "Graphics window")
{
    static const char *const kLabels[3] = {"Near", "Far", "FOV"};
    static const double kMinimum[3] = {-kCoordinateLimit, -kCoordinateLimit, 1.0};
    static const double kMaximum[3] = {kCoordinateLimit, kCoordinateLimit, 179.0};
    for (size_t i = 0; i < Fields.size(); i++)
        Fields[i] = AddField(kLabels[i], wxID_ANY, kMinimum[i], kMaximum[i], [this, i](double Value) {
            if (Props == nullptr)
                return;
            // Looked up at each edit because SetWindowProps can swap the record after the
            // callbacks are made. The order must match kLabels and the setter: field 2, "FOV",
            // writes PerspAngle.
            VrnDspAnimatableRealClass *members[3] = {&Props->ClipPlnNear, &Props->ClipPlnFar,
                                                     &Props->PerspAngle};
            members[i]->Value = Value;
            this->Host.RecordChanged(kVrnDspPanelTypeWindowDisplay);
        });
    FinishLayout();
}

// The record is borrowed and edited in place, so it must outlive its use here; null makes the
// field callbacks do nothing.
void VrnDspPanelOpenGlWinClass::SetWindowProps(VrnDspOglWindowPropsClass *NewProps)
{
    Props = NewProps;
    if (Props == nullptr)
        return;
    Filling = true;
    Fields[0]->SetValue(Props->ClipPlnNear.Value);
    Fields[1]->SetValue(Props->ClipPlnFar.Value);
    Fields[2]->SetValue(Props->PerspAngle.Value);
    Filling = false;
}

// ---- object display

VrnDspPanelOpenGlObjClass::VrnDspPanelOpenGlObjClass(wxWindow *Parent,
                                                     const VrnDspOglObjectPropsClass &Props,
                                                     VrnDspDbObjectClass *FirstObject, int IdBase,
                                                     VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeObjectDisplay, IdBase, Host,
                               FirstObject != nullptr ? "Render options" : "New objects"),
      Record(Props)
{
    // These point into the panel's own Record, not into the caller's Props, so they last as long
    // as the panel.
    VrnDspAnimatableRealClass *members[3] = {&Record.ObjTransp, &Record.PtSize,
                                             &Record.LineWidth};
    static const char *const kLabels[3] = {"Transparency", "Point size", "Line width"};
    static const double kMaximum[3] = {1.0, 100.0, 100.0};
    for (size_t i = 0; i < Fields.size(); i++) {
        VrnDspAnimatableRealClass *member = members[i];
        // Ids follow IdBase in field order: with IdBase 100 the fields get 101, 102 and 103.
        Fields[i] = AddField(kLabels[i], IdBase + 1 + static_cast<int>(i), 0.0, kMaximum[i],
                             [this, member](double Value) {
                                 // Stored before the host is told, so that Record already holds
                                 // the new value during the call. The id passed is -1 when the
                                 // member's name is not in the property table.
                                 member->Value = Value;
                                 this->Host.ObjectPropertyEdited(this, PropertyIdOf(member));
                             });
    }
    FillFields();
    FinishLayout();
}

void VrnDspPanelOpenGlObjClass::SetObjectProps(bool Flag, const VrnDspOglObjectPropsClass &Props,
                                               const VrnDspDbObjectList &Objects)
{
    (void)Flag;
    // Assigned in place: the member addresses captured by the field callbacks stay valid and now
    // reach the new values.
    Record = Props;
    Edited = Objects;
    FillFields();
}

void VrnDspPanelOpenGlObjClass::FillFields()
{
    Filling = true;
    Fields[0]->SetValue(Record.ObjTransp.Value);
    Fields[1]->SetValue(Record.PtSize.Value);
    Fields[2]->SetValue(Record.LineWidth.Value);
    Filling = false;
}

// Drops every entry equal to Object and does nothing if there is none. Only the pointer is
// compared, the object itself is not touched.
void VrnDspPanelOpenGlObjClass::ForgetListed(const VrnDspDbObjectClass *Object)
{
    Edited.erase(std::remove(Edited.begin(), Edited.end(), Object), Edited.end());
}
