// The structured grid of a VTK XML structured-grid file (".vts"), read from
// the subset the importer understands: the grid's whole extent, then the
// first data array (the point scalar U), then the second (the points), all
// as text numbers. Everything else in the file is skipped.
#ifndef KELMO_DLL_IMPORT_VTS_READER_H
#define KELMO_DLL_IMPORT_VTS_READER_H

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Rows x Cols points; point (r, c) is Points[3 (r Cols + c)] .. + 2 and its
// value Values[r Cols + c].
struct VtsGrid {
    int Rows = 0;
    int Cols = 0;
    int Dim = 3;
    std::vector<double> Points;
    std::vector<double> Values;
};

// The most points a grid may have: a file cannot ask for more memory.
inline constexpr long long kVtsMaxPoints = 100000000;
// A word (the name after "<", an attribute name) is shorter than this.
inline constexpr int kVtsMaxWord = 100;

// Reads the grid from an open file; null with the cause in Error (the end of
// the file before the grid is complete, a word too long, no "WholeExtent"
// after "StructuredGrid", an extent not starting at 0 or negative, too many
// points, a data array not written as text numbers, a value that is not a
// finite number).
std::unique_ptr<VtsGrid> VtsReadGrid(std::FILE *File, std::string &Error);

#endif
