// The kernel of a polygon by clipping a box around it with the half-plane
// left of every edge (Sutherland-Hodgman against one line at a time).
#include "kernel_point.h"

#include <algorithm>
#include <cmath>

namespace vorn::kernel
{

// Sums the cross products of consecutive vertices, wrapping from the last to the first; an empty
// loop gives 0.
double SignedArea2(const std::vector<Pt2> &Loop)
{
    double a = 0.0;
    for (size_t i = 0, n = Loop.size(); i < n; ++i) {
        const Pt2 &p = Loop[i], &q = Loop[(i + 1) % n];
        a += p[0] * q[1] - q[0] * p[1];
    }
    return a;
}

namespace
{

// Keeps the part of Poly left of the line through A along D (side >= 0).
std::vector<Pt2> ClipLeft(const std::vector<Pt2> &Poly, const Pt2 &A, const Pt2 &D)
{
    // A cross product, so its value is the distance from the line times the length of D; only its
    // sign and the ratio of two values are used.
    auto side = [&](const Pt2 &p) { return D[0] * (p[1] - A[1]) - D[1] * (p[0] - A[0]); };
    std::vector<Pt2> out;
    out.reserve(Poly.size() + 1);
    for (size_t i = 0, n = Poly.size(); i < n; ++i) {
        const Pt2 &p = Poly[i], &q = Poly[(i + 1) % n];
        const double sp = side(p), sq = side(q);
        if (sp >= 0.0)
            out.push_back(p);
        // The signs differ here, so sp - sq cannot be zero: sp = 3 and sq = -1 give t = 0.75.
        if ((sp >= 0.0) != (sq >= 0.0)) {
            const double t = sp / (sp - sq);
            out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
        }
    }
    return out;
}

} // namespace

bool PolygonKernelCentre(const std::vector<Pt2> &Loop, Pt2 &Centre)
{
    if (Loop.size() < 3)
        return false;
    Pt2 lo = Loop[0], hi = Loop[0];
    for (const Pt2 &p : Loop)
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    const double size = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    // Written as a negation so that a NaN size is refused too.
    if (!(size > 0.0))
        return false;
    // Listed counter-clockwise, an order clipping keeps, so the area below comes out positive.
    std::vector<Pt2> kernel = {{lo[0] - size, lo[1] - size},
                               {hi[0] + size, lo[1] - size},
                               {hi[0] + size, hi[1] + size},
                               {lo[0] - size, hi[1] + size}};
    const double tiny = 1e-12 * size;
    for (size_t i = 0, n = Loop.size(); i < n && kernel.size() >= 3; ++i) {
        const Pt2 &a = Loop[i], &b = Loop[(i + 1) % n];
        const Pt2 d = {b[0] - a[0], b[1] - a[1]};
        if (std::hypot(d[0], d[1]) <= tiny)
            continue; // a collapsed edge bounds nothing
        kernel = ClipLeft(kernel, a, d);
    }
    const double area2 = kernel.size() >= 3 ? SignedArea2(kernel) : 0.0;
    // The limit scales with size squared, as an area does, and keeps the divisor below away from
    // zero. Centre is left unwritten on failure.
    if (!(area2 > 1e-10 * size * size))
        return false;
    double cx = 0.0, cy = 0.0;
    for (size_t i = 0, n = kernel.size(); i < n; ++i) {
        const Pt2 &p = kernel[i], &q = kernel[(i + 1) % n];
        const double c = p[0] * q[1] - q[0] * p[1];
        cx += (p[0] + q[0]) * c;
        cy += (p[1] + q[1]) * c;
    }
    // The centroid divides by six times the area, hence 3 * area2: for a unit square at the
    // origin, cx = 3 and area2 = 2 give 0.5.
    Centre = {cx / (3.0 * area2), cy / (3.0 * area2)};
    return true;
}

} // namespace vorn::kernel
