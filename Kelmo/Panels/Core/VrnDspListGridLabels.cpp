// Titles and the number format that a running function gives a list grid.
#include "VrnDspListGridModel.h"

#include <algorithm>

// Applies row and column titles and reshapes the grid to fit them. Setting row titles trims or
// appends rows at the end, so the text of trimmed rows goes with them; setting column titles
// resizes string and object lists, while other kinds go through the single-title setter. Column
// titles are also kept in GivenTitles, from which SetTitles puts them back after a load.
void VrnDspListGridModel::SetRowTitles(const std::vector<std::string> &NewTitles)
{
    const int wanted = static_cast<int>(NewTitles.size());
    while (RowCount() > wanted) {
        Cells.pop_back();
        States.pop_back();
    }
    while (RowCount() < wanted)
        InsertRow(RowCount());
    Selected.clear();
    if (Pick > RowCount())
        Pick = RowCount();
    RowNames = NewTitles;
}

void VrnDspListGridModel::SetColumnTitles(const std::vector<std::string> &NewTitles)
{
    if (ListKind == VrnDspListKind::Strings || ListKind == VrnDspListKind::Objects) {
        // An empty title list still leaves one column, with a blank title.
        const int wanted = std::max<int>(1, static_cast<int>(NewTitles.size()));
        for (std::size_t row = 0; row < Cells.size(); row++) {
            Cells[row].resize(static_cast<std::size_t>(wanted));
            States[row].resize(static_cast<std::size_t>(wanted), VrnDspCellState::Loaded);
        }
        Cols = wanted;
        Titles = NewTitles;
        Titles.resize(static_cast<std::size_t>(wanted));
        GivenTitles.clear();
        for (int col = 0; col < wanted; col++)
            GivenTitles[col] = Titles[static_cast<std::size_t>(col)];
        return;
    }
    for (int col = 0; col < Cols && col < static_cast<int>(NewTitles.size()); col++)
        SetColumnTitle(col, NewTitles[static_cast<std::size_t>(col)]);
}

bool VrnDspListGridModel::SetRowTitle(int Row, const std::string &Title)
{
    if (Row < 0 || Row >= RowCount())
        return false;
    // Rows not yet named get empty titles, so RowNames lines up with Cells.
    RowNames.resize(static_cast<std::size_t>(RowCount()));
    RowNames[static_cast<std::size_t>(Row)] = Title;
    return true;
}

bool VrnDspListGridModel::SetColumnTitle(int Col, const std::string &Title)
{
    if (Col < 0 || Col >= Cols)
        return false;
    Titles.resize(static_cast<std::size_t>(Cols));
    Titles[static_cast<std::size_t>(Col)] = Title;
    GivenTitles[Col] = Title;
    return true;
}
