// Where a function panel's parameters go: labels broken into lines that fit
// the panel's label column, and numbers, integers and booleans packed side by side into shared rows.
#ifndef VRN_DSP_PANEL_LAYOUT_H
#define VRN_DSP_PANEL_LAYOUT_H

#include <string>
#include <vector>

// A label whose lines are longer than 11 characters broken at spaces into
// lines of at most 11; no character is dropped, and a longer word keeps a
// line of its own. The label's own line breaks stay.
std::string VrnDspWrapLabelLines(const std::string &Label);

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
