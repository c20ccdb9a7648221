// Where the show-tool-bars commands put the tool bars they show: in new
// rows after the rows still in use, side by side until a row is full.
#ifndef VRN_DSP_TOOL_BAR_ROWS_H
#define VRN_DSP_TOOL_BAR_ROWS_H

#include <vector>

struct VrnDspToolBarPlace {
    bool Shown = false;
    bool Selected = false; // to be shown by this command
    int Row = 0;           // dock row
    int Position = 0;      // dock position within the row
    int Length = 0;        // estimated: number of tools times the tool height
};

// Every hidden, selected bar (in the given order) gets a row and position
// and is marked shown. The first new row is one more than the highest row of
// the bars already shown (0 when none is); a bar that would reach RowLimit
// starts the next row.
void VrnDspPlaceToolBars(std::vector<VrnDspToolBarPlace> &Bars, int RowLimit);

#endif
