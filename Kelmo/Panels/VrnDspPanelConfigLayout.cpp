// The configuration panel's page: a column of coloured boxes, with the
// colour buttons, filters, tolerances, controller and camera settings in
// grids. Every label shares its control's id, so it shows the same tool tip.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDspPanelConfig.h"
#include "VrnDspSpin.h"
#include "misc.h"
#include "VrnDspWidgets.h"
#include "VrnDspWxBitmapButton.h"

namespace
{

using Rec = VrnDspConfigPanelPropsStruct;

// No upper bound.
constexpr double kUnbounded = VORN_INFINITY;

} // namespace

// Makes the new box the Body that AddGrid, AddLabelled and AddFilterGroup add to. Call this before
// any of them; what they add goes into this box until the next call replaces it.
void VrnDspPanelConfigClass::BeginBox(const char *Title)
{
    auto *box = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, Title);
    Column->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
    Body = box;
}

// The grid comes back empty but already placed in Body, so the caller only fills it. Cells are
// taken row by row in the order of the Add calls, and as both counts are fixed it holds at most
// Rows times Columns items.
wxFlexGridSizer *VrnDspPanelConfigClass::AddGrid(int Rows, int Columns, int RowGap, int ColumnGap)
{
    auto *grid = new wxFlexGridSizer(Rows, Columns, RowGap, ColumnGap);
    Body->Add(grid, 0, wxALL, 2);
    return grid;
}

wxWindow *VrnDspPanelConfigClass::NewLabel(int Id, const char *Label)
{
    return new wxStaticText(this, Id, Label);
}

