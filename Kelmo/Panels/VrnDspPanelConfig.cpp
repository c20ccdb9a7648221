#include "VrnDspPanelConfig.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspSpin.h"
#include "VrnDspToolTipTable.h"

namespace
{

using Rec = VrnDspConfigPanelPropsStruct;

// No upper bound: the kernel's infinity.
constexpr double kUnbounded = 2.3197171528332553e25;

const wxColour kSelectAllColour(0, 160, 0);

} // namespace

VrnDspPanelConfigClass::VrnDspPanelConfigClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kVrnDspPanelTypeConfig, kWindowId, Host,
                               "Configuration Panel")
{
    AddHeading("Object Automatic Highlight");
    AddBox(13001, "Auto highlight", &Rec::AutoHighlight);
    AddColourButtons(0);
    AddReal("Width1:", 13030, 0.01, kUnbounded, [](Rec &P) { return &P.HighlightLineWidth[0]; });
    AddReal("Width2:", 13031, 0.01, kUnbounded, [](Rec &P) { return &P.HighlightLineWidth[1]; });
    AddReal("Width3:", 13032, 0.01, kUnbounded, [](Rec &P) { return &P.HighlightLineWidth[2]; });

    AddHeading("Object Selection");
    AddColourButtons(3);
    AddReal("Width1:", 13036, 0.01, kUnbounded, [](Rec &P) { return &P.SelectionLineWidth[0]; });
    AddReal("Width2:", 13037, 0.01, kUnbounded, [](Rec &P) { return &P.SelectionLineWidth[1]; });
    AddReal("Width3:", 13038, 0.01, kUnbounded, [](Rec &P) { return &P.SelectionLineWidth[2]; });
    AddHeading("Vorn Geometry Type");
    static const struct {
        int Id;
        const char *Label;
        uint32_t Bit;
    } kGeometry[] = {{13005, "Point", 0x4},       {13006, "Vector", 0x8},
                     {13007, "CtlPt", 0x400},     {13008, "Plane", 0x10},
                     {13009, "Poly", 0x1},        {13010, "Curve", 0x40},
                     {13011, "Surface", 0x80},    {13012, "TrimSrf", 0x800},
                     {13013, "TriSrf", 0x4000},   {13014, "Trivar", 0x1000},
                     {13015, "Multivar", 0x10000}, {13016, "String", 0x100},
                     {13017, "Model", 0x8000},    {13018, "VModel", 0x20000}};
    for (const auto &kind : kGeometry)
        AddBit(kind.Id, kind.Label, &Rec::SelectableGeometryKinds, kind.Bit);
    GeometryAll = new wxCheckBox(this, 13019, "Select All");
    GeometryAll->SetForegroundColour(kSelectAllColour);
    Body->Add(GeometryAll, 0, wxALL, 2);
    GeometryAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
        OnSelectAll(GeometryAll, &Rec::SelectableGeometryKinds, kAllGeometryKinds);
    });
    AddHeading("Kelmo Object Type");
    static const struct {
        int Id;
        const char *Label;
        uint32_t Bit;
    } kKinds[] = {{13020, "Geom", 0x2},  {13021, "Camera", 0x8},      {13022, "Light", 0x10},
                  {13023, "Axes", 0x20}, {13025, "TransCtrlr", 0x400}, {13024, "Grid", 0x80}};
    for (const auto &kind : kKinds)
        AddBit(kind.Id, kind.Label, &Rec::SelectableObjectKinds, kind.Bit);
    KindsAll = new wxCheckBox(this, 13026, "Select All");
    KindsAll->SetForegroundColour(kSelectAllColour);
    Body->Add(KindsAll, 0, wxALL, 2);
    KindsAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
        OnSelectAll(KindsAll, &Rec::SelectableObjectKinds, kAllObjectKinds);
    });
    AddReal("Selection distance:", 13048, 1e-5, kUnbounded,
            [](Rec &P) { return &P.SelectionDistance; });
    AddBox(13002, "Highlight selection", &Rec::HighlightSelection);
    AddBox(13003, "Selection On hidden objects", &Rec::SelectionOnHidden);
    AddBox(13004, "Show selection on hierarachy", &Rec::SelectionInHierarchy);

    AddHeading("Tolerances Control");
    AddReal("Subdiv:", 13054, 1e-5, kUnbounded, [](Rec &P) { return &P.SubdivisionTolerance; });
    AddReal("Numeric:", 13055, 1e-14, kUnbounded, [](Rec &P) { return &P.NumericTolerance; });
    AddReal("Step Size:", 13056, 1e-5, kUnbounded, [](Rec &P) { return &P.StepSize; });

    AddHeading("Object Hierarchy");
    AddBox(13040, "Move obj on mouse drag", &Rec::MoveObjectOnDrag);
    AddCollapseField();
    AddHeading("Object Dependency");
    AddBox(13039, "Update", &Rec::UpdateDependents);
    AddBox(13047, "Immediate update", &Rec::ImmediateDependencyUpdate);

    AddHeading("Transform Controller");
    AddControllerShape();
    AddReal("Minimal size:", 13042, 1e-5, kUnbounded, [](Rec &P) { return &P.ControllerMinSize; });
    AddReal("Transparency level:", 13044, 0.0, 1.0,
            [](Rec &P) { return &P.ControllerTransparency; });
    AddReal("Relative tessellation:", 13043, 0.01, 100.0,
            [](Rec &P) { return &P.ControllerRelTessellation; });
    AddBox(13045, "Axis parallel", &Rec::ControllerAxisParallel);
    AddBox(13046, "Hide on start", &Rec::ControllerHideOnStart);

    AddHeading("Full screen mode");
    AddBox(13063, "Open panels", &Rec::FullScreenOpenPanels);
    AddBox(13064, "Update win", &Rec::FullScreenUpdateWin);
    AddScreenIndex();

    AddHeading("Camera Options");
    AddReal("Transition steps:", 13051, 0.0, kUnbounded,
            [](Rec &P) { return &P.CameraTransitionSteps; });
    AddCameraImageName();

    AddHeading("Object printing format");
    AddNumberFormat();

    AddHeading("Interpreter");
    AddBox(13057, "Insert objects to DB on assignment", &Rec::InterpInsertOnAssign);
    AddBox(13058, "Generate script code", &Rec::InterpGenerateScript);
    AddBox(13059, "Save visual attributes", &Rec::InterpSaveVisualAttrs);
    AddBox(13060, "Automatically save script", &Rec::InterpAutoSave);
    AddInterpreterChoice();

    AddHeading("Text window");
    AddFontSize();
    FinishLayout();
}

