/*
 * Builds the dialog that edits the global block of EPS save options and keeps its dependent
 * controls enabled or greyed to match. Most controls are bound by the base to a block member; the
 * background colour is not, so its button handler writes the block and repaints the swatch itself,
 * while the font chooser goes through the bound name field. When the base fills the controls it
 * calls UpdateMoreControls, which brings swatch and enabling up to date; a click on a governing
 * box reruns only the enabling.
 */
#include "VrnDspWxDlgFileParamsEPS.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "VrnDspColorMap.h"
#include "VrnDspColourUtils.h"
#include "VrnDspFileParamsTexts.h"
#include "VrnDspFileTypeParams.h"
#include "VrnDspSpin.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgets.h"
#include "VrnDspWxBitmapButton.h"
#include "VrnDspWxDlgChoosers.h"

namespace
{

// Ids 0 to 20 are each used once in this dialog, most of them as literals in the calls below, so a
// new control needs a number above 20.
constexpr int kFontButtonId = 0;
constexpr int kColourButtonId = 12;
constexpr double kUnbounded = 1e30;
constexpr const char *kSwatchLabel = "BG Color";

void EnableAll(const std::vector<wxWindow *> &Windows, bool Enable)
{
    for (wxWindow *window : Windows)
        window->Enable(Enable);
}

} // namespace