// Control must already be a child window of this panel, because the row only positions it.
void VrnDspPanelConfigClass::AddLabelled(int Id, const char *Label, wxWindow *Control)
{
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(NewLabel(Id, Label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(Control, 0, wxALIGN_CENTER_VERTICAL);
    Body->Add(row, 0, wxALL, 2);
}

// The grid is filled a row at a time: buttons, then labels, then fields. Each column therefore
// holds one button with its width beneath it. The button ids must be consecutive from FirstButton,
// while the width ids may be any three.
void VrnDspPanelConfigClass::AddColourGroup(int FirstButton, const int WidthIds[3],
                                            RealMember Widths[3])
{
    wxFlexGridSizer *grid = AddGrid(3, 3, 2, 20);
    for (int i = 0; i < 3; i++)
        grid->Add(NewColourButton(FirstButton + i));
    static const char *const kLabels[3] = {"Width1:", "Width2:", "Width3:"};
    for (int i = 0; i < 3; i++)
        grid->Add(NewLabel(WidthIds[i], kLabels[i]));
    for (int i = 0; i < 3; i++)
        grid->Add(NewReal({WidthIds[i], 0.01, kUnbounded, 0.1, 1.0, 5}, Widths[i]));
}

// Mask selects the member of the settings record whose bits these boxes edit, so one method serves
// both filter groups. The grid has three columns, so Count may not exceed three times Rows: 14
// boxes in 5 rows leave one cell free. The "Select All" box is returned because the caller keeps
// it.
wxCheckBox *VrnDspPanelConfigClass::AddFilterGroup(const char *Title, const FilterBox *Kinds,
                                                   int Count, int Rows, uint32_t Rec::*Mask,
                                                   int AllId, uint32_t AllBits)
{
    auto *group = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, Title);
    Body->Add(group, 0, wxEXPAND | wxALL, 2);
    auto *grid = new wxFlexGridSizer(Rows, 3, 2, 4);
    for (int i = 0; i < Count; i++)
        grid->Add(NewBit(Kinds[i].Id, Kinds[i].Label, Mask, Kinds[i].Bit));
    group->Add(grid, 0, wxALL, 2);
    auto *all = new wxCheckBox(this, AllId, "Select All");
    all->SetForegroundColour(wxColour(0, 160, 0));
    group->Add(all, 0, wxALL, 2);
    // Mask and AllBits are captured by value since the handler runs long after this call has
    // returned.
    all->Bind(wxEVT_CHECKBOX, [this, all, Mask, AllBits](wxCommandEvent &) {
        OnSelectAll(all, Mask, AllBits);
    });
    return all;
}

void VrnDspPanelConfigClass::AddFilters()
{
    static const FilterBox kGeometry[] = {
        {13005, "Point", 0x4},      {13006, "Vector", 0x8},      {13007, "CtlPt", 0x400},
        {13008, "Plane", 0x10},     {13009, "Poly", 0x1},        {13010, "Curve", 0x40},
        {13011, "Surface", 0x80},   {13012, "TrimSrf", 0x800},   {13013, "TriSrf", 0x4000},
        {13014, "Trivar", 0x1000},  {13015, "Multivar", 0x10000}, {13016, "String", 0x100},
        {13017, "Model", 0x8000},   {13018, "VModel", 0x20000}};
    // Position follows the order of this table, not the ids: TransCtrlr (13025) stands before Grid
    // (13024), in the middle of the second row. Each entry carries its own id and bit, so entries
    // can be moved freely.
    static const FilterBox kKinds[] = {{13020, "Geom", 0x2},        {13021, "Camera", 0x8},
                                       {13022, "Light", 0x10},      {13023, "Axes", 0x20},
                                       {13025, "TransCtrlr", 0x400}, {13024, "Grid", 0x80}};
    // The boxes fill their grids row by row.
    GeometryAll = AddFilterGroup("Vorn Geometry Type", kGeometry, 14, 5,
                                 &Rec::SelectableGeometryKinds, 13019, kAllGeometryKinds);
    KindsAll = AddFilterGroup("Kelmo Object Type", kKinds, 6, 2, &Rec::SelectableObjectKinds,
                              13026, kAllObjectKinds);
}

void VrnDspPanelConfigClass::AddTolerances()
{
    // The three arrays run in parallel: index i must mean the same tolerance in setups, kLabels
    // and members. The lower limits are small but above zero, and the numeric tolerance reaches
    // further down, with finer steps.
    const RealSetup setups[3] = {{13054, 1e-5, kUnbounded, 0.01, 0.05, 8},
                               {13055, 1e-14, kUnbounded, 0.001, 0.005, 8},
                               {13056, 1e-5, kUnbounded, 0.01, 0.05, 8}};
    static const char *const kLabels[3] = {"Subdiv:", "Numeric:", "Step Size:"};
    const RealMember members[3] = {[](Rec &P) { return &P.SubdivisionTolerance; },
                                   [](Rec &P) { return &P.NumericTolerance; },
                                   [](Rec &P) { return &P.StepSize; }};
    wxFlexGridSizer *grid = AddGrid(2, 3, 2, 4);
    for (int i = 0; i < 3; i++)
        grid->Add(NewLabel(setups[i].Id, kLabels[i]));
    for (int i = 0; i < 3; i++)
        grid->Add(NewReal(setups[i], members[i]));
}

void VrnDspPanelConfigClass::AddControllerGrid()
{
    wxFlexGridSizer *grid = AddGrid(4, 2, 2, 4);
    // The control is an argument, so it is built before this body creates its label. Each call
    // fills one row of the two-column grid; a fifth pair would need a larger row count above.
    const auto pair = [this, grid](int Id, const char *Label, wxWindow *Control) {
        grid->Add(NewLabel(Id, Label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(Control);
    };
    pair(13041, "Controller shape:", NewControllerShape());
    pair(13042, "Minimal size:",
         NewReal({13042, 1e-5, kUnbounded, 0.01, 0.05, 9},
                 [](Rec &P) { return &P.ControllerMinSize; }));
    pair(13044, "Transparency level:",
         NewReal({13044, 0.0, 1.0, 0.01, 0.05, 9},
                 [](Rec &P) { return &P.ControllerTransparency; }));
    pair(13043, "Relative tessellation:",
         NewReal({13043, 0.01, 100.0, 0.01, 0.05, 9},
                 [](Rec &P) { return &P.ControllerRelTessellation; }));
}

void VrnDspPanelConfigClass::AddCameraGrid()
{
    // Two rows of label and control, added alternately so that each label stands to the left of
    // its control.
    wxFlexGridSizer *grid = AddGrid(2, 2, 2, 4);
    grid->Add(NewLabel(13051, "Transition steps:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(NewReal({13051, 0.0, kUnbounded, 1.0, 1.0, 9},
                      [](Rec &P) { return &P.CameraTransitionSteps; }));
    grid->Add(NewLabel(13050, "Save img name:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(NewImageName());
}
