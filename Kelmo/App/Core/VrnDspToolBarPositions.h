// The places of the user tool bars in the GUI state: for each tool-bar pane,
// in the docking manager's pane order, "name row position " (every item
// followed by one blank). Directions and layers are not kept.
#ifndef VRN_DSP_TOOL_BAR_POSITIONS_H
#define VRN_DSP_TOOL_BAR_POSITIONS_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct VrnDspToolBarDock {
    std::string Name;
    int Row = 0;      // dock row
    int Position = 0; // dock position within the row
};

std::string VrnDspEncodeToolBarPositions(const std::vector<VrnDspToolBarDock> &Bars);

// The row and position stored for Name: the first place where Name stands
// as a whole item (at the start or behind a blank, with a blank behind it)
// and is followed by two decimal integers. No value when there is none, so a
// bar named "Curves" is not read from "CurvesExtra 0 0 ".
struct VrnDspToolBarSlot {
    int Row = 0;
    int Position = 0;
};
std::optional<VrnDspToolBarSlot> VrnDspFindToolBarPosition(const std::string &Text,
                                                           const std::string &Name);

// Puts the bars of each row from 0 to HighestRow in order of their positions
// (equal positions keep the bars' order) and renumbers the positions 0, 1,
// 2, ... within the row. Returns the indices of the bars of those rows in the
// order in which they are to be docked again.
std::vector<size_t> VrnDspRenumberToolBarRows(std::vector<VrnDspToolBarDock> &Bars, int HighestRow);

#endif