// Creates the controls and keeps in members those that need enabling or repainting later. These
// members must all be set before Finish, which reaches ApplyEnablingRules and ShowBackgroundSwatch
// through the virtual UpdateMoreControls. The base is complete by the time this body runs, so that
// call lands in this class's override.
VrnDspWxDlgSaveEPSFileParamsClass::VrnDspWxDlgSaveEPSFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgFileParamsClass(Parent, "EPS File Parameters",
                                 [] { VrnDspSaveEPSFileParams = VrnDspSaveEPSFileDefParams; })
{
    auto &block = VrnDspSaveEPSFileParams;
    AddTitleLine("Saving EPS File Parameters", "A dialog for saving EPS file parameters.");
    // Passed to each box that governs other controls. It reads the block and not the box, so it
    // depends on the base storing the click before running it.
    auto rules = [this] { ApplyEnablingRules(); };
    // Its Parent hides the constructor's, so a field lands in the window named in the call, be it
    // the dialog or a static box.
    auto real = [this](wxWindow *Parent, int Id, double *Field, const char *ToolTip) {
        return NewReal(Parent, Id, Field, -kUnbounded, kUnbounded, 0.1, 1.0, ToolTip);
    };
    auto *column = new wxFlexGridSizer(8, 1, 5, 0);

    auto *fontRow = new wxBoxSizer(wxHORIZONTAL);
    auto *fontButton = new wxButton(this, kFontButtonId, "Font", wxDefaultPosition,
                                    wxSize(7 * CharWidth, -1));
    fontButton->SetToolTip("Select EPS Font Name.");
    fontButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgSaveEPSFileParamsClass::OnFont, this);
    FontNameCtrl = NewText(this, 1, &block.FontName, TextKind::FontName, 20, 2,
                           "Selected EPS Font Name.");
    fontRow->Add(fontButton);
    fontRow->Add(FontNameCtrl, 0, wxLEFT, 10);
    column->Add(fontRow, 0, wxEXPAND);

    auto *backgroundRow = new wxBoxSizer(wxHORIZONTAL);
    backgroundRow->Add(NewCheck(this, 2, "BackGround", "Check to set background color.",
                                &block.BackGround, rules),
                       0, wxALIGN_CENTER_VERTICAL);
    // Not registered with the base, which therefore cannot show the colour; ShowBackgroundSwatch
    // does that.
    ColourButton = new VrnDspWxBitmapButton(this, kColourButtonId, wxDefaultPosition,
                                            wxSize(9 * CharWidth, CharHeight), 0, nullptr);
    ColourButton->SetToolTip("Selects the background color.");
    ColourButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgSaveEPSFileParamsClass::OnColour, this);
    backgroundRow->Add(ColourButton);
    ColorPSCheck = NewCheck(this, 3, "ColorPS", "Check to enable EPS color mode.", &block.ColorPS);
    backgroundRow->Add(ColorPSCheck, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    column->Add(backgroundRow, 0, wxEXPAND | wxBOTTOM, 5);

    auto *clipBox = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "BBox Clip");
    wxWindow *clipParent = clipBox->GetStaticBox();
    constexpr const char *minTip = "Bounding box minimum - XY domain.";
    constexpr const char *maxTip = "Bounding box maximum - XY domain.";
    auto *clipGrid = new wxFlexGridSizer(2, 4, 3, 3);
    clipGrid->Add(NewCheck(clipParent, 4, "", "Check to set an EPS BBox clip domain.",
                           &block.BBoxClip, rules));
    clipGrid->Add(NewLabel(clipParent, "XY Min: ", minTip));
    // ClipFields is filled as XMin, YMin, XMax, YMax, and the grid calls pick the fields by that
    // index. The ids run differently: 5 and 7 for the minimum, 6 and 8 for the maximum.
    ClipFields.push_back(real(clipParent, 5, &block.BBoxXMin, minTip));
    ClipFields.push_back(real(clipParent, 7, &block.BBoxYMin, minTip));
    clipGrid->Add(ClipFields[0]);
    clipGrid->Add(ClipFields[1]);
    // Fills the cell under the check box, so that the second label and its fields line up with
    // those of the first row.
    clipGrid->Add(5, -1);
    clipGrid->Add(NewLabel(clipParent, "XY Max: ", maxTip));
    ClipFields.push_back(real(clipParent, 6, &block.BBoxXMax, maxTip));
    ClipFields.push_back(real(clipParent, 8, &block.BBoxYMax, maxTip));
    clipGrid->Add(ClipFields[2]);
    clipGrid->Add(ClipFields[3]);
    clipBox->Add(clipGrid);
    column->Add(clipBox, 0, wxEXPAND);

    auto *widenBox = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Widening polyline ends");
    wxWindow *widenParent = widenBox->GetStaticBox();
    auto *widenRow = new wxBoxSizer(wxHORIZONTAL);
    widenRow->Add(NewCheck(widenParent, 9, "", "Check to enable widening polyline end points.",
                           &block.WidenEnds, rules));
    widenRow->Add(NewLabel(widenParent, "Length: ", "Widening end length."), 0, wxLEFT, 5);
    WidenFields.push_back(real(widenParent, 10, &block.WidenEndLength, "Widening end length."));
    widenRow->Add(WidenFields.back(), 0, wxLEFT, 2);
    widenRow->Add(NewLabel(widenParent, "Width Scale: ", "Widening end width scale."), 0, wxLEFT,
                  5);
    WidenFields.push_back(
        real(widenParent, 11, &block.WidenEndWidthScale, "Widening end width scale."));
    widenRow->Add(WidenFields.back(), 0, wxLEFT, 2);
    widenBox->Add(widenRow, 0, wxBOTTOM, 5);
    column->Add(widenBox, 0, wxEXPAND);

    auto *sizes = new wxFlexGridSizer(2, 4, 8, 5);
    sizes->Add(NewLabel(this, "Line Width: ", "Width of line drawing."));
    sizes->Add(real(this, 13, &block.LineWidth, "Width of line drawing."));
    // Two spacers complete the first row of four cells and push Point Scale to the start of the
    // second.
    sizes->Add(5, -1);
    sizes->Add(5, -1);
    sizes->Add(NewLabel(this, "Point Scale: ", "Scale of point drawing."));
    sizes->Add(real(this, 14, &block.PointScale, "Scale of point drawing."));
    sizes->Add(NewLabel(this, "Print Size: ", "Print size width in inches."));
    sizes->Add(real(this, 19, &block.PrintSize, "Print size width in inches."));
    column->Add(sizes, 0, wxEXPAND);

    constexpr const char *pointTip = "Sets how to draw points: Cross, Full circle, or Hollowed circled.";
    auto *pointRow = new wxBoxSizer(wxHORIZONTAL);
    pointRow->Add(NewLabel(this, "Draw Point Type: ", pointTip), 0, wxALIGN_CENTER_VERTICAL);
    // The position of a text ties it to a PointStyle value, so reordering the list would change
    // what a choice stores.
    pointRow->Add(NewChoice(this, 20, &block.PointStyle, {"Cross", "Full circle", "hollow circle"},
                            pointTip),
                  0, wxLEFT, 5);
    column->Add(pointRow, 0, wxEXPAND | wxBOTTOM, 5);

    auto *depthBox = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Depth Cue");
    wxWindow *depthParent = depthBox->GetStaticBox();
    auto *depthChecks = new wxBoxSizer(wxHORIZONTAL);
    depthChecks->Add(NewCheck(depthParent, 15, "Depth Cue",
                              "Check to enable depth cue, as varying line width.", &block.DepthCue,
                              rules));
    depthChecks->Add(NewCheck(depthParent, 16, "Depth Cue Gray",
                              "Check to enable depth cue, as varying gray levels.",
                              &block.DepthCueGray, rules),
                     0, wxLEFT, 5);
    depthBox->Add(depthChecks, 0, wxEXPAND | wxBOTTOM, 5);
    auto *depthRange = new wxBoxSizer(wxHORIZONTAL);
    depthRange->Add(NewLabel(depthParent, "Z Min: ", "Z minimim to map nearest geometry."));
    DepthFields.push_back(real(depthParent, 17, &block.ZMin, "Z minimim to map nearest geometry."));
    depthRange->Add(DepthFields.back(), 0, wxLEFT, 5);
    depthRange->Add(NewLabel(depthParent, "Z Max: ", "Z maximum to map farthest geometry"), 0,
                    wxLEFT, 5);
    DepthFields.push_back(real(depthParent, 18, &block.ZMax, "Z maximum to map farthest geometry"));
    depthRange->Add(DepthFields.back(), 0, wxLEFT, 5);
    depthBox->Add(depthRange, 0, wxEXPAND | wxBOTTOM, 5);
    column->Add(depthBox, 0, wxEXPAND);

    Top->Add(column, 0, wxEXPAND | wxALL, 20);
    AddButtonRow("Click to save EPS file parameters.", "Click to cancel save EPS file parameters.");
    Finish();
}

