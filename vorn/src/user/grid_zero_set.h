// The zero set of a scalar field over a rectangle of the parameter plane,
// found by sign changes on a grid of triangles: what the grid-based
// silhouettes, isoclines and plane contours of surfaces share.
#ifndef VORN_USER_GRID_ZERO_SET_H
#define VORN_USER_GRID_ZERO_SET_H

#include <array>
#include <functional>
#include <vector>

namespace vorn::user
{

using UVPoint = std::array<double, 2>;
using UVChain = std::vector<UVPoint>;

// Chains of (u, v) where Field changes sign on an N x N grid of
// [U0, U1] x [V0, V1] (each cell cut into two triangles). Every crossing is
// refined by bisection on its grid edge, so the points are zeros of Field
// to double precision; a closed curve's chain repeats its first point at its
// end. Values of exactly zero count as positive.
std::vector<UVChain> GridZeroChains(const std::function<double(double, double)> &Field, double U0,
                                    double U1, double V0, double V1, int N);

// The grid size of a fineness (the curve sampling of RESOLUTION): 4 cells
// per unit, 8 to 512.
int GridSizeOfFineness(double Fineness);

} // namespace vorn::user

#endif
