/*
 * Builds the dialogs for loading and for saving NC files, each bound to its own global block. Both
 * lay their controls in a grid whose cells fill row by row, so the order of the calls decides
 * where a control appears, and spacers stand in for empty cells. Finish then fills the controls
 * from the block.
 */
#include "VrnDspWxDlgFileParamsNC.h"

#include <wx/sizer.h>

#include "VrnDspFileTypeParams.h"
#include "VrnDspSpin.h"

namespace
{

// Number fields with this minimum take neither zero nor negative values; the retract level alone
// uses -kUnbounded, so it may lie below zero.
constexpr double kPositiveMinimum = 1e-5;
constexpr double kUnbounded = 1e30;

} // namespace

VrnDspWxDlgLoadNCFileParamsClass::VrnDspWxDlgLoadNCFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgFileParamsClass(Parent, "Loading NC File Parameters",
                                 [] { VrnDspLoadNCFileParams = VrnDspLoadNCFileDefParams; })
{
    auto &block = VrnDspLoadNCFileParams;
    AddTitleLine("Loading NC File Parameters", "A dialog for loading NC file parameters.");
    // Three rows of label, number, spacer and check box, 12 cells in all.
    auto *grid = new wxFlexGridSizer(3, 4, 15, 5);
    struct Row {
        const char *Label;
        const char *ToolTip;
        double *Field;
        const char *CheckLabel;
        const char *CheckToolTip;
        bool *Flag;
    };
    // The table may vanish with the constructor: the controls are given the addresses in Field and
    // Flag, which point into the global block.
    const Row rows[] = {
        {"Default Feed Rate: ", "Feed rate to use during cutting motion.", &block.DefFeedRate,
         "Arc Centers Relative", "Check to enable Arc centers relative.", &block.ArcCentersRelative},
        {"Default Spindle Speed: ", "Sets the Default Spindle Speed.", &block.DefSpindleSpeed,
         "Rescale [0,1]^3", "Check to scale object.", &block.Rescale},
        {"Default Tool Number: ", "Sets the Default Tool Number.", &block.DefToolNumber,
         "Reverse Z", "Check to flip +Z with -Z, having a revised Z machine.", &block.ReverseZ},
    };
    // Number fields take ids 0 to 2 and boxes 3 to 5: for i = 1 the spindle speed gets 1 and
    // Rescale gets 4. A fourth row would need the grid size, this limit and the offset 3 changed
    // together, or ids would clash.
    for (int i = 0; i < 3; i++) {
        const Row &row = rows[i];
        grid->Add(NewLabel(this, row.Label, row.ToolTip), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(NewReal(this, i, row.Field, kPositiveMinimum, kUnbounded, 0.1, 1.0, row.ToolTip),
                  0, wxALIGN_CENTER_VERTICAL);
        grid->Add(35, -1);
        grid->Add(NewCheck(this, 3 + i, row.CheckLabel, row.CheckToolTip, row.Flag), 0,
                  wxALIGN_CENTER_VERTICAL);
    }
    Top->Add(grid, 0, wxEXPAND | wxALL, 20);
    AddButtonRow("Click to save load NC file parameters.",
                 "Click to cancel load NC file parameters.");
    Finish();
}

VrnDspWxDlgSaveNCFileParamsClass::VrnDspWxDlgSaveNCFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgFileParamsClass(Parent, "NC File Parameters",
                                 [] { VrnDspSaveNCFileParams = VrnDspSaveNCFileDefParams; })
{
    auto &block = VrnDspSaveNCFileParams;
    AddTitleLine("Saving NC File Parameters", "A dialog for saving NC file parameters.");
    auto *grid = new wxFlexGridSizer(5, 5, 15, 5);
    auto add = [grid](wxWindow *Item) { grid->Add(Item, 0, wxALIGN_CENTER_VERTICAL); };
    auto gap = [grid] { grid->Add(35, -1); };

    constexpr const char *xyTip = "Maximal XY distance to skip forcing a bridge at retract level.";
    constexpr const char *feedTip = "Feed rate to use during cutting motion.";
    constexpr const char *zTip = "Maximal Z distance to skip forcing a bridge at retract level.";
    constexpr const char *bridgeTip = "Relative (to cutting feedrate) feed rate\nwhile moving "
                                      "from one tool path to anotehr without bridging.";
    constexpr const char *retractTip = "Z retraction level for fre (non cutting) motion.";
    constexpr const char *unitsTip = "Selects between either milemeter or inches units.";
    constexpr const char *outputTip =
        "Selects between CNC machining, CNC laser cutting, or 3D printing.";

    add(NewLabel(this, "XY bridge gap: ", xyTip));
    add(NewReal(this, 0, &block.XYBridgeGap, kPositiveMinimum, kUnbounded, 0.1, 1.0, xyTip));
    gap();
    add(NewLabel(this, "Feed rate: ", feedTip));
    // Feed rates step by 0.01 and 0.1, a tenth of the steps used for the distances.
    add(NewReal(this, 1, &block.FeedRate, kPositiveMinimum, kUnbounded, 0.01, 0.1, feedTip));

    add(NewLabel(this, "Z bridge gap: ", zTip));
    add(NewReal(this, 2, &block.ZBridgeGap, kPositiveMinimum, kUnbounded, 0.1, 1.0, zTip));
    gap();
    add(NewLabel(this, "Bridge Relative \nFeed rate: ", bridgeTip));
    add(NewReal(this, 3, &block.BridgeRelFeedRate, kPositiveMinimum, kUnbounded, 0.01, 0.1,
                bridgeTip));

    add(NewLabel(this, "Retract Z Level: ", retractTip));
    add(NewReal(this, 4, &block.RetractZLevel, -kUnbounded, kUnbounded, 0.1, 1.0, retractTip));
    gap();
    add(NewCheck(this, 5, "Reverse Z", "Check to flip +Z with -Z, having a revised Z machine.",
                 &block.ReverseZ));
    // A check box takes one cell where a label and its field take two. Without this spacer the row
    // would hold four cells and the Units label would land in its fifth column.
    gap();

    add(NewLabel(this, "Units: ", unitsTip));
    // What is stored in Units follows the order of the texts, as with OutputType below, so a new
    // entry belongs at the end to leave existing values their meaning.
    add(NewChoice(this, 7, &block.Units, {"milimeter", "inches"}, unitsTip));
    gap();
    add(NewCheck(this, 6, "Retract Up Fast", "Check to enable fast retractions in the up direction.",
                 &block.RetractUpFast));
    gap();

    add(NewLabel(this, "Output Type: ", outputTip));
    // The last row stops after two of its five cells; nothing follows it, so it needs no spacers.
    add(NewChoice(this, 8, &block.OutputType, {"CNC machining", "Laser cutting", "3D Printing"},
                  outputTip));

    Top->Add(grid, 0, wxEXPAND | wxALL, 20);
    AddButtonRow("Click to save NC file parameters.", "Click to cancel save NC file parameters.");
    Finish();
}
