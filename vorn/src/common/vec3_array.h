// Three-vectors as plain arrays, for sources that work on points and
// directions without a kernel record around them.
#ifndef VORN_COMMON_VEC3_ARRAY_H
#define VORN_COMMON_VEC3_ARRAY_H

#include <array>
#include <cmath>

namespace vorn {

using Vec3 = std::array<double, 3>;

inline Vec3 Vec3Cross(const Vec3 &A, const Vec3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

inline double Vec3Dot(const Vec3 &A, const Vec3 &B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

// Scales A to length 1; false (A unchanged) for a vector of no length.
inline bool Vec3Normalize(Vec3 &A)
{
    const double l = std::sqrt(Vec3Dot(A, A));
    if (!(l > 1e-300))
        return false;
    for (double &c : A)
        c /= l;
    return true;
}

} // namespace vorn

#endif
