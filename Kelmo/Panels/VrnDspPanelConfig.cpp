/*
 * Lays out the settings page box by box and ties its check boxes and real fields to a record that
 * the caller owns. The helpers that make these controls file them in Boxes or Reals with the
 * member they edit, so SetConfig can fill them by walking the two lists. An edit writes straight
 * into the record through Props and ends in Commit, which tells the host. The edit handlers here
 * do nothing while Props is null or Filling is set.
 */
#include "VrnDspPanelConfig.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDspSpin.h"
#include "misc.h"

namespace
{

using Rec = VrnDspConfigPanelPropsStruct;

// No upper bound.
constexpr double kUnbounded = VORN_INFINITY;

} // namespace

VrnDspPanelConfigClass::VrnDspPanelConfigClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host)
    : VrnDspPropertyPanelClass(Parent, kWindowId, wxSize(255, -1), kVrnDspPanelTypeConfig, Host,
                               "Configuration Panel", "A panel to control general configurations")
{
    // Body is where AddBox puts its controls, and it changes with each box begun below. Column
    // remembers the page's own sizer meanwhile.
    Column = Body;

    BeginBox("Object Automatic Highlight");
    AddBox(13001, "Auto highlight", &Rec::AutoHighlight);
    static const int kHighlightWidthIds[3] = {13030, 13031, 13032};
    // A pointer to member cannot name one element of an array, so small functions return the
    // address instead. They capture nothing and so convert to the plain function pointer
    // RealMember.
    RealMember highlightWidths[3] = {[](Rec &P) { return &P.HighlightLineWidth[0]; },
                                     [](Rec &P) { return &P.HighlightLineWidth[1]; },
                                     [](Rec &P) { return &P.HighlightLineWidth[2]; }};
    AddColourGroup(0, kHighlightWidthIds, highlightWidths);

    BeginBox("Object Selection");
    static const int kSelectionWidthIds[3] = {13036, 13037, 13038};
    RealMember selectionWidths[3] = {[](Rec &P) { return &P.SelectionLineWidth[0]; },
                                     [](Rec &P) { return &P.SelectionLineWidth[1]; },
                                     [](Rec &P) { return &P.SelectionLineWidth[2]; }};
    // The first argument is the index of the group's first colour button: 0 is High1, 3 is Slct1.
    AddColourGroup(3, kSelectionWidthIds, selectionWidths);
    AddFilters();
    // The field is built as an argument and so exists before the label that takes the same id. Its
    // lower bound of 1e-5 keeps the distance above zero.
    AddLabelled(13048, "Selection distance:",
                NewReal({13048, 1e-5, kUnbounded, 0.01, 0.05, 9},
                        [](Rec &P) { return &P.SelectionDistance; }));
    AddBox(13002, "Highlight selection", &Rec::HighlightSelection);
    AddBox(13003, "Selection On hidden objects", &Rec::SelectionOnHidden);
    AddBox(13004, "Show selection on hierarachy", &Rec::SelectionInHierarchy);

    BeginBox("Tolerances Control");
    AddTolerances();

    BeginBox("Object Hierarchy");
    AddBox(13040, "Move obj on mouse drag", &Rec::MoveObjectOnDrag);
    AddLabelled(13052, "Collapse on load:", NewCollapseField());

    BeginBox("Object Dependency");
    AddBox(13039, "Update", &Rec::UpdateDependents);
    AddBox(13047, "Immediate update", &Rec::ImmediateDependencyUpdate);

    BeginBox("Transform Controller");
    AddControllerGrid();
    AddBox(13045, "Axis parallel", &Rec::ControllerAxisParallel);
    AddBox(13046, "Hide on start", &Rec::ControllerHideOnStart);

    BeginBox("Full screen mode");
    AddBox(13063, "Open panels", &Rec::FullScreenOpenPanels);
    AddBox(13064, "Update win", &Rec::FullScreenUpdateWin);
    AddLabelled(13065, "Display screen index:", NewScreenIndex());

    BeginBox("Camera Options");
    AddCameraGrid();

    BeginBox("Object printing format");
    AddLabelled(13049, "Format:", NewNumberFormat());

    BeginBox("Interpreter");
    AddBox(13057, "Insert objects to DB on assignment", &Rec::InterpInsertOnAssign);
    AddBox(13058, "Generate script code", &Rec::InterpGenerateScript);
    AddBox(13059, "Save visual attributes", &Rec::InterpSaveVisualAttrs);
    AddBox(13060, "Automatically save script", &Rec::InterpAutoSave);
    AddLabelled(13061, "Interp type:", NewInterpreterChoice());

    BeginBox("Text window");
    AddLabelled(13066, "Font size:", NewFontSize());

    // Body must mean the whole page again, not the last box, before FinishLayout runs.
    Body = Column;
    FinishLayout();
    // The boxes are wider than a narrow page: it scrolls both ways, by pixels.
    SetScrollRate(1, 1);
    ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_DEFAULT);
    // Sets the virtual size from the sizer's minimum size; the scroll range follows from it.
    FitInside();
    Bind(wxEVT_LEFT_DOWN, &VrnDspPanelConfigClass::OnMouse, this);
}