// Works out the enabled states from the block alone, so the result is the same after a click, a
// reset or the first filling. The Z range serves both depth cues: with DepthCue clear and
// DepthCueGray set it stays enabled, and only with both clear is it disabled. Disabling alters no
// value; the block keeps the numbers for when a box is set again.
void VrnDspWxDlgSaveEPSFileParamsClass::ApplyEnablingRules()
{
    const auto &block = VrnDspSaveEPSFileParams;
    ColorPSCheck->Enable(block.BackGround);
    ColourButton->Enable(block.BackGround);
    EnableAll(ClipFields, block.BBoxClip);
    EnableAll(WidenFields, block.WidenEnds);
    EnableAll(DepthFields, block.DepthCue || block.DepthCueGray);
}

// The casts keep one byte per component, so the block's values are expected within 0 to 255, the
// range OnColour stores.
void VrnDspWxDlgSaveEPSFileParamsClass::ShowBackgroundSwatch()
{
    const auto &block = VrnDspSaveEPSFileParams;
    ColourButton->SetColor(VrnDspRGBColorStruct(static_cast<unsigned char>(block.BGColorR),
                                                static_cast<unsigned char>(block.BGColorG),
                                                static_cast<unsigned char>(block.BGColorB)),
                           kSwatchLabel);
}

void VrnDspWxDlgSaveEPSFileParamsClass::UpdateMoreControls()
{
    ShowBackgroundSwatch();
    ApplyEnablingRules();
}

void VrnDspWxDlgSaveEPSFileParamsClass::OnFont(wxCommandEvent &)
{
    wxFontData data;
    // Only the face name is taken from the chooser, so the colour and strikeout effects are
    // switched off.
    data.EnableEffects(false);
    VrnDspWxDlgFontClass chooser(this, data);
    if (chooser.ShowModal() != wxID_OK)
        return;
    // Typing the name into the field checks it and stores it in the block.
    const std::string face = VrnDspWxStr2Char(chooser.GetFontData().GetChosenFont().GetFaceName());
    // SetValue sends a text event, as ChangeValue would not, and that event is what carries the
    // name to the block.
    FontNameCtrl->SetValue(VrnDspUtf8ToWx(VrnDspPostScriptNameOfFace(face).c_str()));
}

// The chooser opens on the current colour, and the block is written only after OK, so cancelling
// leaves block and swatch as they were. The enabling is not redone, because no rule depends on the
// colour.
void VrnDspWxDlgSaveEPSFileParamsClass::OnColour(wxCommandEvent &)
{
    auto &block = VrnDspSaveEPSFileParams;
    const unsigned char rgb[3] = {static_cast<unsigned char>(block.BGColorR),
                                  static_cast<unsigned char>(block.BGColorG),
                                  static_cast<unsigned char>(block.BGColorB)};
    VrnDspWxDlgColorClass chooser(this, &VrnDspGetColorDialogData(rgb));
    if (chooser.ShowModal() != wxID_OK)
        return;
    const wxColour chosen = chooser.GetColourData().GetColour();
    block.BGColorR = chosen.Red();
    block.BGColorG = chosen.Green();
    block.BGColorB = chosen.Blue();
    ShowBackgroundSwatch();
}
