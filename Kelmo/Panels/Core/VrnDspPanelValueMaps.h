// How the choice-like parameters map between a plug-in's int value and the
// selection of the panel's choice, and the animation player's value to its
// slider. Values a mapping does not know select the first entry.
#ifndef VRN_DSP_PANEL_VALUE_MAPS_H
#define VRN_DSP_PANEL_VALUE_MAPS_H

#include <string>
#include <vector>

enum class VrnDspChoiceMapKind { RowCol, RowColDepth, EndCondition, Parametrization };

// The entries the choice shows.
const std::vector<const char *> &VrnDspChoiceMapItems(VrnDspChoiceMapKind Kind);
int VrnDspChoiceSelectionOfValue(VrnDspChoiceMapKind Kind, int Value);
int VrnDspChoiceValueOfSelection(VrnDspChoiceMapKind Kind, int Selection);

// The slider runs 0..1000; a value v is shown at int(v x 999) and read back
// as position / 1000.
inline constexpr int VRN_DSP_ANIM_SLIDER_MAX = 1000;
int VrnDspAnimSliderPosition(double Value);
double VrnDspAnimSliderValue(int Position);

// The entries of a choice's item text: every text between ';' is an item, so
// a null or empty text gives one empty item.
std::vector<std::string> VrnDspSplitChoiceItems(const char *Items);

// A check group's text: rows separated by ';' (a final ';' dropped), items
// by ','; an item is a label (leading blanks kept), ':' and a state.
struct VrnDspCheckGroupLayout {
    std::vector<std::vector<std::string>> Rows;
    std::vector<unsigned char> States; // item order, one per item
    int Count() const { return static_cast<int>(States.size()); }
    int LongestRow() const;
    bool AllChecked() const;
};
VrnDspCheckGroupLayout VrnDspParseCheckGroupNames(const char *Text);

#endif
