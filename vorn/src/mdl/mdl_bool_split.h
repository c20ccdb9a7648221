// The parameter domain of one face cut along curves into regions, for the
// model Booleans. Internal to this folder.
#ifndef VORN_MDL_MDL_BOOL_SPLIT_H
#define VORN_MDL_MDL_BOOL_SPLIT_H

#include <array>
#include <vector>

namespace vorn::mdl
{

using UV = std::array<double, 2>;

// A closed uv polyline (the last point joins the first); Break marks the
// vertices where a boundary segment may end (corners, ends of cuts, vertices
// where three or more edges of the arrangement meet).
struct UVLoop {
    std::vector<UV> Pts;
    std::vector<char> Break;
};

// One region of a cut domain: its boundary loops (the outer one first) and a
// point strictly inside it.
struct UVRegion {
    std::vector<UVLoop> Loops;
    UV Inside{};
};

// The regions the domain (closed loops, even-odd rule) falls into when cut
// along Cuts (open polylines; a closed one repeats its first point). Points
// of BreakPts become breaks wherever they are vertices. False when the
// arrangement could not be built (nothing of CGAL escapes).
bool SplitDomain(const std::vector<std::vector<UV>> &Loops,
                 const std::vector<std::vector<UV>> &Cuts, const std::vector<UV> &BreakPts,
                 std::vector<UVRegion> &Regions);

// The middle of the widest span of a few lines of constant v across the
// domain of Loops (even-odd rule), the point SplitDomain gives an uncut
// domain's region when there is one; false when no span is found.
bool SpanInsidePoint(const std::vector<std::vector<UV>> &Loops, UV &Out);

} // namespace vorn::mdl

#endif
