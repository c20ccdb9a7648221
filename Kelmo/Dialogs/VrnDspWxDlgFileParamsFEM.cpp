/*
 * Builds the two finite-element save dialogs on a shared set of rows. Each constructor adds its
 * title, calls AddSharedRows with its own global block, adds what is particular to it, then the
 * buttons, and calls Finish last so that the controls are filled from the block.
 */
#include "VrnDspWxDlgFileParamsFEM.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "VrnDspFileTypeParams.h"
#include "VrnDspSpin.h"

namespace
{

constexpr const char *kSamplesTip = "Number of UVWSamples to sample, in UVW.  At least 2.";
constexpr const char *kToleranceTip = "Tolerance of equality.";
constexpr const char *kFormatTip = " Printf style formatting of reals in file.";
constexpr const char *kBezierTip = "Check to Convert B-Splines to Bezier.";

} // namespace

// Binds the rows to whichever block it is given. The controls keep pointers into Block after the
// call, so it must outlive the dialog, as the two global blocks do.
void VrnDspWxDlgSaveFEMFileParamsClass::AddSharedRows(VrnDspSaveINPFileParamsStruct &Block,
                                                      bool BezierInSamplesRow)
{
    auto *samples = new wxBoxSizer(wxHORIZONTAL);
    samples->Add(NewLabel(this, "UVW Samples: ", kSamplesTip), 0, wxALIGN_CENTER_VERTICAL);
    samples->Add(NewSamples(this, 0, &Block.USamples, kSamplesTip), 0, wxLEFT, 10);
    samples->Add(NewSamples(this, 1, &Block.VSamples, kSamplesTip), 0, wxLEFT, 5);
    samples->Add(NewSamples(this, 2, &Block.WSamples, kSamplesTip), 0, wxLEFT, 5);
    // Id 4 and BezierOnly belong to one box per dialog: INP takes it here, while MSH passes false
    // and creates it in its own last row. Passing true there would make a second box with the same
    // id and member.
    if (BezierInSamplesRow)
        samples->Add(NewCheck(this, 4, "Bezier Only", kBezierTip, &Block.BezierOnly), 0,
                     wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    Top->Add(samples, 0, wxLEFT | wxTOP | wxBOTTOM, 20);

    auto *tolerance = new wxBoxSizer(wxHORIZONTAL);
    tolerance->Add(NewLabel(this, "Tolerance of equality: ", kToleranceTip), 0,
                   wxALIGN_CENTER_VERTICAL);
    // The lower bound of 1e-5 keeps the tolerance above zero.
    tolerance->Add(NewReal(this, 3, &Block.Tolerance, 1e-5, 1e30, 0.0, 1.0, kToleranceTip), 0,
                   wxLEFT, 5);
    tolerance->Add(NewLabel(this, "Real Format:", kFormatTip), 0,
                   wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    tolerance->Add(NewText(this, 5, &Block.RealFormat, TextKind::RealFormat, 10, 3, kFormatTip),
                   0, wxLEFT, 5);
    // No top border, since the samples row already leaves 20 pixels below itself.
    Top->Add(tolerance, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
}

VrnDspWxDlgSaveINPFileParamsClass::VrnDspWxDlgSaveINPFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgSaveFEMFileParamsClass(Parent, "INP File Parameters", [] {
          VrnDspSaveINPFileParams = VrnDspSaveINPFileDefParams;
      })
{
    AddTitleLine("Saving INP File Parameters", "A dialog for saving INP file parameters.");
    AddSharedRows(VrnDspSaveINPFileParams, true);
    AddButtonRow("Click to save INP file parameters.", "Click to cancel save INP file parameters.");
    Finish();
}

VrnDspWxDlgSaveMSHFileParamsClass::VrnDspWxDlgSaveMSHFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgSaveFEMFileParamsClass(Parent, "MSH File Parameters", [] {
          VrnDspSaveMSHFileParams = VrnDspSaveMSHFileDefParams;
      })
{
    auto &block = VrnDspSaveMSHFileParams;
    AddTitleLine("Saving MSH File Parameters", "A dialog for saving MSH file parameters.");
    // The MSH block is accepted as a VrnDspSaveINPFileParamsStruct, so the shared rows edit its
    // own members and not those of the INP block.
    AddSharedRows(block, false);
    auto *kinds = new wxBoxSizer(wxHORIZONTAL);
    kinds->Add(NewCheck(this, 6, "Mixed Elements", "Check for mixing elements.",
                        &block.MixedElements));
    kinds->Add(NewCheck(this, 7, "Quads",
                        "Check for dividing surfaces to quads, Uncheck or dividing surfaces to "
                        "two triangles per quad.",
                        &block.Quads),
               0, wxLEFT, 15);
    kinds->Add(NewCheck(this, 4, "Bezier Only", kBezierTip, &block.BezierOnly), 0, wxLEFT, 5);
    Top->Add(kinds, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
    AddButtonRow("Click to save MSH file parameters.", "Click to cancel save MSH file parameters.");
    Finish();
}
