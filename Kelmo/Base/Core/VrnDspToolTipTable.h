// The help texts of the panels' and dialogs' controls, by control id: what a
// control shows as its tool tip when it has none of its own.
#ifndef VRN_DSP_TOOL_TIP_TABLE_H
#define VRN_DSP_TOOL_TIP_TABLE_H

#include <vector>

struct VrnDspToolTipRow {
    int Id;
    const char *Text;
};

// Every row, in table order.
const std::vector<VrnDspToolTipRow> &VrnDspToolTipTable();
// The text of a control id, null when the table has none.
const char *VrnDspToolTipText(int Id);

#endif
