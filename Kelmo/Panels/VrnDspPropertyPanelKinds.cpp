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

} // namespace

// ---- camera

VrnDspPanelCameraClass::VrnDspPanelCameraClass(wxWindow *Parent, int IdBase,
                                               VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeCamera, IdBase, Host, "Camera")
{
    static const char *const kVectorLabels[9] = {"Eye X",    "Eye Y",    "Eye Z",
                                                 "Look at X", "Look at Y", "Look at Z",
                                                 "Up X",     "Up Y",     "Up Z"};
    for (int i = 0; i < 9; i++) {
        double *member = i < 3 ? &Record.EyePos[i] : i < 6 ? &Record.LookAt[i - 3]
                                                           : &Record.UpVec[i - 6];
        Fields[static_cast<size_t>(i)] =
            AddField(kVectorLabels[i], IdBase + 1 + i, -kCoordinateLimit, kCoordinateLimit,
                     [this, member](double Value) { Edited(member, Value); });
    }
    Fields[9] = AddField("Near", IdBase + 11, -kCoordinateLimit, kCoordinateLimit,
                         [this](double Value) { Edited(&Record.NearClip, Value); });
    Fields[10] = AddField("Far", IdBase + 12, -kCoordinateLimit, kCoordinateLimit,
                          [this](double Value) { Edited(&Record.FarClip, Value); });
    Fields[11] = AddField("FOV", IdBase + 13, 1.0, 179.0,
                          [this](double Value) { Edited(&Record.FieldOfView, Value); });
    FinishLayout();
}

void VrnDspPanelCameraClass::SetCamera(VrnDspDbObjectCameraClass *Camera,
                                       const VrnDspCameraParamsStruct &NewRecord)
{
    Shown = Camera;
    Record = NewRecord;
    const double values[12] = {Record.EyePos[0], Record.EyePos[1], Record.EyePos[2],
                               Record.LookAt[0], Record.LookAt[1], Record.LookAt[2],
                               Record.UpVec[0],  Record.UpVec[1],  Record.UpVec[2],
                               Record.NearClip,  Record.FarClip,   Record.FieldOfView};
    Filling = true;
    for (size_t i = 0; i < Fields.size(); i++)
        Fields[i]->SetValue(values[i]);
    Filling = false;
}

VrnDspDbObjectClass *VrnDspPanelCameraClass::EditedObject() const
{
    return Shown;
}

void VrnDspPanelCameraClass::ForgetObject()
{
    Shown = nullptr;
    for (VrnDspWxRealSpinCtrlClass *field : Fields)
        field->Disable();
}

void VrnDspPanelCameraClass::Edited(double *Member, double Value)
{
    if (Shown == nullptr)
        return;
    *Member = Value;
    Host.ApplyCameraPanel(Shown, Record);
}

// ---- light

VrnDspPanelLightSourceClass::VrnDspPanelLightSourceClass(wxWindow *Parent, int IdBase,
                                                         VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeLight, IdBase, Host, "Light")
{
    static const char *const kLabels[4] = {"X", "Y", "Z", "W"};
    for (int i = 0; i < 4; i++)
        Fields[static_cast<size_t>(i)] =
            AddField(kLabels[i], IdBase + 1 + i, -kCoordinateLimit, kCoordinateLimit,
                     [this, i](double Value) {
                         if (Shown == nullptr)
                             return;
                         Record.Position[i] = Value;
                         this->Host.ApplyLightPanel(Shown, Record);
                     });
    FinishLayout();
}

void VrnDspPanelLightSourceClass::SetLight(VrnDspDbObjectLightClass *Light,
                                           const VrnDspLightParamsStruct &NewRecord)
{
    Shown = Light;
    Record = NewRecord;
    Filling = true;
    for (size_t i = 0; i < Fields.size(); i++)
        Fields[i]->SetValue(Record.Position[i]);
    Filling = false;
}

VrnDspDbObjectClass *VrnDspPanelLightSourceClass::EditedObject() const
{
    return Shown;
}

void VrnDspPanelLightSourceClass::ForgetObject()
{
    Shown = nullptr;
    for (VrnDspWxRealSpinCtrlClass *field : Fields)
        field->Disable();
}

// ---- grid and shadows

VrnDspPanelGridShadowClass::VrnDspPanelGridShadowClass(wxWindow *Parent,
                                                       VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeGridShadow, 0, Host, "Grid and shadows")
{
    static const char *const kBoxLabels[4] = {"XY plane", "XZ plane", "YZ plane", "Grid lines"};
    for (size_t i = 0; i < PlaneBoxes.size(); i++) {
        PlaneBoxes[i] = new wxCheckBox(this, wxID_ANY, kBoxLabels[i]);
        Body->Add(PlaneBoxes[i], 0, wxALL, 3);
        PlaneBoxes[i]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { Edited(); });
    }
    static const char *const kStepLabels[3] = {"Move step", "Turn step", "Scale step"};
    for (size_t i = 0; i < StepFields.size(); i++)
        StepFields[i] = AddField(kStepLabels[i], wxID_ANY, 0.0, kCoordinateLimit,
                                 [this](double) { Edited(); });
    FinishLayout();
}

void VrnDspPanelGridShadowClass::SetGridShadow(VrnDspGridShadowPropsStruct *Record)
{
    Grid = Record;
    if (Grid == nullptr)
        return;
    Filling = true;
    PlaneBoxes[0]->SetValue(Grid->ShowXYPlane != 0);
    PlaneBoxes[1]->SetValue(Grid->ShowXZPlane != 0);
    PlaneBoxes[2]->SetValue(Grid->ShowYZPlane != 0);
    PlaneBoxes[3]->SetValue(Grid->DrawGridLines != 0);
    StepFields[0]->SetValue(Grid->TranslationSnapStep);
    StepFields[1]->SetValue(Grid->RotationSnapStep);
    StepFields[2]->SetValue(Grid->ScaleSnapFactor);
    Filling = false;
}

void VrnDspPanelGridShadowClass::Edited()
{
    if (Grid == nullptr || Filling)
        return;
    Grid->ShowXYPlane = PlaneBoxes[0]->GetValue() ? 1 : 0;
    Grid->ShowXZPlane = PlaneBoxes[1]->GetValue() ? 1 : 0;
    Grid->ShowYZPlane = PlaneBoxes[2]->GetValue() ? 1 : 0;
    Grid->DrawGridLines = PlaneBoxes[3]->GetValue() ? 1 : 0;
    Grid->TranslationSnapStep = StepFields[0]->GetRealValue();
    Grid->RotationSnapStep = StepFields[1]->GetRealValue();
    Grid->ScaleSnapFactor = StepFields[2]->GetRealValue();
    Host.RecordChanged(kVrnDspPanelTypeGridShadow);
}
