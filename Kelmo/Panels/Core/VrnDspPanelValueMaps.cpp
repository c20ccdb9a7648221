/*
 * Translates between the values plug-ins use and what the panel's controls show. For the choices,
 * MapOf picks one constant table per kind and both directions go through its Values, so a known
 * value survives the round trip. The remaining functions scale the animation slider and cut item
 * texts into entries, rows and states; they depend only on their arguments.
 */
#include "VrnDspPanelValueMaps.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Items and Values run in parallel: entry i of one belongs to entry i of the other, so both must
// keep the same length and order.
struct ChoiceMap {
    std::vector<const char *> Items;
    std::vector<int> Values; // the value of each selection
};

// The tables are static, so the reference handed out by VrnDspChoiceMapItems stays valid after the
// call.
const ChoiceMap &MapOf(VrnDspChoiceMapKind Kind)
{
    static const ChoiceMap rowCol{{"Row", "Column"}, {1301, 1302}};
    static const ChoiceMap rowColDepth{{"Row", "Column", "Depth"}, {1301, 1302, 1303}};
    static const ChoiceMap endCondition{{"Open (Clamped)", "Float", "Periodic", "General"},
                                        {1, 2, 3, 0}};
    static const ChoiceMap parametrization{
        {"Uniform", "Centipetal", "chord Length", "Nielson Foley"}, {1501, 1502, 1503, 1504}};
    switch (Kind) {
    case VrnDspChoiceMapKind::RowCol:
        return rowCol;
    case VrnDspChoiceMapKind::RowColDepth:
        return rowColDepth;
    case VrnDspChoiceMapKind::EndCondition:
        return endCondition;
    case VrnDspChoiceMapKind::Parametrization:
        break;
    }
    return parametrization;
}

} // namespace

const std::vector<const char *> &VrnDspChoiceMapItems(VrnDspChoiceMapKind Kind)
{
    return MapOf(Kind).Items;
}

int VrnDspChoiceSelectionOfValue(VrnDspChoiceMapKind Kind, int Value)
{
    const std::vector<int> &values = MapOf(Kind).Values;
    const auto at = std::find(values.begin(), values.end(), Value);
    // For EndCondition, value 0 is found at selection 3; an unknown 9 gives selection 0, which
    // reads back as 1.
    return at == values.end() ? 0 : static_cast<int>(at - values.begin());
}

int VrnDspChoiceValueOfSelection(VrnDspChoiceMapKind Kind, int Selection)
{
    const std::vector<int> &values = MapOf(Kind).Values;
    if (Selection < 0 || Selection >= static_cast<int>(values.size()))
        Selection = 0;
    return values[static_cast<std::size_t>(Selection)];
}

int VrnDspAnimSliderPosition(double Value)
{
    // The cast drops the fraction: 0.5 becomes 499.5 and is shown at 499.
    const double position = std::clamp(Value, 0.0, 1.0) * 999.0;
    return static_cast<int>(position);
}

double VrnDspAnimSliderValue(int Position)
{
    // Without the cast to double the integer division would give 0 for every position below 1000.
    return Position / static_cast<double>(VRN_DSP_ANIM_SLIDER_MAX);
}

std::vector<std::string> VrnDspSplitChoiceItems(const char *Items)
{
    std::vector<std::string> items;
    const std::string text = Items != nullptr ? Items : "";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        // At the last item end is npos, and substr then takes the rest. After a final ';' start
        // equals the size, so "a;" gives "a" and an empty item.
        items.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return items;
        start = end + 1;
    }
}

int VrnDspCheckGroupLayout::LongestRow() const
{
    std::size_t longest = 0;
    for (const auto &row : Rows)
        longest = std::max(longest, row.size());
    return static_cast<int>(longest);
}

bool VrnDspCheckGroupLayout::AllChecked() const
{
    // A group without items counts as all checked.
    return std::all_of(States.begin(), States.end(), [](unsigned char s) { return s != 0; });
}

// "A:1,B:0;C:1" gives the rows {A, B} and {C} and the states 1, 0, 1.
VrnDspCheckGroupLayout VrnDspParseCheckGroupNames(const char *Text)
{
    VrnDspCheckGroupLayout layout;
    std::string text = Text != nullptr ? Text : "";
    // Only one ';' is dropped: "a:1;;" still has a second row, holding one empty label.
    if (!text.empty() && text.back() == ';')
        text.pop_back();
    if (text.empty())
        return layout;
    std::size_t rowStart = 0;
    for (;;) {
        const std::size_t rowEnd = text.find(';', rowStart);
        const std::string row = text.substr(rowStart, rowEnd - rowStart);
        std::vector<std::string> labels;
        std::size_t itemStart = 0;
        for (;;) {
            const std::size_t itemEnd = row.find(',', itemStart);
            const std::string item = row.substr(itemStart, itemEnd - itemStart);
            // The last colon separates the state, so "x:y:1" has the label "x:y". Without a colon
            // the whole item is the label and the state is 0.
            const std::size_t colon = item.rfind(':');
            labels.push_back(item.substr(0, colon));
            const int state =
                colon == std::string::npos ? 0 : std::atoi(item.c_str() + colon + 1);
            layout.States.push_back(static_cast<unsigned char>(state != 0 ? 1 : 0));
            if (itemEnd == std::string::npos)
                break;
            itemStart = itemEnd + 1;
        }
        layout.Rows.push_back(std::move(labels));
        if (rowEnd == std::string::npos)
            break;
        rowStart = rowEnd + 1;
    }
    return layout;
}
