/*
 * Turns the dock places of the tool bars into one text, finds a bar's place in such a text again,
 * and closes the gaps between the positions in a row. Encoding puts a blank behind every item, and
 * the search relies on those blanks to tell where a name and its numbers end.
 */
#include "VrnDspToolBarPositions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "VrnDspFormat.h"

namespace
{

// A decimal integer at Text[At] up to the next blank (or the end); At moves
// behind the blank.
std::optional<int> ReadItem(const std::string &Text, size_t &At)
{
    const size_t end = std::min(Text.find(' ', At), Text.size());
    const std::string item = Text.substr(At, end - At);
    // Without a further blank, end is the text's size and At becomes size + 1, which tells the
    // caller that nothing follows.
    At = end + 1;
    if (item.empty())
        return std::nullopt;
    errno = 0;
    char *stop = nullptr;
    const long value = std::strtol(item.c_str(), &stop, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves stop at the x and is
    // refused.
    if (*stop != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::string VrnDspEncodeToolBarPositions(const std::vector<VrnDspToolBarDock> &Bars)
{
    std::string text;
    for (const VrnDspToolBarDock &bar : Bars)
        text += VrnDspFormatText("%s %d %d ", bar.Name.c_str(), bar.Row, bar.Position);
    return text;
}

std::optional<VrnDspToolBarSlot> VrnDspFindToolBarPosition(const std::string &Text,
                                                           const std::string &Name)
{
    if (Name.empty())
        return std::nullopt;
    for (size_t at = Text.find(Name); at != std::string::npos; at = Text.find(Name, at + 1)) {
        const size_t behind = at + Name.size();
        const bool startsItem = at == 0 || Text[at - 1] == ' ';
        if (!startsItem || behind >= Text.size() || Text[behind] != ' ')
            continue;
        size_t next = behind + 1;
        const std::optional<int> row = ReadItem(Text, next);
        // A row number that ends the text leaves next one past its size, where substr in the
        // second ReadItem would throw.
        if (!row || next > Text.size())
            continue;
        const std::optional<int> position = ReadItem(Text, next);
        if (position)
            return VrnDspToolBarSlot{*row, *position};
    }
    return std::nullopt;
}

std::vector<size_t> VrnDspRenumberToolBarRows(std::vector<VrnDspToolBarDock> &Bars, int HighestRow)
{
    std::vector<size_t> order;
    for (int row = 0; row <= HighestRow; row++) {
        std::vector<size_t> inRow;
        for (size_t i = 0; i < Bars.size(); i++)
            if (Bars[i].Row == row)
                inRow.push_back(i);
        std::stable_sort(inRow.begin(), inRow.end(), [&Bars](size_t A, size_t B) {
            return Bars[A].Position < Bars[B].Position;
        });
        for (size_t place = 0; place < inRow.size(); place++) {
            // Positions 30, 10, 10 become 2, 0, 1; bars in rows outside 0 to HighestRow keep
            // theirs and are not returned.
            Bars[inRow[place]].Position = static_cast<int>(place);
            order.push_back(inRow[place]);
        }
    }
    return order;
}
