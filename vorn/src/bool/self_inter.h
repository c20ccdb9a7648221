// Where the polygons of one soup cross each other, behind a plain interface
// (the work is CGAL's, in self_inter_cgal.cpp).
#ifndef VORN_BOOL_SELF_INTER_H
#define VORN_BOOL_SELF_INTER_H

#include <array>
#include <vector>

#include "bool/bool_mesh.h"

namespace vorn::boolean
{

// The segments (x0, y0, z0, x1, y1, z1) where two polygons of Soup that
// share no point cross (polygons fanned from their first corner, exact
// predicates and constructions rounded once); two polygons overlapping in
// one plane give the outline of their overlap, segment by segment. Touching
// at a single point gives nothing.
std::vector<std::array<double, 6>> SoupSelfCrossings(const PolySoup &Soup);

} // namespace vorn::boolean

#endif
