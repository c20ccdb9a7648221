// The route grid of the slotted tube and its solvability.
#include "KelmoDllPuzzleMaze.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Turns the text rows of the route grid into a flat array of cells and answers questions about the
// maze in it. A row string is split at its semicolons, and a field that isn't blank becomes a
// slot, stored at row * columns + column. The solver first asks for the single exit in the last
// row and then floods from the slots of the first. The tooth lookup goes from a place on the tube
// to the same row and column numbers, so both must keep row 0 at the top.
const char *const kPzlTubeDefaultRoutes[12] = {
    "X",
    "X;X;X;X",
    ";;;X;;;X;X;X;X;X",
    ";;;X;;;X;;;;X;X",
    ";X;X;X;;;X;X;;;;X",
    ";X;;;;;;X;;;;X",
    ";X;;X;X;X;X;X;;;X;X",
    ";X;;X;;;;;;;X",
    ";X;;X;X;X;X;X;X;;X",
    ";X;;;;;;;X;;X;X",
    ";X;X;X;X;X;X;X;X;;;X",
    ";;;;;;;;;;;X",
};

bool PzlGridIsBlank(const char *Text)
{
    if (Text == nullptr)
        return true;
    for (; *Text != '\0'; Text++)
        if (*Text != ' ')
            return false;
    return true;
}

// For ";;;X" column 3 skips three semicolons and gives "X"; column 4 finds no further semicolon
// and gives "".
std::string PzlGridCell(const char *Row, unsigned Column)
{
    if (Row == nullptr)
        return {};
    const char *start = Row;
    for (unsigned k = 0; k < Column; k++) {
        const char *next = std::strchr(start, ';');
        if (next == nullptr)
            return {};
        start = next + 1;
    }
    const char *end = std::strchr(start, ';');
    return end != nullptr ? std::string(start, end) : std::string(start);
}

std::vector<unsigned char> PzlGridCells(const std::vector<std::string> &Rows, unsigned NumRows,
                                        unsigned NumCols)
{
    // Cells start as teeth, so rows missing from the list stay uncut; surplus rows and fields are
    // ignored.
    std::vector<unsigned char> cells(static_cast<size_t>(NumRows) * NumCols, 0);
    for (unsigned r = 0; r < NumRows && r < Rows.size(); r++)
        for (unsigned c = 0; c < NumCols; c++)
            cells[static_cast<size_t>(r) * NumCols + c] =
                PzlGridIsBlank(PzlGridCell(Rows[r].c_str(), c).c_str()) ? 0 : 1;
    return cells;
}

std::wstring PzlGridTitles(unsigned N)
{
    std::wstring titles;
    // Three titles give " ; ; ", with no semicolon after the last.
    for (unsigned i = 0; i < N; i++)
        titles += i + 1 < N ? L" ;" : L" ";
    return titles;
}

unsigned PzlRoundNumCols(unsigned NumCols)
{
    // 9 gives 11 / 4 * 4 = 8 and 10 gives 12 / 4 * 4 = 12, by whole-number division.
    const unsigned rounded = (NumCols + 2) / 4 * 4;
    return std::max(rounded, 8u);
}

int PzlMazeExitColumn(const std::vector<unsigned char> &Cells, unsigned Rows, unsigned Cols)
{
    if (Rows == 0 || Cells.size() < static_cast<size_t>(Rows) * Cols)
        return -1;
    int exit = -1;
    for (unsigned c = 0; c < Cols; c++)
        if (Cells[static_cast<size_t>(Rows - 1) * Cols + c] != 0) {
            if (exit >= 0)
                return -1;
            exit = static_cast<int>(c);
        }
    return exit;
}

bool PzlMazeIsSolvable(const std::vector<unsigned char> &Cells, unsigned Rows, unsigned Cols)
{
    // An exit also proves that there is a row and that the array is large enough for the indexing
    // below.
    const int exit = PzlMazeExitColumn(Cells, Rows, Cols);
    if (exit < 0)
        return false;
    // A flood from every slot of the first row at once; each cell is taken
    // once, so a grid of any size needs no deeper stack than its cell count.
    std::vector<unsigned char> seen(Cells.size(), 0);
    std::vector<size_t> stack;
    for (unsigned c = 0; c < Cols; c++)
        if (Cells[c] != 0) {
            seen[c] = 1;
            stack.push_back(c);
        }
    const size_t target = static_cast<size_t>(Rows - 1) * Cols + static_cast<size_t>(exit);
    while (!stack.empty()) {
        const size_t at = stack.back();
        stack.pop_back();
        if (at == target)
            return true;
        const size_t r = at / Cols, c = at % Cols;
        // At a border the neighbour is set to the cell itself, which the loop below drops.
        const size_t next[4] = {r + 1 < Rows ? at + Cols : at, r > 0 ? at - Cols : at,
                                c + 1 < Cols ? at + 1 : at, c > 0 ? at - 1 : at};
        for (size_t n : next)
            if (n != at && Cells[n] != 0 && seen[n] == 0) {
                seen[n] = 1;
                stack.push_back(n);
            }
    }
    return false;
}

void PzlTubeToothCell(double Angle, double Height, double TubeHeight, unsigned Rows, unsigned Cols,
                      unsigned &Row, unsigned &Col)
{
    const double turn = 2.0 * M_PI;
    // fmod keeps the sign of the angle, so a negative one is moved up by a turn: -pi / 2 becomes 3
    // pi / 2, column 9 of 12.
    double a = std::fmod(Angle, turn);
    if (a < 0.0)
        a += turn;
    // An angle just below zero can round to a full turn here, which would give column Cols.
    Col = std::min(Cols - 1, static_cast<unsigned>(std::floor(a / (turn / Cols))));
    const double layer = TubeHeight > 0.0 ? Height / (TubeHeight / Rows) : 0.0;
    // The negative layers are raised to 0 before the cast, since converting a negative double to
    // unsigned is undefined.
    const unsigned fromBase =
        std::min(Rows - 1, static_cast<unsigned>(std::max(0.0, std::floor(layer))));
    // With 12 rows on a height of 1.2, a tooth at 0.25 is in layer 2 from the base, so in row 9.
    Row = Rows - 1 - fromBase;
}
