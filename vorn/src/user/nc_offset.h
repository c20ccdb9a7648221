// Mitered offsets of planar regions for the tool paths (nc_tool_path.cpp),
// on CGAL's straight skeleton (nc_offset_cgal.cpp). Internal to the kernel;
// both may throw (allocation, CGAL) and are called under the entries' guards.
#ifndef VORN_USER_NC_OFFSET_H
#define VORN_USER_NC_OFFSET_H

#include <array>
#include <vector>

namespace vorn::nc {

using Ring = std::vector<std::array<double, 2>>;

// The region of Loops (simple closed loops, any orientation, no repeated
// closing point; nesting depth decides holes) shrunk by each of Distances
// (> 0, ascending): Out[i] the rings of the boundary at Distances[i], empty
// once nothing is left. False when a skeleton cannot be built.
bool InsetRegion(const std::vector<Ring> &Loops, const std::vector<double> &Distances,
                 std::vector<std::vector<Ring>> &Out);

// The region grown by Distance (> 0): outer loops move out, holes shrink.
bool OutsetRegion(const std::vector<Ring> &Loops, double Distance, std::vector<Ring> &Out);

// Depth of every loop: how many of the others contain its first vertex.
std::vector<int> LoopDepths(const std::vector<Ring> &Loops);

} // namespace vorn::nc

#endif
