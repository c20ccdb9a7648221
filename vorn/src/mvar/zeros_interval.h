// Interval arithmetic of the solver's sign tests: enclosures of sums and
// products of quantities known only by their bounds over a box.
#ifndef VORN_MVAR_ZEROS_INTERVAL_H
#define VORN_MVAR_ZEROS_INTERVAL_H

#include <algorithm>

namespace vorn::mvar::zeros {

struct Interval {
    double Lo = 0.0, Hi = 0.0;
};

inline Interval operator+(Interval A, Interval B) { return {A.Lo + B.Lo, A.Hi + B.Hi}; }
inline Interval operator-(Interval A) { return {-A.Hi, -A.Lo}; }
inline Interval operator-(Interval A, Interval B) { return {A.Lo - B.Hi, A.Hi - B.Lo}; }
inline Interval operator*(Interval A, Interval B)
{
    const double p0 = A.Lo * B.Lo, p1 = A.Lo * B.Hi, p2 = A.Hi * B.Lo, p3 = A.Hi * B.Hi;
    return {std::min(std::min(p0, p1), std::min(p2, p3)), std::max(std::max(p0, p1), std::max(p2, p3))};
}
inline Interval operator*(double S, Interval A)
{
    return S >= 0.0 ? Interval{S * A.Lo, S * A.Hi} : Interval{S * A.Hi, S * A.Lo};
}

} // namespace vorn::mvar::zeros

#endif