void VrnDspPanelConfigClass::AddHeading(const char *Text)
{
    Body->Add(new wxStaticText(this, wxID_ANY, Text), 0, wxLEFT | wxTOP, 6);
}

void VrnDspPanelConfigClass::AddBox(int Id, const char *Label,
                                    unsigned char VrnDspConfigPanelPropsStruct::*Byte)
{
    auto *check = new wxCheckBox(this, Id, Label);
    Body->Add(check, 0, wxALL, 2);
    Boxes.push_back({check, Byte, nullptr, 0});
    const size_t index = Boxes.size() - 1;
    check->Bind(wxEVT_CHECKBOX, [this, index](wxCommandEvent &) { OnBox(Boxes[index]); });
}

void VrnDspPanelConfigClass::AddBit(int Id, const char *Label,
                                    uint32_t VrnDspConfigPanelPropsStruct::*Mask, uint32_t Bit)
{
    auto *check = new wxCheckBox(this, Id, Label);
    Body->Add(check, 0, wxLEFT, 12);
    Boxes.push_back({check, nullptr, Mask, Bit});
    const size_t index = Boxes.size() - 1;
    check->Bind(wxEVT_CHECKBOX, [this, index](wxCommandEvent &) { OnBox(Boxes[index]); });
}

void VrnDspPanelConfigClass::AddReal(const char *Label, int Id, double Minimum, double Maximum,
                                     double *(*Member)(VrnDspConfigPanelPropsStruct &))
{
    VrnDspWxRealSpinCtrlClass *field =
        AddField(Label, Id, Minimum, Maximum, [this, Member](double Value) {
            if (Props == nullptr)
                return;
            *Member(*Props) = Value;
            Commit();
        });
    Reals.push_back({field, Member});
    ShowToolTipOnLabel(field);
}

void VrnDspPanelConfigClass::ShowToolTipOnLabel(wxWindow *Field)
{
    // The label is the first window of the field's row.
    if (wxSizer *row = Field->GetContainingSizer())
        if (wxSizerItem *first = row->GetItem(static_cast<size_t>(0)))
            if (wxWindow *label = first->GetWindow())
                if (const char *text = VrnDspToolTipText(Field->GetId()))
                    label->SetToolTip(wxString::FromUTF8(text));
}

void VrnDspPanelConfigClass::SetConfig(VrnDspConfigPanelPropsStruct *Record)
{
    Props = Record;
    Enable(Props != nullptr);
    if (Props == nullptr)
        return;
    Filling = true;
    for (const Box &box : Boxes)
        box.Check->SetValue(box.Byte != nullptr ? (*Props).*box.Byte != 0
                                                : ((*Props).*box.Mask & box.Bit) != 0);
    for (const Real &real : Reals)
        real.Field->SetValue(*real.Member(*Props));
    SyncSelectAll();
    SyncScriptOptions();
    FillOtherControls();
    Filling = false;
}

void VrnDspPanelConfigClass::OnBox(const Box &Which)
{
    if (Props == nullptr || Filling)
        return;
    const bool on = Which.Check->GetValue();
    if (Which.Byte != nullptr) {
        (*Props).*Which.Byte = on ? 1 : 0;
    } else if (on) {
        (*Props).*Which.Mask |= Which.Bit;
    } else {
        (*Props).*Which.Mask &= ~Which.Bit;
    }
    SyncSelectAll();
    SyncScriptOptions();
    Commit();
}

void VrnDspPanelConfigClass::OnSelectAll(wxCheckBox *All,
                                         uint32_t VrnDspConfigPanelPropsStruct::*Mask,
                                         uint32_t Bits)
{
    if (Props == nullptr || Filling)
        return;
    // Only the group's bits change; the rest of the mask stays.
    if (All->GetValue())
        (*Props).*Mask |= Bits;
    else
        (*Props).*Mask &= ~Bits;
    Filling = true;
    for (const Box &box : Boxes)
        if (box.Mask == Mask)
            box.Check->SetValue(All->GetValue());
    Filling = false;
    Commit();
}

void VrnDspPanelConfigClass::SyncSelectAll()
{
    GeometryAll->SetValue((Props->SelectableGeometryKinds & kAllGeometryKinds) ==
                          kAllGeometryKinds);
    KindsAll->SetValue((Props->SelectableObjectKinds & kAllObjectKinds) == kAllObjectKinds);
}

void VrnDspPanelConfigClass::SyncScriptOptions()
{
    // Visual attributes and saving belong to generated script code.
    const bool generate = Props->InterpGenerateScript != 0;
    for (int id : {13059, 13060})
        if (wxWindow *box = FindWindow(id))
            box->Enable(generate);
}

void VrnDspPanelConfigClass::Commit()
{
    Host.RecordChanged(kVrnDspPanelTypeConfig);
}
