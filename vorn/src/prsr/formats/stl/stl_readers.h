// The two forms of STL file, each parsed into polygon objects.
#ifndef VORN_PRSR_FORMATS_STL_STL_READERS_H
#define VORN_PRSR_FORMATS_STL_STL_READERS_H

#include <string_view>
#include <vector>

#include "prsr/formats/stl/stl_internal.h"
#include "prsr/owned.h"

namespace vorn::prsr::formats::stl {

// One polygon object per solid of a text file, named after the solid, and the
// number of triangles. False (reported) unless the whole file follows the
// grammar; a binary file fails at its first word that is not a keyword.
bool ReadTextStl(std::string_view Bytes, const LoadReport &Report, bool Flip,
                 std::vector<OwnedObject> &Solids, long &Triangles);

// The polygon object of a binary file and its number of triangles. False
// (reported) when the triangle count does not match the file size or a
// coordinate is not a finite number.
bool ReadBinaryStl(std::string_view Bytes, const LoadReport &Report, bool BigEndian, bool Flip,
                   OwnedObject &Result, long &Triangles);

} // namespace vorn::prsr::formats::stl

#endif
