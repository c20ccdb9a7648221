// The two forms of STL file, each parsed into polygon objects as the file is
// read, and the rule that tells them apart.
#ifndef VORN_PRSR_FORMATS_STL_STL_READERS_H
#define VORN_PRSR_FORMATS_STL_STL_READERS_H

#include <string_view>
#include <vector>

#include "prsr/formats/input_file.h"
#include "prsr/formats/stl/stl_internal.h"
#include "prsr/owned.h"

namespace vorn::prsr::formats::stl {

// Whether a file of Size bytes (-1: unknown) that starts with Head is binary:
// its triangle count fits the size (84 + 50 x count bytes, a few bytes more
// tolerated), or it does not start with the word "solid" that every text
// file starts with. Head holds the first 84 bytes, or the whole file when
// it is shorter.
bool LooksBinary(std::string_view Head, long long Size, bool BigEndian);

// One polygon object per solid of a text file, named after the solid, and the
// number of triangles. False (reported) unless the file follows the grammar;
// a last "endsolid" that is missing, or a facet normal that is not a finite
// number (the normal is recomputed from the vertices anyway), only warn.
bool ReadTextStl(InputFile &In, const LoadReport &Report, bool Flip,
                 std::vector<OwnedObject> &Solids, long &Triangles);

// The polygon object of a binary file of Size bytes (-1: unknown) and its
// number of triangles. False (reported) when the file is shorter than its
// triangle count needs or a coordinate is not a finite number; bytes after
// the last triangle warn.
bool ReadBinaryStl(InputFile &In, long long Size, const LoadReport &Report, bool BigEndian,
                   bool Flip, OwnedObject &Result, long &Triangles);

} // namespace vorn::prsr::formats::stl

#endif