wxCheckBox *VrnDspPanelConfigClass::AddBox(int Id, const char *Label,
                                           unsigned char VrnDspConfigPanelPropsStruct::*Byte)
{
    auto *check = new wxCheckBox(this, Id, Label);
    Body->Add(check, 0, wxALL, 2);
    Boxes.push_back({check, Byte, nullptr, 0});
    // The handler keeps an index, not a reference, because adding later boxes can move the
    // vector's elements.
    const size_t index = Boxes.size() - 1;
    check->Bind(wxEVT_CHECKBOX, [this, index](wxCommandEvent &) { OnBox(Boxes[index]); });
    return check;
}

// Unlike AddBox, this leaves placing the box to the caller. An entry has either Byte or Mask set,
// and the null Byte is what tells OnBox to work on the bit.
wxCheckBox *VrnDspPanelConfigClass::NewBit(int Id, const char *Label,
                                           uint32_t VrnDspConfigPanelPropsStruct::*Mask, uint32_t Bit)
{
    auto *check = new wxCheckBox(this, Id, Label);
    Boxes.push_back({check, nullptr, Mask, Bit});
    const size_t index = Boxes.size() - 1;
    check->Bind(wxEVT_CHECKBOX, [this, index](wxCommandEvent &) { OnBox(Boxes[index]); });
    return check;
}

// With a null Member the field is not filed in Reals, and the caller must replace the callback,
// which would otherwise call through the null pointer. NewCollapseField does both jobs itself.
VrnDspWxRealSpinCtrlClass *VrnDspPanelConfigClass::NewReal(const RealSetup &Setup, RealMember Member)
{
    auto *field = new VrnDspWxRealSpinCtrlClass(
        Setup.Minimum, 0.0, Setup.Minimum, Setup.Maximum, Setup.HorizontalStep, Setup.VerticalStep, this,
        Setup.Id, 0, wxSize(Setup.WidthChars * CharWidth, -1), 0, false);
    // Member is applied to the current Props at each change, so switching records needs no new
    // binding.
    field->ChangeCallback = [this, Member](double Value, VrnDspWxRealSpinCtrlClass *) {
        if (Props == nullptr || Filling)
            return;
        *Member(*Props) = Value;
        Commit();
    };
    if (Member != nullptr)
        Reals.push_back({field, Member});
    return field;
}

void VrnDspPanelConfigClass::SetConfig(VrnDspConfigPanelPropsStruct *Record)
{
    if (Filling)
        return;
    // Only the pointer is kept, so the record must outlive its use here. With null the page is
    // disabled and goes on showing the old values.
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
    // Clearing bit 0x8 in a mask of 0x4ba leaves 0x4b2; SyncSelectAll then finds the group
    // incomplete and clears its "Select All" box.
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
    // Boxes are matched by the mask they edit. Those that edit a byte have a null Mask and are
    // passed over.
    for (const Box &box : Boxes)
        if (box.Mask == Mask)
            box.Check->SetValue(All->GetValue());
    Filling = false;
    Commit();
}

void VrnDspPanelConfigClass::SyncSelectAll()
{
    // Bits outside the group are ignored: 0x3ffff still counts as all. Props must not be null,
    // which both callers check.
    GeometryAll->SetValue((Props->SelectableGeometryKinds & kAllGeometryKinds) ==
                          kAllGeometryKinds);
    KindsAll->SetValue((Props->SelectableObjectKinds & kAllObjectKinds) == kAllObjectKinds);
}

void VrnDspPanelConfigClass::SyncScriptOptions()
{
    // Visual attributes and saving belong to generated script code.
    const bool generate = Props->InterpGenerateScript != 0;
    // Disabling the two boxes does not clear their values, so they return unchanged when script
    // generation is switched on again.
    for (int id : {13059, 13060})
        if (wxWindow *box = Control(id))
            box->Enable(generate);
}

void VrnDspPanelConfigClass::Commit()
{
    Host.RecordChanged(kVrnDspPanelTypeConfig);
}

void VrnDspPanelConfigClass::CancelAndClose(wxEvent &Event)
{
    // A refusal returns before the base class is called, so the edits made so far stay in the
    // record.
    if (Event.GetEventType() != wxEVT_BUTTON && !ConfirmCancel())
        return;
    VrnDspPropertyPanelClass::CancelAndClose(Event);
}

void VrnDspPanelConfigClass::OnMouse(wxMouseEvent &Event)
{
    // A click on the page itself lets the wheel scroll it.
    SetFocus();
    // Lets the normal handling of the click go on.
    Event.Skip();
}
