// The character matcher grid without the host: one row per character of the
// second text, one cell per character of the first, a row's cells joined by
// ';'; any text in a cell pairs the two characters.
#ifndef KELMO_DLL_ORTHO_LETTERS_GRID_H
#define KELMO_DLL_ORTHO_LETTERS_GRID_H

#include <string>
#include <utility>
#include <vector>

// The grid titles of a text: its characters separated by ';'.
std::wstring OrthoLettersGridTitles(const std::wstring &Text);

// The cells of a row (a row of N cells has N - 1 separators).
std::vector<std::string> OrthoLettersCells(const std::string &Row);

// The rows made fit for texts of Len1 and Len2 characters: Len2 rows of Len1
// cells each (missing rows and cells empty, extra ones dropped); a row with
// a mark keeps its marks, a row without any gets the default pattern: the
// diagonal, the last row also marking the columns of a longer first text,
// the last column the rows of a longer second text.
std::vector<std::string> OrthoLettersDefaultRows(const std::vector<std::string> &Rows, int Len1,
                                                 int Len2);

// The selected pairs (row i, column j), in row order and, within a row,
// column order; cells beyond the texts are ignored.
std::vector<std::pair<int, int>> OrthoLettersSelectedPairs(const std::vector<std::string> &Rows,
                                                           int Len1, int Len2);

#endif
