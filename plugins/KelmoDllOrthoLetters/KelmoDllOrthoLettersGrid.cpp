// The character matcher grid without the host.
#include "KelmoDllOrthoLettersGrid.h"

// Turns the matcher grid between its stored rows and lists of cells and pairs, keeping no state.
// OrthoLettersDefaultRows splits a stored row with OrthoLettersCells, fits it to the text and
// joins it again; OrthoLettersSelectedPairs splits rows the same way to read the pairs out. Titles
// and cells share the ';' form, so a separator goes before each character but the first.
std::wstring OrthoLettersGridTitles(const std::wstring &Text)
{
    std::wstring titles;
    for (wchar_t c : Text) {
        if (!titles.empty())
            titles += L';';
        titles += c;
    }
    return titles;
}

std::vector<std::string> OrthoLettersCells(const std::string &Row)
{
    // Starting with one cell makes an empty row one empty cell, and ";" two.
    std::vector<std::string> cells(1);
    for (char c : Row) {
        if (c == ';')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

namespace
{

bool HasMark(const std::vector<std::string> &Cells)
{
    for (const std::string &c : Cells)
        if (!c.empty())
            return true;
    return false;
}

std::string Joined(const std::vector<std::string> &Cells)
{
    std::string row;
    for (size_t j = 0; j < Cells.size(); j++)
        row += (j > 0 ? ";" : "") + Cells[j];
    return row;
}

} // namespace

std::vector<std::string> OrthoLettersDefaultRows(const std::vector<std::string> &Rows, int Len1,
                                                 int Len2)
{
    std::vector<std::string> out;
    if (Len1 <= 0 || Len2 <= 0)
        return out;
    for (int i = 0; i < Len2; i++) {
        std::vector<std::string> cells =
            i < static_cast<int>(Rows.size()) ? OrthoLettersCells(Rows[static_cast<size_t>(i)])
                                              : std::vector<std::string>{};
        // Fitting comes before the mark test: a row whose marks all lie beyond Len1 counts as
        // unmarked and gets the default pattern.
        cells.resize(static_cast<size_t>(Len1));
        if (!HasMark(cells))
            for (int j = 0; j < Len1; j++) {
                // With Len1 = 6 and Len2 = 4, row 3 marks columns 3, 4 and 5; with 3 and 5, rows 3
                // and 4 mark column 2. Equal lengths leave the bare diagonal.
                const bool mark = j == i || (i == Len2 - 1 && j > Len2 - 1) ||
                                  (j == Len1 - 1 && i > Len1 - 1);
                cells[static_cast<size_t>(j)] = mark ? "X" : "";
            }
        out.push_back(Joined(cells));
    }
    return out;
}

std::vector<std::pair<int, int>> OrthoLettersSelectedPairs(const std::vector<std::string> &Rows,
                                                           int Len1, int Len2)
{
    std::vector<std::pair<int, int>> pairs;
    // Rows or cells missing from the stored grid select nothing, so the rows need not be fitted
    // first.
    for (int i = 0; i < Len2 && i < static_cast<int>(Rows.size()); i++) {
        const std::vector<std::string> cells = OrthoLettersCells(Rows[static_cast<size_t>(i)]);
        for (int j = 0; j < Len1 && j < static_cast<int>(cells.size()); j++)
            if (!cells[static_cast<size_t>(j)].empty())
                pairs.emplace_back(i, j);
    }
    return pairs;
}
