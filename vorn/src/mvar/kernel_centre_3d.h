// The deepest point of an intersection of half-spaces in three dimensions:
// the centre of the largest ball inside all of them (a small linear program).
#ifndef VORN_MVAR_KERNEL_CENTRE_3D_H
#define VORN_MVAR_KERNEL_CENTRE_3D_H

#include <array>
#include <vector>

namespace vorn::kernel
{

using Vec3 = std::array<double, 3>;

// The half-space Normal . x <= Offset; Normal has unit length.
struct HalfSpace {
    Vec3 Normal;
    double Offset;
};

// The point x of the box [Lo, Hi] (which bounds the search) maximising the
// smallest slack Offset - Normal . x over all Spaces, and that slack (its
// depth; negative when the half-spaces have no common point). False when the
// program does not settle (the iteration bound reached, a singular basis).
bool DeepestPoint(const std::vector<HalfSpace> &Spaces, const Vec3 &Lo, const Vec3 &Hi,
                  Vec3 &Point, double &Depth);

} // namespace vorn::kernel

#endif
