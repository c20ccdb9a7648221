// Where a function panel's parameters go: labels cut to the panel's width,
// and numbers, integers and booleans packed side by side into shared rows.
#ifndef VRN_DSP_PANEL_LAYOUT_H
#define VRN_DSP_PANEL_LAYOUT_H

#include <string>
#include <vector>

// A label cut to 11 characters on its first line and 10 on later lines.
std::string VrnDspCutLabelLines(const std::string &Label);

// One parameter as the row planner sees it: Packed for the kinds that share
// rows; PerRow the number after "C" in its options (below 1: none given).
struct VrnDspRowRequest {
    bool Packed;
    int PerRow;
};

// The row of every parameter, counted from 0. A packed parameter joins the
// open shared row, or opens one whose width is its C value (2 without one);
// a shared row closes when full or when a parameter of another kind comes.
// Every other parameter gets a row of its own.
std::vector<int> VrnDspPlanParamRows(const std::vector<VrnDspRowRequest> &Params);

#endif
