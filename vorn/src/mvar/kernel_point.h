// A point from which a closed planar polygon is wholly visible: the centre of
// its kernel (the intersection of the half-planes left of its edges).
#ifndef VORN_MVAR_KERNEL_POINT_H
#define VORN_MVAR_KERNEL_POINT_H

#include <array>
#include <vector>

namespace vorn::kernel
{

using Pt2 = std::array<double, 2>;

// Twice the signed area of the closed polygon (positive when counter-clockwise).
double SignedArea2(const std::vector<Pt2> &Loop);

// The centroid of the kernel of the counter-clockwise loop Loop; false when
// the kernel has no area (the loop is not star-shaped, or encloses nothing).
bool PolygonKernelCentre(const std::vector<Pt2> &Loop, Pt2 &Centre);

} // namespace vorn::kernel

#endif
