// The maze of the slotted tube: the route grid's cells, the default maze,
// whether a maze can be solved, and which grid cell a tooth of the tube is.
// Headless: no host call.
#ifndef KELMO_DLL_PUZZLE_MAZE_H
#define KELMO_DLL_PUZZLE_MAZE_H

#include <string>
#include <vector>

// Rows and columns above this are refused: the grid is one cell per tooth.
inline constexpr unsigned kPzlMazeMaxSide = 1000;

// The 12 row strings of the maze a new panel starts with (cells split by ';').
extern const char *const kPzlTubeDefaultRoutes[12];

// True when Text is empty or only spaces (a tooth); any other text is a slot.
bool PzlGridIsBlank(const char *Text);
// Field Column of a ';'-separated row string; "" past its last field.
std::string PzlGridCell(const char *Row, unsigned Column);
// Rows x Cols cells (row 0 first) of the row strings: 1 a slot, 0 a tooth.
std::vector<unsigned char> PzlGridCells(const std::vector<std::string> &Rows, unsigned NumRows,
                                        unsigned NumCols);
// N titles of one space each, separated by ';' (the grid's row or column titles).
std::wstring PzlGridTitles(unsigned N);
// The column count made a multiple of 4 (halves up), and at least 8.
unsigned PzlRoundNumCols(unsigned NumCols);

// Whether the single slot of the last row can be reached from a slot of the
// first row through slots sharing an edge; false when the last row has no
// slot or more than one.
bool PzlMazeIsSolvable(const std::vector<unsigned char> &Cells, unsigned Rows, unsigned Cols);
// The column of the last row's single slot, or -1.
int PzlMazeExitColumn(const std::vector<unsigned char> &Cells, unsigned Rows, unsigned Cols);

// The grid cell of the tooth at angle Angle (radians about the tube axis,
// counter-clockwise from +x) and height Height above the tube's base: column
// Angle / (2 pi / Cols), row NumRows - 1 at the base and 0 at the top.
void PzlTubeToothCell(double Angle, double Height, double TubeHeight, unsigned Rows, unsigned Cols,
                      unsigned &Row, unsigned &Col);

#endif
