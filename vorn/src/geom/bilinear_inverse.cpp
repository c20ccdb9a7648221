// The closest point of a plane and the inverse of a bilinear patch.
#include <algorithm>
#include <cmath>

#include "geom_map_pts.h"

// Projects a point onto a plane and finds the parameters at which a bilinear patch meets a point.
// The inverse writes the patch as P00 + u e + v f + u v g, leaves out one axis, eliminates u to
// get a quadratic in v, then recovers u for each root. The left-out coordinate is never compared,
// so a point off the patch gets the parameters of its projection along that axis. The plane's
// normal need not have unit length, and a zero normal returns the point unchanged.
void GMPointFromPointPlane(const double Pt[3], const double Plane[4], double Result[3])
{
    const double nn = Plane[0] * Plane[0] + Plane[1] * Plane[1] + Plane[2] * Plane[2];
    const double t = nn > 0 ? (Plane[0] * Pt[0] + Plane[1] * Pt[1] + Plane[2] * Pt[2] + Plane[3]) / nn
                            : 0;
    for (int i = 0; i < 3; i++)
        Result[i] = Pt[i] - t * Plane[i];
}

namespace
{

// How far (u, v) lies from the unit square (0 inside).
double OutOfSquare(const double UV[2])
{
    // Overshoots of both parameters add up: (1.25, -0.5) gives 0.25 + 0.5 = 0.75.
    double d = 0;
    for (int i = 0; i < 2; i++)
        d += std::max({0.0, -UV[i], UV[i] - 1});
    return d;
}

} // namespace

int GMInverseBilinearMap(const double P00[3], const double P10[3], const double P01[3],
                         const double P11[3], const double Pt[3], double UV[2][2])
{
    double e[3], f[3], g[3], h[3];
    for (int i = 0; i < 3; i++) {
        e[i] = P10[i] - P00[i];
        f[i] = P01[i] - P00[i];
        g[i] = P00[i] - P10[i] - P01[i] + P11[i];
        h[i] = Pt[i] - P00[i];
    }
    // Solve in the coordinate plane the patch shows most of: drop the axis
    // along which its normal points most.
    const double n[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2],
                         e[0] * f[1] - e[1] * f[0]};
    // The normal at the P11 corner, since e + g = P11 - P01 and f + g = P11 - P10. Adding its size
    // to that at P00 keeps the choice usable when one corner is degenerate.
    const double gn[3] = {(e[1] + g[1]) * (f[2] + g[2]) - (e[2] + g[2]) * (f[1] + g[1]),
                          (e[2] + g[2]) * (f[0] + g[0]) - (e[0] + g[0]) * (f[2] + g[2]),
                          (e[0] + g[0]) * (f[1] + g[1]) - (e[1] + g[1]) * (f[0] + g[0])};
    int drop = 2;
    double best = -1;
    for (int i = 0; i < 3; i++) {
        const double a = std::fabs(n[i]) + std::fabs(gn[i]);
        if (a > best)
            best = a, drop = i;
    }
    if (best <= 0)
        return 0;
    const int x = drop == 0 ? 1 : 0, y = drop == 2 ? 1 : 2;
    auto cross = [&](const double *a, const double *b) { return a[x] * b[y] - a[y] * b[x]; };
    // From cross(h - f v, e + g v) = 0, which holds because h - f v = u (e + g v).
    const double k2 = cross(g, f), k1 = cross(e, f) + cross(h, g), k0 = cross(h, e);
    const double scale = std::max({std::fabs(k2), std::fabs(k1), std::fabs(k0), 1e-300});
    double vs[2];
    int count = 0;
    // A parallelogram has g = 0, so the equation is linear. For the unit square and point (0.25,
    // 0.5), k1 = 1 and k0 = -0.5 give v = 0.5.
    if (std::fabs(k2) <= 1e-14 * scale) {
        if (std::fabs(k1) <= 1e-300)
            return 0;
        vs[count++] = -k0 / k1;
    } else {
        const double disc = k1 * k1 - 4 * k0 * k2;
        if (disc < 0)
            return 0;
        // The stable pair of roots.
        const double w = std::sqrt(disc);
        const double q = -0.5 * (k1 + (k1 >= 0 ? w : -w));
        vs[count++] = q / k2;
        // The roots' product is k0 / k2. With q = 0 both roots are 0, so one is enough.
        if (q != 0)
            vs[count++] = k0 / q;
    }
    int found = 0;
    for (int i = 0; i < count; i++) {
        const double v = vs[i];
        const double dx = e[x] + g[x] * v, dy = e[y] + g[y] * v;
        double u;
        // Dividing by the larger component limits rounding error; if both are zero, u is
        // undetermined and the root is dropped.
        if (std::fabs(dx) >= std::fabs(dy)) {
            if (dx == 0)
                continue;
            u = (h[x] - f[x] * v) / dx;
        } else
            u = (h[y] - f[y] * v) / dy;
        UV[found][0] = u, UV[found][1] = v;
        found++;
    }
    // Callers find the solution nearest the unit square first; a tie keeps the order.
    if (found == 2 && OutOfSquare(UV[1]) < OutOfSquare(UV[0]))
        for (int i = 0; i < 2; i++)
            std::swap(UV[0][i], UV[1][i]);
    return found;
}
